/*
 * Opens the process's one OpenAL output on demand and keeps it in a single shared state. use()
 * closes what is open and picks the kind of output; open() then tries that kind once and remembers
 * the outcome until the next close(). Each close() moves the epoch on, which is how voices detect
 * that their handles belong to an output that is gone. render() pulls the mix from an opened
 * loopback device and otherwise returns silence.
 */
#include "engine/audio/audio_device.hpp"

#include "engine/core/log.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdio>
#include <string>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zel {
namespace {

struct DeviceState {
    AudioOutput output = AudioOutput::Device;
    int loopbackRate = 48000;
    bool tried = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Starts at 1, so the 0 a voice begins with does not match the first output.
    std::uint32_t epoch = 1;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

void close() {
    DeviceState& s = state();
    // The context must stop being current before it is destroyed, and be destroyed before its
    // device is closed.
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.renderSamples = nullptr;
    s.tried = false;
    ++s.epoch;
}

/// Keeps what the sound library and the system's sound layer print while a device is looked for off the
/// game's error stream: a machine without a sound card gets one line of the game's own instead.
class QuietErrors {
public:
    QuietErrors() {
#if defined(__unix__)
        // Text already buffered belongs on the real stream, so it is flushed before descriptor 2
        // is redirected.
        std::fflush(stderr);
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietErrors() {
#if defined(__unix__)
        std::fflush(stderr);
        // -1 means the copy failed and nothing was redirected, so there is nothing to restore.
        if (saved_ >= 0) {
            dup2(saved_, 2);
            ::close(saved_);
        }
#endif
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_ = -1;
};

// A false return may leave a device or context in `s`; open() frees them through close().
bool openDefault(DeviceState& s) {
    QuietErrors quiet;
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return false;
    // The driver's own stand-in for a missing card plays in real time to nowhere; our clocks do better.
    const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    if (name && std::string(name) == "No Output") return false;
    s.context = alcCreateContext(s.device, nullptr);
    return s.context && alcMakeContextCurrent(s.context);
}

bool openLoopback(DeviceState& s) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto openFn =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    s.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openFn || !s.renderSamples) return false;
    s.device = openFn(nullptr);
    if (!s.device) return false;
    // render() relies on this format: two floats a frame, left and right interleaved.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 s.loopbackRate,
                                 0};
    s.context = alcCreateContext(s.device, attributes);
    return s.context && alcMakeContextCurrent(s.context);
}

}  // namespace

void AudioDevice::use(AudioOutput output, int loopbackRate) {
    close();
    state().output = output;
    state().loopbackRate = loopbackRate;
}

AudioOutput AudioDevice::output() { return state().output; }

bool AudioDevice::open() {
    DeviceState& s = state();
    // A failed try also counts, so later calls return false without searching or logging again.
    if (s.tried) return s.context != nullptr;
    s.tried = true;
    bool ok = false;
    if (s.output == AudioOutput::Device) {
        ok = openDefault(s);
        if (!ok) logWarning("No sound device was found: the game plays without sound");
    } else if (s.output == AudioOutput::Loopback) {
        ok = openLoopback(s);
        if (!ok) logError("The loopback sound output could not be opened");
    }
    // close() clears `tried`, so it is put back; otherwise each sound played would look for a
    // device anew. Silent output also comes through here, without a log line.
    if (!ok) {
        bool tried = s.tried;
        AudioOutput output = s.output;
        close();
        s.tried = tried;
        s.output = output;
    }
    return ok;
}

bool AudioDevice::active() { return state().context != nullptr; }

std::uint32_t AudioDevice::epoch() { return state().epoch; }

int AudioDevice::sampleRate() { return state().loopbackRate; }

std::vector<float> AudioDevice::render(int frames) {
    // 480 frames give 960 zeros, and a negative count gives an empty vector; the zeros stay when
    // there is nothing to render from.
    std::vector<float> out(size_t(frames > 0 ? frames : 0) * 2, 0.0f);
    DeviceState& s = state();
    if (s.output == AudioOutput::Loopback && s.renderSamples && s.device && frames > 0)
        s.renderSamples(s.device, out.data(), frames);
    return out;
}

}  // namespace zel
