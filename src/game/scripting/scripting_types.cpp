#include "game/game_types.hpp"
#include "game/scripting/layout/orientation.hpp"

namespace zel::game {

void registerScriptingTypes() {
    registerCameraTypes();
    registerSpeechTypes();
    registerKitTypes();
    registerEventsTypes();
    registerActionsTypes();
    registerRenderScriptingTypes();
    Types::get<TransformProvider>();
    Types::get<SpecificTransformProvider>();
    Types::get<OrientationTransformer>();
    Types::get<IdentitiyOrientationTransformer>();
}

}  // namespace zel::game
