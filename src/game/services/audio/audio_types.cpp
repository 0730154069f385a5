#include "game/game_types.hpp"

namespace zel::game {

void registerAudioTypes() {}

}  // namespace zel::game
