#include "engine/audio/audio_clip.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>

namespace zel {
namespace {

/// Ten minutes of stereo at 48 kHz: far beyond any sound of the game, and a bound on what a broken header can ask for.
constexpr sf_count_t kMaxFrames = sf_count_t(48000) * 600;

/// Files up to this long decode in the frame that first plays them; longer ones beside it.
constexpr double kDecodedInFrameSeconds = 2;

/// Frames decoded at load, to find a file that is no sound past its header.
constexpr sf_count_t kCheckFrames = 4096;

/// Opens a sound and checks what its header says; empty when it can be played.
std::string openSound(const std::filesystem::path& file, SNDFILE*& sound, SF_INFO& info) {
    info = SF_INFO{};
    sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) return std::string("not a readable sound: ") + sf_strerror(nullptr);
    if (info.channels < 1 || info.channels > 2)
        return "only mono and stereo sounds are played, this one has " + std::to_string(info.channels) + " channels";
    if (info.samplerate < 1 || info.samplerate > 384000)
        return "sample rate " + std::to_string(info.samplerate) + " is out of range";
    // A compressed track cut short has no last page to give its length, which is then unknown.
    if (info.frames < 0 || info.frames == SF_COUNT_MAX) return "its length cannot be read: it may be cut short";
    if (info.frames > kMaxFrames) return "longer than ten minutes";
    return {};
}

std::string damaged(SNDFILE* sound) { return std::string("damaged sound data: ") + sf_strerror(sound); }

bool decode(const std::filesystem::path& file, std::int64_t frames, int channels, std::vector<std::int16_t>& out,
            std::string& fault);

Entity* loadClip(Resources& resources, const std::filesystem::path& file, const std::string& name,
                 std::vector<ContentFault>& faults) {
    SNDFILE* sound = nullptr;
    SF_INFO info{};
    std::string fault = openSound(file, sound, info);
    if (fault.empty()) {
        // Only the first piece is decoded here: a whole music track costs most of a frame, and the rest is read
        // when a device first plays it, where damage further in is one error and silence.
        std::vector<std::int16_t> piece(size_t(kCheckFrames) * size_t(info.channels));
        sf_count_t want = std::min(kCheckFrames, info.frames);
        if (sf_readf_short(sound, piece.data(), want) != want || sf_error(sound) != SF_ERR_NO_ERROR)
            fault = damaged(sound);
    }
    if (sound) sf_close(sound);
    if (fault.empty() && resources.checking()) {
        // A content check reads the rest as well, so that damage further in is found before a player hears silence.
        std::vector<std::int16_t> all;
        decode(file, info.frames, info.channels, all, fault);
    }
    if (!fault.empty()) {
        faults.push_back({name + ": " + fault});
        return nullptr;
    }
    auto clip = std::unique_ptr<AudioClip>(static_cast<AudioClip*>(Types::get<AudioClip>().create()));
    clip->setName(name);
    clip->setFile(file, info.frames, info.channels, info.samplerate);
    return resources.keep(std::move(clip));
}

/// Every sample of a sound file; false, with the reason, when it no longer reads as it did at load.
bool decode(const std::filesystem::path& file, std::int64_t frames, int channels, std::vector<std::int16_t>& out,
            std::string& fault) {
    SNDFILE* sound = nullptr;
    SF_INFO info{};
    fault = openSound(file, sound, info);
    if (fault.empty() && (info.frames != frames || info.channels != channels))
        fault = "the file changed since it was loaded";
    if (fault.empty()) {
        out.resize(size_t(info.frames) * size_t(info.channels));
        sf_count_t got = sf_readf_short(sound, out.data(), info.frames);
        if (sf_error(sound) != SF_ERR_NO_ERROR)
            fault = damaged(sound);
        else if (got != info.frames)
            fault = "damaged sound data: only " + std::to_string(got) + " of its " + std::to_string(info.frames) +
                    " frames decode";
    }
    if (sound) sf_close(sound);
    return fault.empty();
}

}  // namespace

void AudioClip::describe(TypeBuilder<AudioClip>& type) { (void)type; }

AudioClip::~AudioClip() { releaseBuffer(); }

void AudioClip::setSamples(std::vector<std::int16_t> samples, int channels, int sampleRate) {
    releaseBuffer();
    decoding_ = {};
    channels_ = channels == 2 ? 2 : 1;
    sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    samples_ = std::move(samples);
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
    frames_ = std::int64_t(samples_.size()) / channels_;
    file_.clear();
    unreadable_ = false;
}

void AudioClip::setFile(std::filesystem::path file, std::int64_t frames, int channels, int sampleRate) {
    releaseBuffer();
    decoding_ = {};
    channels_ = channels == 2 ? 2 : 1;
    sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    samples_.clear();
    samples_.shrink_to_fit();
    frames_ = frames > 0 ? frames : 0;
    file_ = std::move(file);
    unreadable_ = false;
}

bool AudioClip::takeDecoded(Decoded& out) const {
    if (length() <= kDecodedInFrameSeconds) {
        decode(file_, frames_, channels_, out.samples, out.fault);
        return true;
    }
    if (!decoding_.valid()) {
        decoding_ = std::async(std::launch::async, [file = file_, frames = frames_, channels = channels_] {
            Decoded decoded;
            decode(file, frames, channels, decoded.samples, decoded.fault);
            return decoded;
        });
    }
    if (decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    out = decoding_.get();
    return true;
}

std::uint32_t AudioClip::deviceBuffer() const {
    if (!AudioDevice::active() || frames_ == 0 || unreadable_) return 0;
    if (buffer_ && bufferEpoch_ == AudioDevice::epoch()) return buffer_;
    // A file's samples live here only until the device has copied them.
    Decoded decoded;
    if (!file_.empty()) {
        if (!takeDecoded(decoded)) return 0;
        if (!decoded.fault.empty()) {
            logError("{}: {}", name(), decoded.fault);
            unreadable_ = true;
            return 0;
        }
    }
    const std::vector<std::int16_t>& samples = file_.empty() ? samples_ : decoded.samples;
    ALuint id = 0;
    alGetError();
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(std::int16_t)), sampleRate_);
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
