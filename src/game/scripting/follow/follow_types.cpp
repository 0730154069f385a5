/*
 * Requests the type entry of each follower and constraint, the abstract ModeStepper and
 * DistanceKeeper included, in an order that puts these bases, and SyncTransforms, ahead of the
 * classes derived from them.
 */
#include "game/game_types.hpp"
#include "game/scripting/follow/constraints.hpp"
#include "game/scripting/follow/followers.hpp"

namespace zel::game {

void registerFollowTypes() {
    Types::get<ModeStepper>();
    Types::get<DistanceKeeper>();
    Types::get<SmoothFollowTransform>();
    Types::get<FollowMovementDelta>();
    Types::get<KeepMinimumDistanceBetweenObject>();
    Types::get<LimitDistanceBetweenObjects>();
    Types::get<MaintainRotationToFaceTarget>();
    Types::get<KeepTransformBetweenTwoTransforms>();
    Types::get<KeepYawLookingAtObject>();
    Types::get<FaceCamera>();
    Types::get<MaintainRotation>();
    Types::get<SyncTransforms>();
    Types::get<SyncTransformWithCamera>();
}

}  // namespace zel::game
