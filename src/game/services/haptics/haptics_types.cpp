#include "game/game_types.hpp"

namespace zel::game {

void registerHapticsTypes() {}

}  // namespace zel::game
