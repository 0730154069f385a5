#include "game/game_types.hpp"

namespace zel::game {

void registerFlowTypes() {}

}  // namespace zel::game
