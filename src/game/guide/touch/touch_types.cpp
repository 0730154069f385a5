#include "game/game_types.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

void registerTouchTypes() {
    Types::get<InputManager>();
    Types::get<TouchTimestampMonitor>();
    Types::get<TouchPlane>();
    Types::get<TouchLine>();
    Types::get<TouchSphere>();
    Types::get<SyncTouchDownStateOfGuidePointWithTouchPlane>();
    Types::get<TouchPlaneInitializeTouchDown>();
}

}  // namespace zel::game
