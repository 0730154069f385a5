#include "game/game_types.hpp"

namespace zel::game {

void registerScreensTypes() {}

}  // namespace zel::game
