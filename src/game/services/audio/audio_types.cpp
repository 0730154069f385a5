/*
 * Registers the audio manager, its sound model and the sound components with the engine's type
 * registry, and supplies the value names of the enumerations their fields use. It also hooks the
 * world's reset, so that the timestamp shared by the pops components goes back to its starting
 * value.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/audio/sound_components.hpp"

namespace zel::game {

void registerAudioTypes() {
    // A function-local static is initialised once, so calling this again does not add a second
    // reset hook.
    static bool resets = [] {
        World::onReset([] { PlayPopsSound::lastTimePopsPlayed = 0; });
        return true;
    }();
    (void)resets;
    Types::enumeration<AudioManager::MusicType>({"None", "Nature", "Fight", "Fun", "Sneaky", "Curious", "Advertising",
                                                 "RainWithThunder", "Story", "MagicFight"});
    Types::get<SoundModel>();
    Types::get<AudioManager>();
    Types::get<CustomizeMusic>();
    // These names follow the enumerators' order. A new voice has to go in the same position in the
    // enum, here and in the table of PlayVoiceSound::soundName, or the later values change
    // meaning.
    Types::enumeration<PlayVoiceSound::VoiceSound>(
        {"Happy1",      "Happy2",      "Happy3", "Surprised", "Gasp",   "CartoonFall", "Impressed",     "Understood",
         "Yawn",        "OutOfBreath", "Kiss",   "Laugh",     "Angry",  "Sad",         "AngryBabbling", "KarateShout",
         "PleasedGasp", "Huh",         "Aww",    "Mocking",   "Crying", "Akuku"});
    Types::enumeration<PlayWoohoo::WoohooSound>({"Male1", "Male2", "Male3", "Female1", "Female2", "Female3"});
    Types::enumeration<PlayWoohooBasedOnLevelIndex::Gender>({"Male", "Female"});
    Types::get<PlaySoundModel>();
    Types::get<PlaySound>();
    Types::get<PlayPunchSound>();
    Types::get<PlaySwooshSound>();
    Types::get<PlayTalkingSound>();
    Types::get<PlayVoiceOver>();
    Types::get<PlayVoiceSound>();
    Types::get<PlayWoohoo>();
    Types::get<PlayWoohooBasedOnLevelIndex>();
    Types::get<PlayMusicalNoteSound>();
    Types::get<PlayPlacementSound>();
    Types::get<PlayPopsSound>();
    Types::get<PlayMusic>();
    Types::get<PlaySoundWhileEnabled>();
    Types::get<SoundEffectBasedOnProgress>();
    Types::get<FadeSoundEffect>();
    Types::get<FadeAudioSourceVolume>();
    Types::get<SetSoundModelPitch>();
    Types::get<SetSoundPitch>();
    Types::get<SetSoundVolume>();
    Types::get<SetAudioSourceParameters>();
}

}  // namespace zel::game
