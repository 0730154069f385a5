#include "game/game_types.hpp"

namespace zel::game {

void registerMetaTypes() { registerCurrencyTypes(); }

}  // namespace zel::game
