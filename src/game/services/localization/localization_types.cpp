#include "game/game_types.hpp"

namespace zel::game {

void registerLocalizationTypes() {}

}  // namespace zel::game
