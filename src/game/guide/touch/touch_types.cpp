#include "game/game_types.hpp"

namespace zel::game {

void registerTouchTypes() {}

}  // namespace zel::game
