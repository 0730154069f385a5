#include "game/game_types.hpp"

namespace zel::game {

void registerCurrencyTypes() {}

}  // namespace zel::game
