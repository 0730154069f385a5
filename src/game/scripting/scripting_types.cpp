/*
 * Registers the script types of the game in one call. It runs the registration function of each
 * script group in turn, the render group's among them, then names four transform and orientation
 * types directly.
 */
#include "game/game_types.hpp"
#include "game/scripting/layout/orientation.hpp"

namespace zel::game {

void registerScriptingTypes() {
    registerCameraTypes();
    registerFollowTypes();
    registerSpeechTypes();
    registerKitTypes();
    registerEventsTypes();
    registerActionsTypes();
    registerTriggersTypes();
    registerProximityTypes();
    registerPhysicsTypes();
    registerMotionTypes();
    registerTweensTypes();
    registerHierarchyTypes();
    registerAnimationScriptingTypes();
    registerRenderScriptingTypes();
    Types::get<TransformProvider>();
    Types::get<SpecificTransformProvider>();
    Types::get<OrientationTransformer>();
    Types::get<IdentitiyOrientationTransformer>();
}

}  // namespace zel::game
