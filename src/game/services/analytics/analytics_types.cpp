#include "game/game_types.hpp"

namespace zel::game {

void registerAnalyticsTypes() {}

}  // namespace zel::game
