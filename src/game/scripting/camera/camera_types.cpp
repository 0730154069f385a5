#include "game/game_types.hpp"
#include "game/scripting/camera/camera_presets.hpp"
#include "game/scripting/camera/camera_targets.hpp"
#include "game/scripting/camera/framing_camera.hpp"

namespace zel::game {

void registerCameraTypes() {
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
}

}  // namespace zel::game
