#include "game/game_types.hpp"

namespace zel::game {

void registerBootTypes() {}

}  // namespace zel::game
