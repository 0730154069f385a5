/*
 * Makes the guide points, their progress behaviours, the on-screen circle and the control point
 * limiters known to the type registry, all in one function that keeps no state of its own.
 */
#include "game/game_types.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/points/crate_foot_guide_point.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_kinds.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "game/guide/points/move_to_touch_guide_point.hpp"
#include "game/guide/points/progress_behaviors.hpp"

namespace zel::game {

void registerPointsTypes() {
    Types::get<GuidePoint>();
    Types::get<GuidePointProgressProviderBehavior>();
    Types::get<VicinityGuidePointProgressProviderBehavior>();
    Types::get<CrossLineGuidePointProgressProviderBehavior>();
    Types::get<AnimatorBonePinGuidePointProgressProviderBehavior>();
    Types::get<AutocompletedGuidePointsProgressProvider>();
    Types::get<GuidePointSprite>();
    Types::get<GuidePointGradientCustomizer>();
    Types::get<ControlPointTransformation>();
    Types::enumeration<ControlPointAxisLimiter::Axis>({"X", "Y", "Z"});
    Types::get<ControlPointAxisLimiter>();
    Types::get<ControlPointSphereLimiter>();
    Types::get<ControlPointSmoothing>();
    Types::get<ControlPointTaper>();
    Types::get<ControlPointRagdollStretchingLimiter>();
    // The names follow the enum's values: Update is 0, LateUpdate 1 and PhysicsUpdate 2. Content
    // stores the number, so the order here has to change together with the enum.
    Types::enumeration<SteeringUpdateType>({"Update", "LateUpdate", "PhysicsUpdate"});
    // The abstract base is registered too: its describe lists the steering fields, such as
    // movementSpeed and updateType, which the two kinds below do not repeat.
    Types::get<SteeredGuidePoint>();
    Types::get<MoveToTouchGuidePoint>();
    Types::get<LeftRightRunnerGuidePoint>();
    Types::get<SimpleSnappingGuidePoint>();
    Types::get<SniperGuidePoint>();
    Types::get<ButtonGuidePoint>();
    Types::get<ButtonGuidePointClickHandler>();
    Types::get<CrateFootKGuidePoint>();
}

}  // namespace zel::game
