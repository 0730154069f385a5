#include "game/game_types.hpp"

namespace zel::game {

void registerStepsTypes() {}

}  // namespace zel::game
