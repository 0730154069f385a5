#include "game/game_types.hpp"

namespace zel::game {

void registerPointsTypes() {}

}  // namespace zel::game
