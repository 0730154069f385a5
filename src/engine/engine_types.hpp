#pragma once

namespace zel {

/// Describes every type of the engine; safe to call more than once.
void registerEngineTypes();

// One per engine folder, each in that folder's <folder>_types.cpp.
void registerRenderTypes();
void registerCanvasTypes();
void registerScrollTypes();
void registerPreviewTypes();
void registerAudioTypes();
void registerLocalizationTypes();
void registerInputTypes();
void registerAnimationTypes();
void registerIkTypes();
void registerPhysicsTypes();
void registerRagdollTypes();
void registerPathTypes();
void registerModelTypes();
void registerWindowTypes();

}  // namespace zel
