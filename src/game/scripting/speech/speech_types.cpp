#include "game/game_types.hpp"

namespace zel::game {

void registerSpeechTypes() {}

}  // namespace zel::game
