#pragma once

namespace zel {

/// Describes every type of the engine; safe to call more than once.
void registerEngineTypes();

}  // namespace zel
