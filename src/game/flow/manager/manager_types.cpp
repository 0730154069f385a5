#include "game/game_types.hpp"

namespace zel::game {

void registerManagerTypes() {}

}  // namespace zel::game
