#include "game/game_types.hpp"

namespace zel::game {

void registerCameraTypes() {}

}  // namespace zel::game
