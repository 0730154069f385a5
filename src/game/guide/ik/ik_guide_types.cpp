/*
 * Hands this folder's component types and enumerations to the type registry from one function,
 * `registerIkGuideTypes`. Classes are requested one by one through `Types::get`, while
 * enumerations are given as lists of names. The function takes no arguments, returns nothing and
 * keeps no state of its own, so its whole effect lies in the registry. A type added to this area
 * gets its own line here.
 */
#include "game/game_types.hpp"
#include "game/guide/ik/body_grounding.hpp"
#include "game/guide/ik/fabrik_guide_point.hpp"
#include "game/guide/ik/held_ik_guide_point.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_bone_restriction.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"
#include "game/guide/ik/ik_multi_guide_point.hpp"
#include "game/guide/ik/ik_progress_provider.hpp"
#include "game/guide/ik/ik_rig_setters.hpp"
#include "game/guide/ik/ik_snappers.hpp"
#include "game/guide/ik/pull_progress.hpp"
#include "game/scripting/util/update_types.hpp"

namespace zel::game {

void registerIkGuideTypes() {
    // The names are plain strings that nothing here ties to the C++ enumerators, so a change to
    // the enumeration has to be repeated in this list by hand. `EnumRange::Open` is passed for the
    // frame wait kind below but not for this one.
    Types::enumeration<SmoothFollowUpdateType>({"Update", "PhysicsUpdate", "EndOfFrame", "PostUpdate"});
    // A frame wait with a kind outside these acts at once when it waits no frames, and logs otherwise.
    Types::enumeration<FrameUpdateType>({"Update", "PhysicsUpdate", "EndOFrame", "PostUpdate"}, EnumRange::Open);
    Types::get<IKBoneOrientation>();
    Types::get<PullAnimatorProgressProvider>();
    Types::get<IKBoneOrientationCache>();
    Types::get<IKProgressProvider>();
    Types::get<IKForceMeasureUsingCrossLine>();
    Types::get<IKGuidePointSnapper>();
    Types::get<IKGuidePoint>();
    Types::get<HeldIKGuidePoint>();
    Types::get<PullAnimatorUsingHeldIKGuidePoint>();
    Types::get<IKMultiGuidePoint>();
    Types::get<IKHeadPoint>();
    Types::get<FABRIKGuidePoint>();
    Types::get<FABRIKBoneInitializer>();
    Types::get<IKGuidePointYAboveZeroSnapper>();
    Types::get<IKGuidePointYAboveSnapper>();
    Types::get<IKGuidePointSnapperKeepWithinRadius>();
    Types::get<IKGuidePointSnapperKeepOutsideOfRadius>();
    Types::get<IKGuidePointDoNotCrossAxisSnapper>();
    // `Shape` is nested in `WalkableGround` but is an enumeration of its own, so it gets a
    // separate entry, placed ahead of the class that declares it.
    Types::enumeration<WalkableGround::Shape>({"Disc", "Square"});
    Types::get<WalkableGround>();
    Types::get<IKGuidePointSnapperKeepOnGround>();
    Types::get<IKGuidePointMaintainMinimumDistanceCondition>();
    Types::get<IKGuidePointTouchPlaneConfigurator>();
    Types::get<IKRestrictBoneMovement>();
    Types::get<BodyGrounding>();
    Types::get<LimbStretchHack>();
    Types::get<IKRestrictGuidePoint>();
    Types::get<IKPoser>();
    Types::get<MaintainPositionForBodyIK>();
    Types::get<LimitLimbStretching>();
    Types::get<SetIKBoneWeight>();
    Types::get<SetIKBoneRotationWeight>();
    Types::get<SetIKHeadPositionWeight>();
    Types::get<SetIKMaintainHeadRotation>();
    Types::get<SetIKMaintainLimbRotation>();
    Types::get<SetIKBendGoal>();
    Types::get<SetIKMappingWeight>();
    Types::get<SetFABRIKMappingWeight>();
    Types::get<SetIKArmReach>();
    Types::get<SetIKEffectorReach>();
    Types::get<SetIKPull>();
    Types::get<ClearBendGoals>();
    Types::get<ResetIKGuidePoints>();
}

}  // namespace zel::game
