#include "game/game_types.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

namespace zel::game {

void registerSpeechTypes() {
    Types::get<OverheadSpeechSprite>();
    Types::get<SpeechBubbleUI>();
}

}  // namespace zel::game
