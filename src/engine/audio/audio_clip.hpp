#pragma once
// A sound in memory: interleaved 16-bit samples, mono or stereo. Loaded from
// .ogg and .wav files in the content folder, or made from samples in code.

#include "engine/assets/data_asset.hpp"

#include <cstdint>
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
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return channels_ ? std::int64_t(samples_.size()) / channels_ : 0; }
    /// Seconds; 0 for an empty clip.
    float length() const { return sampleRate_ ? float(double(frames()) / sampleRate_) : 0.0f; }

    /// The sound device's copy of the samples, made on first use; 0 when there is no device.
    std::uint32_t deviceBuffer() const;

private:
    void releaseBuffer() const;

    std::vector<std::int16_t> samples_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    mutable std::uint32_t buffer_ = 0;
    mutable std::uint32_t bufferEpoch_ = 0;
};

/// Lets Resources read .ogg and .wav files as clips.
void registerAudioClipLoader();

}  // namespace zel
