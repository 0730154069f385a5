#include "game/game_types.hpp"

namespace zel::game {

void registerAdsTypes() {}

}  // namespace zel::game
