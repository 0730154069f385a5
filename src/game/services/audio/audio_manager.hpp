#pragma once
// The one sound and music manager: named sound effects, the numbered effects,
// voices and the background music by kind.

#include "engine/assets/data_asset.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <string>
#include <vector>

namespace zel {
class AudioClip;
class AudioSource;
}  // namespace zel

namespace zel::game {

/// A named sound, shared by every scene that names it.
class SoundModel : public DataAsset {
public:
    static void describe(TypeBuilder<SoundModel>& type);
    std::string name;
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    Ref<AudioSource> source;  ///< Run-time: the source of the manager's own plays.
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

    static inline Ref<AudioManager> Instance;
    int placementCounter = 0;  ///< Placement sounds played; the level controller resets it.

    SoundModel* play(const std::string& soundName, float delay = 0);
    SoundModel* getSound(const std::string& soundName);
    void playPlacement();
    void playLevelComplete();
    void playHappyVoice();
    void playMusicalNote();
    void playSwoosh();
    void playPunch();
    void playTalkingSound();
    bool isMuted() const;
    void toggleMuted();
    void setMuted(bool muted);
    void playMusic(MusicType type, float transitionOutDuration, float volumeScale);
    void setMusicVolume(float volume, float duration);
    MusicType getCurrentMusicType() const;
    void stopMusic(bool fade, bool resetTypeToNone);
    float getSecondsSinceFunMusicPlayed() const;
};

}  // namespace zel::game
