#include "game/game_types.hpp"

namespace zel::game {

void registerScopeTypes() {}

}  // namespace zel::game
