#include "game/game_types.hpp"

namespace zel::game {

void registerIkGuideTypes() {}

}  // namespace zel::game
