#pragma once
// Sounds placed on templates: most play once when enabled, after an optional
// delay, through the audio manager or on a source of their own; a few follow
// the finger or the level's progress, or fade and re-pitch a playing sound.

#include "engine/audio/audio_source.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <string>
#include <vector>

namespace zel::game {

class InputManager;
class ProgressProvider;

/// What the sounds that play after a delay share: `playSound` plays at once when `delay` is 0 and after `delay`
/// seconds of game time otherwise; each derived sound says what a play is.
class DelayedSound : public Script {
public:
    float delay = 0;  ///< Seconds of game time.

    virtual void playSound();
    /// Plays only when more than `minSpacing` seconds passed since the last play started.
    void playSoundWithDelayBetweenPlays(float minSpacing);

protected:
    virtual void play() = 0;

private:
    Routine playAfterDelay(float wait);
    void playNow();
    float playTimestamp = -1000;
};

/// Plays a sound model on a source of its own; with several models, one drawn at the first play.
class PlaySoundModel : public DelayedSound {
public:
    static void describe(TypeBuilder<PlaySoundModel>& type);

    Ref<SoundModel> soundModel;
    std::vector<Ref<SoundModel>> additionalSoundModels;  ///< Gains `soundModel` at the first play.
    bool createDedicatedSceneObjectUnderLevel = true;    ///< Carry the source on the level, so it dies with it.

    void fadeTo(float toVolume, float duration, float afterDelay);
    void fadeToWithLongDuration(float toVolume) { fadeTo(toVolume, 3, 0); }
    /// Content relies on the argument being ignored: always half a second to silence.
    void fadeOut(float) { fadeTo(0, 0.5f, 0); }
    void setPitch(float toPitch, float duration, float afterDelay);
    AudioSource* audioSource() const { return source.get(); }

private:
    void onEnable() override { playSound(); }
    void play() override;
    Tween tweenSource(bool pitchNotVolume, float to, float duration, float afterDelay);

    Ref<AudioSource> source;
    Ref<SoundModel> pickedModel;  ///< Drawn once; a source lost with its level is made again from it.
    float volume = -1;            ///< Override applied to a new source; -1 keeps the model's.
    float pitch = -1;
};

/// Plays a catalogue sound by name.
class PlaySound : public DelayedSound {
public:
    static void describe(TypeBuilder<PlaySound>& type);
    std::string soundName;

private:
    void onEnable() override { playSound(); }
    void play() override;
};

class PlayPunchSound : public DelayedSound {
public:
    static void describe(TypeBuilder<PlayPunchSound>& type);
    bool vibrate = false;  ///< Adds the guide-point impact haptic.

private:
    void onEnable() override { playSound(); }
    void play() override;
};

/// A swoosh one frame after it is enabled.
class PlaySwooshSound : public Script {
public:
    static void describe(TypeBuilder<PlaySwooshSound>& type);
    virtual void playSound() { start(playNextFrame()); }

private:
    void onEnable() override { playSound(); }
    Routine playNextFrame();
};

/// A talking sound after its delay, or one frame.
class PlayTalkingSound : public Script {
public:
    static void describe(TypeBuilder<PlayTalkingSound>& type);
    float delay = 0;
    virtual void playSound() { start(playLater()); }

private:
    void onEnable() override { playSound(); }
    Routine playLater();
};

class PlayVoiceOver : public Script {
public:
    static void describe(TypeBuilder<PlayVoiceOver>& type);
    std::string key;  ///< The voice-over's name, the string entry's key.
    float delay = 0;
    bool createDedicatedSceneObjectUnderLevel = false;

private:
    void onEnable() override { start(playLater()); }
    Routine playLater();
};

class PlayVoiceSound : public DelayedSound {
public:
    /// The name of each value is the sound's catalogue name.
    enum class VoiceSound : int {
        Happy1,
        Happy2,
        Happy3,
        Surprised,
        Gasp,
        CartoonFall,
        Impressed,
        Understood,
        Yawn,
        OutOfBreath,
        Kiss,
        Laugh,
        Angry,
        Sad,
        AngryBabbling,
        KarateShout,
        PleasedGasp,
        Huh,
        Aww,
        Mocking,
        Crying,
        Akuku
    };
    static void describe(TypeBuilder<PlayVoiceSound>& type);
    static const char* soundName(VoiceSound voice);
    VoiceSound voice = VoiceSound::Happy1;

private:
    void onEnable() override { playSound(); }
    void play() override;
};

class PlayWoohoo : public DelayedSound {
public:
    enum class WoohooSound : int { Male1, Male2, Male3, Female1, Female2, Female3 };
    static void describe(TypeBuilder<PlayWoohoo>& type);
    /// "Woohoo" followed by the value's name.
    static std::string soundName(WoohooSound voice);
    WoohooSound voice = WoohooSound::Male1;
    /// A negative delay is 0.4 s, written back on the first frame.
    PlayWoohoo() { delay = -1; }

private:
    void onFirstFrame() override;
    void play() override;
};

/// A cheer chosen by the player's level number.
class PlayWoohooBasedOnLevelIndex : public Script {
public:
    enum class Gender : int { Male, Female };
    static void describe(TypeBuilder<PlayWoohooBasedOnLevelIndex>& type);
    Gender gender = Gender::Male;
    float delay = -1;

private:
    void onEnable() override;
};

class PlayMusicalNoteSound : public Script {
public:
    static void describe(TypeBuilder<PlayMusicalNoteSound>& type);
    bool vibrate = false;

private:
    void onEnable() override;
};

class PlayPlacementSound : public Script {
public:
    static void describe(TypeBuilder<PlayPlacementSound>& type);
    bool vibrate = false;

private:
    void onEnable() override;
};

/// "Pops", at most once per 1.25 s across every instance.
class PlayPopsSound : public Script {
public:
    static void describe(TypeBuilder<PlayPopsSound>& type);
    float delay = 0;
    /// Game seconds of the last attempt; every attempt moves it, played or not, and content relies on that.
    static inline float lastTimePopsPlayed = 0;

private:
    void onFirstFrame() override;
};

class PlayMusic : public Script {
public:
    static void describe(TypeBuilder<PlayMusic>& type);
    AudioManager::MusicType type = AudioManager::MusicType::None;
    float transitionDuration = 0.5f;  ///< Seconds of the fade out of the music before.
    float volumeScale = 1;

private:
    void onFirstFrame() override;
};

/// A sound that runs while the component is enabled, or only while the finger moves.
class PlaySoundWhileEnabled : public Script {
public:
    static void describe(TypeBuilder<PlaySoundWhileEnabled>& type);
    Ref<SoundModel> sound;
    bool onlyWhenTouchMoving = false;
    float additionalTimeWhenMoving = 0.25f;  ///< Seconds the sound goes on after the finger rests.
    float pitch = 0;                         ///< Applied when above 0.
    float volume = 0;                        ///< Applied when above 0.
    std::string soundName;                   ///< Played through the manager when there is no `sound`.

    void setPlaying(bool b);
    bool playing() const { return isPlaying; }

private:
    void onCreate() override;
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override { setPlaying(false); }
    void onDestroy() override;
    void onUpdate() override;

    Ref<InputManager> inputManager;
    float lastTouchMovedTimestamp = 0;
    bool isPlaying = false;
    Ref<AudioSource> source;  ///< Its own, or the catalogue model's adopted one.
};

/// A clip that plays forward as far as the player has got, and waits there.
class SoundEffectBasedOnProgress : public Script {
public:
    static void describe(TypeBuilder<SoundEffectBasedOnProgress>& type);
    Ref<SoundModel> soundModel;
    Ref<ProgressProvider> progressProvider;
    float scale = 1;         ///< 2 uses only the first half of the clip over the whole level.
    float lastProgress = 0;  ///< Done fraction, 1 minus the measure.

    void onProgressChange(float done) { lastProgress = done; }
    AudioSource* audioSource() const { return source.get(); }

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void setAudioPlaying(bool b);

    Ref<AudioSource> source;
    bool audioPlaying = false;
    float normalizedTimeScale = 1;  ///< Progress per second of clip.
};

/// Fades a `PlaySoundModel` one frame end after it is enabled.
class FadeSoundEffect : public Script {
public:
    static void describe(TypeBuilder<FadeSoundEffect>& type);
    Ref<PlaySoundModel> soundModel;
    float volume = 0;
    float delay = 0;
    float duration = 0.5f;

private:
    void onEnable() override { start(fadeAtEndOfFrame()); }
    Routine fadeAtEndOfFrame();
};

class FadeAudioSourceVolume : public Script {
public:
    static void describe(TypeBuilder<FadeAudioSourceVolume>& type);
    Ref<AudioSource> audioSource;
    float targetVolume = 0;
    float duration = 0.5f;

private:
    void onEnable() override;
};

/// Re-pitches a `PlaySoundModel` one frame end after it is enabled.
class SetSoundModelPitch : public Script {
public:
    static void describe(TypeBuilder<SetSoundModelPitch>& type);
    Ref<PlaySoundModel> soundModel;
    float pitch = 0;
    float delay = 0;
    float duration = 0.5f;

private:
    void onEnable() override { start(pitchAtEndOfFrame()); }
    Routine pitchAtEndOfFrame();
};

/// What the catalogue-sound setters share: while enabled, one setting of the sound named `soundName` holds the
/// component's value; disabling puts back what the setting held at enabling when `restoreOnDisable`. Restoring
/// goes through the same setter, so it overwrites the component's value too; content relies on that.
class CatalogueSoundSetting : public Script {
public:
    std::string soundName;
    bool restoreOnDisable = true;

protected:
    virtual float& value() = 0;
    /// Where the sound's own setting is kept while the component changes it.
    virtual float& original() = 0;
    virtual float read(AudioManager& manager) const = 0;
    virtual void write(AudioManager& manager, float v) const = 0;
    /// Sets the component's value and the sound's setting.
    void apply(float v);

private:
    void onEnable() override;
    void onDisable() override;
};

/// Sets a catalogue sound's pitch while enabled.
class SetSoundPitch : public CatalogueSoundSetting {
public:
    static void describe(TypeBuilder<SetSoundPitch>& type);
    float pitch = 0;
    void setPitch(float v) { apply(v); }

private:
    float& value() override { return pitch; }
    float& original() override { return originalPitch; }
    float read(AudioManager& manager) const override { return manager.getPitch(soundName); }
    void write(AudioManager& manager, float v) const override { manager.setPitch(soundName, v); }
    float originalPitch = 1;
};

/// Sets a catalogue sound's volume while enabled.
class SetSoundVolume : public CatalogueSoundSetting {
public:
    static void describe(TypeBuilder<SetSoundVolume>& type);
    float volume = 0;
    void setVolume(float v) { apply(v); }

private:
    float& value() override { return volume; }
    float& original() override { return originalVolume; }
    float read(AudioManager& manager) const override { return manager.getVolume(soundName); }
    void write(AudioManager& manager, float v) const override { manager.setVolume(soundName, v); }
    float originalVolume = 1;
};

class SetAudioSourceParameters : public Script {
public:
    static void describe(TypeBuilder<SetAudioSourceParameters>& type);
    Ref<AudioSource> source;
    float volume = 0;
    float spatialBlend = 0;

private:
    void onEnable() override;
};

}  // namespace zel::game
