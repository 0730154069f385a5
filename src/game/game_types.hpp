#pragma once

namespace zel::game {

/// Describes every type of the game; safe to call more than once.
void registerGameTypes();

// One per game folder, each in that folder's <folder>_types.cpp.
void registerFlowTypes();
void registerScriptingTypes();
void registerVariantsTypes();

}  // namespace zel::game
