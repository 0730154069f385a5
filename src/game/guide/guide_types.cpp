#include "game/game_types.hpp"

namespace zel::game {

void registerGuideTypes() {
    registerTouchTypes();
    registerPointsTypes();
    registerIkGuideTypes();
    registerGuideScriptingTypes();
}

}  // namespace zel::game
