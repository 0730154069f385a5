#include "game/game_types.hpp"

namespace zel::game {

void registerResultScreensTypes() {}

}  // namespace zel::game
