#pragma once
// When a follower or a waiting component acts. Templates store these by number.

namespace zel::game {

/// `SmoothFollowTransform.UpdateType`: every frame, every physics step, the end of every frame, or after
/// every frame's updates.
enum class SmoothFollowUpdateType : int { Update = 0, PhysicsUpdate = 1, EndOfFrame = 2, PostUpdate = 3 };

/// The frame-wait kind of the scripting kit; `EndOFrame` is spelled so in content.
enum class FrameUpdateType : int { Update = 0, PhysicsUpdate = 1, EndOFrame = 2, PostUpdate = 3 };

}  // namespace zel::game
