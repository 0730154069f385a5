#include "game/game_types.hpp"

namespace zel::game {

void registerLevelTypes() {}

}  // namespace zel::game
