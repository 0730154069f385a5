/*
 * Gathers the registration of the guide types into one call that runs each group's own function in
 * turn.
 */
#include "game/game_types.hpp"

namespace zel::game {

void registerGuideTypes() {
    registerTouchTypes();
    registerPointsTypes();
    registerIkGuideTypes();
    registerHandGuideTypes();
    registerBlendShapeGuideTypes();
    registerRagdollGuideTypes();
    registerScopeTypes();
    registerPinsTypes();
    registerGuideScriptingTypes();
}

}  // namespace zel::game
