#include "game/game_types.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

void registerAudioTypes() {
    Types::enumeration<AudioManager::MusicType>({"None", "Nature", "Fight", "Fun", "Sneaky", "Curious", "Advertising",
                                                 "RainWithThunder", "Story", "MagicFight"});
    Types::get<SoundModel>();
    Types::get<AudioManager>();
    Types::get<CustomizeMusic>();
}

}  // namespace zel::game
