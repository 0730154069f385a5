#pragma once
// A sound: interleaved 16-bit samples, mono or stereo. Made from samples in
// code, or read from .ogg and .wav files in the content folder. A file's
// samples are decoded only when the sound device first needs them, and let go
// once the device holds its own copy; with no device they are never decoded.
// A long file (music) is decoded beside the game rather than in its frame.

#include "engine/assets/data_asset.hpp"

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace zel {

class AudioClip : public DataAsset {
public:
    static void describe(TypeBuilder<AudioClip>& type);
    AudioClip() = default;
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Replaces the sound; `channels` is 1 or 2, `samples` holds frames * channels values.
    void setSamples(std::vector<std::int16_t> samples, int channels, int sampleRate);
    /// Makes this the sound of a file whose header gave its length and format; it is decoded on demand.
    void setFile(std::filesystem::path file, std::int64_t frames, int channels, int sampleRate);
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    /// Seconds; 0 for an empty clip.
    float length() const { return sampleRate_ ? float(double(frames()) / sampleRate_) : 0.0f; }

    /// The sound device's copy of the samples, made on first use; 0 when there is no device, and while a long
    /// file is still being decoded (see decoding()).
    std::uint32_t deviceBuffer() const;
    /// A long file's samples are being decoded for the device; deviceBuffer() has them once this turns false.
    bool decoding() const { return decoding_.valid(); }

private:
    /// A file's samples, or why they could not be read.
    struct Decoded {
        std::vector<std::int16_t> samples;
        std::string fault;
    };

    void releaseBuffer() const;
    /// The decoded samples once they are there; false while a decode beside the game is still under way.
    bool takeDecoded(Decoded& out) const;

    std::vector<std::int16_t> samples_;  ///< Only for a sound made in code; a file's are read when needed.
    std::filesystem::path file_;
    std::int64_t frames_ = 0;
    mutable bool unreadable_ = false;  ///< The file failed to decode once; it stays silent.
    int channels_ = 1;
    int sampleRate_ = 44100;
    mutable std::uint32_t buffer_ = 0;
    mutable std::uint32_t bufferEpoch_ = 0;
    mutable std::future<Decoded> decoding_;
};

/// Lets Resources read .ogg and .wav files as clips.
void registerAudioClipLoader();

}  // namespace zel
