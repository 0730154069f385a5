#pragma once
// The one sound and music manager: named sound effects, the numbered effects,
// voices and voice-overs, and the background music by kind with cross-fades.

#include "engine/assets/data_asset.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"

#include <string>
#include <vector>

namespace zel::game {

/// A named sound, shared by every scene that names it.
class SoundModel : public DataAsset {
public:
    static void describe(TypeBuilder<SoundModel>& type);
    std::string name;  ///< Compared exactly.
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// Run-time: the source of the manager's own plays; empty until first use and after its carrier dies.
    Ref<AudioSource> source;

    /// A new, silent source on `carrier` with this model's clip and settings.
    AudioSource& createAudioSource(Object& carrier);
    void lazyInitializeSource(Object& carrier);
};

class AudioManager : public Script {
public:
    enum class MusicType : int {
        None = 0,
        Nature = 1,
        Fight = 2,
        Fun = 3,
        Sneaky = 4,
        Curious = 5,
        Advertising = 6,
        RainWithThunder = 7,
        Story = 8,
        MagicFight = 9
    };
    static void describe(TypeBuilder<AudioManager>& type);

    static inline Ref<AudioManager> Instance;  ///< The last one created.

    std::vector<Ref<SoundModel>> sounds;  ///< The catalogue.
    int placementCounter = 0;             ///< Placement sounds played; the level controller resets it.
    float lastPlacementTimestamp = 0;     ///< Game seconds at which the last placement sound is due.
    int miscCounter = 0;                  ///< Talking sounds played.
    bool allMuted = false;                ///< Silences the sound effects; music and voice-overs go on.
    bool voicesMuted = false;
    float lastTimeVoiceSoundPlayed = -15;
    std::string lastPlayedVoiceOver;
    float lastTimeVoiceOverPlayed = -15;
    float lastTimeMainFunMusicPlayed = -100;
    float lastTimeAnyFunMusicPlayed = -100;        ///< Fun, Sneaky, Curious or Advertising.
    MusicType currentMusicType = MusicType::None;  ///< The last kind requested and accepted.
    Ref<AudioSource> musicAudioSource;
    Tween musicTransitionTween;

    /// Plays the named sound after `delay` seconds of game time; the model, or nullptr without one.
    SoundModel* play(const std::string& soundName, float delay = 0);
    SoundModel* getSound(const std::string& soundName);
    void playPlacement();
    void playLevelComplete();
    void playHappyVoice();
    void playMusicalNote();
    void playSwoosh();
    void playPunch();
    void playTalkingSound();
    float getPitch(const std::string& soundName);
    float getVolume(const std::string& soundName);
    SoundModel* setPitch(const std::string& soundName, float value);
    SoundModel* setVolume(const std::string& soundName, float value);
    bool isMuted() const;
    void toggleMuted();
    void setMuted(bool muted);
    void setVoicedMuted(bool muted) { voicesMuted = muted; }
    void playMusic(MusicType type, float transitionOutDuration, float volumeScale);
    bool canPlayBackgroundMusic() const;
    void setMusicVolume(float volume, float duration);
    MusicType getCurrentMusicType() const { return currentMusicType; }
    void stopMusic(bool fade, bool resetTypeToNone);
    float getSecondsSinceFunMusicPlayed() const;
    void playVoiceOver(const std::string& key, Object& carrier);
    bool canPlayVoiceOver(const std::string& key) const;

private:
    void onCreate() override;
    Routine playAfter(Ref<SoundModel> model, float delay);
    Routine changeMusic(MusicType type, float transitionOutDuration, float volumeScale);
    Routine voiceOver(std::string key, Ref<Object> carrier);
    void startClip(MusicType type);
    static int loadedLevelIndex();
};

/// Per-level music wishes; only the stop is acted on, the rest is carried for the templates.
class CustomizeMusic : public Script {
public:
    static void describe(TypeBuilder<CustomizeMusic>& type);
    bool stopMusic = false;  ///< Silences this level: overrides the level's own music choice.
    bool disableSneakyMusic = false;
    float overrideSneakyMusicDelay = 0;
    bool forceStory = false;

private:
    void onEnable() override;
    Routine stopAfterTheLevelsChoice();
};

}  // namespace zel::game
