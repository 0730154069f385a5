#pragma once
// A sound player on an object; an object may carry several. It keeps time on
// the unscaled clock, so sounds go on while the game is paused, and it stops
// when it is disabled or its object is deactivated.

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

#include <memory>

namespace zel {

class AudioSource : public Component {
public:
    static void describe(TypeBuilder<AudioSource>& type);
    /// Voices holding a source on the sound device, in every world; for leak checks.
    static int deviceVoiceCount();
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float pitch = 1;          ///< Playback speed, 1 as recorded; 0 holds the position.
    bool loop = false;        ///< Starts over at the end instead of stopping.
    bool playOnAwake = true;  ///< Plays whenever it is enabled, creation included.
    float spatialBlend = 0;   ///< 0 sounds the same everywhere, 1 comes from the object's position.

    /// 0..1; values outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// Starts the clip from the beginning, also when it was already playing.
    void play();
    void pause();
    /// Goes on from where pause() left it.
    void unPause();
    void stop();
    /// Playing and not paused.
    bool isPlaying() const;
    /// The position in the clip, in seconds.
    float time() const;
    void setTime(float seconds);
    /// The clip's length in seconds; 0 with no clip.
    float clipLength() const { return clip ? clip->length() : 0.0f; }

    /// Called by the audio system once a frame.
    void advance(float unscaledSeconds);
    void syncDevice();

private:
    struct Voice;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void release();

    float volume_ = 1;
    std::unique_ptr<Voice> main_;
};

}  // namespace zel
