#include "engine/audio/audio_clip.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_device.hpp"

#include <AL/al.h>
#include <sndfile.h>

namespace zel {
namespace {

/// Ten minutes of stereo at 48 kHz: far beyond any sound of the game, and a bound on what a broken header can ask for.
constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 600;

Entity* loadClip(Resources& resources, const std::filesystem::path& file, const std::string& name,
                 std::vector<ContentFault>& faults) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        faults.push_back({name + ": not a readable sound: " + sf_strerror(nullptr)});
        return nullptr;
    }
    std::string fault;
    if (info.channels < 1 || info.channels > 2)
        fault = "only mono and stereo sounds are played, this one has " + std::to_string(info.channels) + " channels";
    else if (info.samplerate < 1 || info.samplerate > 384000)
        fault = "sample rate " + std::to_string(info.samplerate) + " is out of range";
    else if (info.frames < 0 || info.frames > kMaxFrames)
        fault = "longer than ten minutes";
    std::vector<std::int16_t> samples;
    if (fault.empty()) {
        samples.resize(size_t(info.frames) * size_t(info.channels));
        sf_count_t got = sf_readf_short(sound, samples.data(), info.frames);
        if (got != info.frames || sf_error(sound) != SF_ERR_NO_ERROR)
            fault = std::string("damaged sound data: ") + sf_strerror(sound);
    }
    sf_close(sound);
    if (!fault.empty()) {
        faults.push_back({name + ": " + fault});
        return nullptr;
    }
    auto clip = std::unique_ptr<AudioClip>(static_cast<AudioClip*>(Types::get<AudioClip>().create()));
    clip->setName(name);
    clip->setSamples(std::move(samples), info.channels, info.samplerate);
    return resources.keep(std::move(clip));
}

}  // namespace

void AudioClip::describe(TypeBuilder<AudioClip>& type) { (void)type; }

AudioClip::~AudioClip() { releaseBuffer(); }

void AudioClip::setSamples(std::vector<std::int16_t> samples, int channels, int sampleRate) {
    releaseBuffer();
    channels_ = channels == 2 ? 2 : 1;
    sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    samples_ = std::move(samples);
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

std::uint32_t AudioClip::deviceBuffer() const {
    if (!AudioDevice::active() || samples_.empty()) return 0;
    if (buffer_ && bufferEpoch_ == AudioDevice::epoch()) return buffer_;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 ALsizei(samples_.size() * sizeof(std::int16_t)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        if (id) alDeleteBuffers(1, &id);
        return 0;
    }
    buffer_ = id;
    bufferEpoch_ = AudioDevice::epoch();
    return buffer_;
}

void AudioClip::releaseBuffer() const {
    if (buffer_ && bufferEpoch_ == AudioDevice::epoch() && AudioDevice::active()) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
}

void registerAudioClipLoader() { Resources::addLoader(Types::get<AudioClip>(), {".ogg", ".wav"}, loadClip); }

}  // namespace zel
