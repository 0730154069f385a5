/*
 * Registers the camera scripting types with the game's type registry, so this function is one
 * place that ties the separate camera headers together. Three enumerations nested in FramingCamera
 * go in first, followed by FramingCamera itself, whose description has fields of two of those
 * enumerations, and then the definitions, effects and setters that work alongside it. The results
 * of the calls are discarded; they are made for their effect on the registry.
 */
#include "game/game_types.hpp"
#include "game/scripting/camera/camera_effects.hpp"
#include "game/scripting/camera/camera_presets.hpp"
#include "game/scripting/camera/camera_setters.hpp"
#include "game/scripting/camera/camera_targets.hpp"
#include "game/scripting/camera/framing_camera.hpp"

namespace zel::game {

void registerCameraTypes() {
    // The strings carry no numbers, so their order has to follow the enumerator values: Update is
    // 0, PhysicsUpdate 1 and EndOfFrame 2. Reordering either side alone would break that match.
    Types::enumeration<FramingCamera::UpdateType>({"Update", "PhysicsUpdate", "EndOfFrame"});
    Types::enumeration<FramingCamera::DebugProjection>({"DISABLE", "IDENTITY", "ROTATED"});
    Types::enumeration<FramingCamera::ProjectionEdgeHits>({"TOP_BOTTOM", "LEFT_RIGHT"});
    Types::get<FramingCamera>();
    Types::get<FramingCameraDefinition>();
    Types::get<CameraObject>();
    Types::get<AssignCameraTargetDefinition>();
    Types::get<OverrideFramingCameraDefinition>();
    Types::get<AddYawToCameraDefinition>();
    Types::get<RemoveSceneObjectFromCameraDefinition>();
    Types::get<AddSceneObjectToFramingCamera>();
    Types::get<CameraBlendLine>();
    Types::get<FadeFramingCamera>();
    Types::get<AssignAllActiveAnimatorsToFramingCamera>();
    Types::get<AssignAllActiveAnimatorLimbsToFramingCamera>();
    Types::get<AssignIKEffectorsToFramingCamera>();
    Types::get<AssignRagdollLimbsToFramingCamera>();
    Types::get<CameraSwapTargetsWithClones>();
    Types::get<CameraSwapTargetsWithFollowingClonesSnapToY>();
    Types::get<MoveAngleBy>();
    Types::get<FieldOfViewChange>();
    Types::get<SetCameraPadding>();
    Types::get<SetCameraSmoothTime>();
    Types::get<SetCameraDampingSpeed>();
    Types::get<SetCameraTargetUpdateType>();
    Types::get<SetOrientCameraImmediately>();
    Types::get<ContainCameraYaw>();
    Types::get<OrientCameraImmediatelyWhenFar>();
    Types::get<MoveYawBy>();
    Types::get<MovePitchBy>();
    Types::get<MoveYawTo>();
    Types::get<MovePitchTo>();
    Types::get<SetMaxDistanceToTargetToPerformProgressEasing>();
    Types::get<SetCameraFieldOfView>();
    Types::get<CameraFieldOfViewEffect>();
    Types::get<SetCameraColor>();
    Types::get<SetCameraCullingMask>();
    Types::get<SetCameraAsParent>();
    Types::get<MoveCameraTo>();
    Types::get<GradientBackground>();
    Types::get<ShakeCamera>();
}

}  // namespace zel::game
