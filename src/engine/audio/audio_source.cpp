#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace zel {
namespace {
/// Sources made on the device; a closed device took its sources with it, so the count holds for one epoch.
struct DeviceVoices {
    std::uint32_t epoch = 0;
    int count = 0;
} g_deviceVoices;
}  // namespace

/// One clip being played: on the device when there is one, on its own clock always.
struct AudioSource::Voice {
    Ref<AudioClip> clip;
    double position = 0;  ///< Seconds into the clip, kept while the voice is not on the device.
    bool playing = false;
    bool paused = false;
    bool looping = false;
    bool waiting = false;  ///< Wants the device, but its clip is still being decoded; keeps its own clock meanwhile.
    ALuint source = 0;
    std::uint32_t epoch = 0;

    ~Voice() { release(); }
    bool onDevice() const { return source && epoch == AudioDevice::epoch() && AudioDevice::active(); }
    void release() {
        if (onDevice()) {
            alSourceStop(source);
            alDeleteSources(1, &source);
            --g_deviceVoices.count;
        }
        source = 0;
    }
    bool active() const { return playing && !paused; }

    void start(bool loop) {
        release();
        position = 0;
        looping = loop;
        playing = clip && clip->length() > 0;
        paused = false;
        waiting = false;
        if (playing && AudioDevice::open()) attach();
    }
    /// Puts the voice on the device at its position; false while its clip is not ready for the device.
    bool attach() {
        ALuint buffer = clip->deviceBuffer();
        waiting = !buffer && clip->decoding();
        if (!buffer) return false;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            return false;
        }
        epoch = AudioDevice::epoch();
        if (g_deviceVoices.epoch != epoch) g_deviceVoices = {epoch, 0};
        ++g_deviceVoices.count;
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        if (position > 0) alSourcef(source, AL_SEC_OFFSET, ALfloat(position));
        return true;
    }
    void play() {
        if (onDevice()) alSourcePlay(source);
    }
    void pause() {
        paused = playing;
        if (onDevice() && playing) alSourcePause(source);
    }
    void resume() {
        if (!paused) return;
        paused = false;
        if (onDevice()) alSourcePlay(source);
    }
    void stop() {
        playing = paused = waiting = false;
        position = 0;
        if (onDevice()) alSourceStop(source);
    }
    double time() const {
        if (!onDevice()) return position;
        ALfloat seconds = 0;
        alGetSourcef(source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    void setTime(double seconds) {
        double length = clip ? clip->length() : 0.0;
        position = std::clamp(seconds, 0.0, length);
        if (onDevice()) alSourcef(source, AL_SEC_OFFSET, ALfloat(position));
    }
    /// Moves the voice on by a frame; true when it has just joined the device and wants its settings and a start.
    bool advance(float dt, float pitch, bool loop) {
        if (!active()) return false;
        if (onDevice()) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) stop();
            return false;
        }
        double length = clip ? clip->length() : 0.0;
        if (length <= 0) {
            stop();
            return false;
        }
        looping = loop;
        position += double(dt) * std::max(pitch, 0.0f);
        if (position >= length) {
            if (!looping) {
                stop();
                return false;
            }
            position = std::fmod(position, length);
        }
        return waiting && AudioDevice::active() && attach();
    }
};

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .operation("play", &AudioSource::play)
        .operation("pause", &AudioSource::pause)
        .operation("unPause", &AudioSource::unPause)
        .operation("stop", &AudioSource::stop)
        .operation("setVolume", &AudioSource::setVolume);
}

AudioSource::AudioSource() : main_(std::make_unique<Voice>()) {}

AudioSource::~AudioSource() = default;

int AudioSource::deviceVoiceCount() {
    return g_deviceVoices.epoch == AudioDevice::epoch() && AudioDevice::active() ? g_deviceVoices.count : 0;
}

void AudioSource::setVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::play() {
    if (!activeAndEnabled()) return;
    main_->clip = clip;
    main_->start(loop);
    syncDevice();
    main_->play();
}

void AudioSource::pause() { main_->pause(); }

void AudioSource::unPause() { main_->resume(); }

void AudioSource::stop() { main_->stop(); }

bool AudioSource::isPlaying() const { return main_->active(); }

float AudioSource::time() const { return float(main_->time()); }

void AudioSource::setTime(float seconds) {
    if (main_->clip != clip.get()) main_->clip = clip;
    main_->setTime(seconds);
}

void AudioSource::advance(float unscaledSeconds) {
    if (!main_->advance(unscaledSeconds, pitch, loop)) return;
    syncDevice();
    main_->play();
}

void AudioSource::syncDevice() {
    if (!AudioDevice::active()) return;
    Vec3 offset;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0) {
        // Relative to the listener, in the device's right-handed axes; a partial blend draws the sound in towards it.
        Vec3 position = transform().position();
        Quat facing;
        if (auto* listener = world().findFirst<AudioListener>()) {
            position = position - listener->transform().position();
            facing = listener->transform().rotation();
        }
        offset = facing.inverse() * position * blend;
    }
    if (!main_->onDevice()) return;
    ALuint source = main_->source;
    alSourcef(source, AL_GAIN, volume_);
    alSourcef(source, AL_PITCH, std::max(pitch, 0.001f));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, offset.x, offset.y, -offset.z);
}

void AudioSource::onCreate() { AudioSystem::of(world()).add(*this); }

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    release();
    AudioSystem::of(world()).remove(*this);
}

void AudioSource::release() {
    stop();
    main_->release();
}

}  // namespace zel
