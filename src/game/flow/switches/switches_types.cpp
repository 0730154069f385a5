#include "game/game_types.hpp"

namespace zel::game {

void registerSwitchesTypes() {}

}  // namespace zel::game
