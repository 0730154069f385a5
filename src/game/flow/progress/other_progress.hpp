#pragma once
// Measures that are not geometry: an animator's clip or speed, elapsed time,
// a value that designer events set, and how much of a surface has been painted.

#include "game/flow/progress/progress_provider.hpp"

#include <string>

namespace zel {
class Animator;
class PaintableSurface;
}  // namespace zel

namespace zel::game {

/// 1 - how far the animator's clip `animation` has played since the first frame, times `scale`; 0..1.
class AnimationStateProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<AnimationStateProgressProvider>& type);

    Ref<Animator> animator;
    std::string animation;  ///< The clip's name.
    float lastProgress = 1;
    float scale = 1;
    float initialOffset = 0;                       ///< Normalized time of the clip on the first frame.
    bool automaticallyDetermineAnimation = false;  ///< Follow whatever clip plays instead of resetting to 1.

    float getProgress() override;

private:
    void onFirstFrame() override;
    std::string currentClipName() const;
    float currentNormalizedTime() const;
};

/// 1 - the animator's playback speed; unclamped.
class AnimationSpeedProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<AnimationSpeedProgressProvider>& type);
    Ref<Animator> animator;
    float getProgress() override;
};

/// Runs from 1 to 0 over `requiredDuration` from its first frame.
class TimedProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<TimedProgressProvider>& type);

    float requiredDuration = 0;  ///< Seconds of game time.
    float startTimestamp = 0;    ///< Game time of the first frame.

    float getProgress() override;

private:
    void onFirstFrame() override;
};

/// A value designer events set; with the defaults the stored 0 reads as solved until something sets it.
class CustomValueProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<CustomValueProgressProvider>& type);

    float progress = 0;
    bool zeroMeansCompletion = true;  ///< Off: the stored value is the done part.

    /// Stored as it is, unclamped.
    void setProgress(float p) { progress = p; }
    /// Clamped to 0..1 after adding.
    void addProgress(float delta);
    float getProgress() override { return zeroMeansCompletion ? progress : 1 - progress; }
};

/// What a painted surface reports: texels changed so far and their share of the channel.
class PaintChannelCounter : public Script {
public:
    static void describe(TypeBuilder<PaintChannelCounter>& type);
    Ref<PaintableSurface> surface;  ///< The counted surface; unset: the one on this object.
    int changedTexels = 0;
    float changedRatio = 0;  ///< 0..1.

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// 1 until `targetCount` texels are painted, then 0.
class PaintChannelProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<PaintChannelProgressProvider>& type);

    Ref<PaintChannelCounter> counter;
    int targetCount = 0;
    float lastProgress = 0;  ///< The painted fraction, 0..1.

    float getProgress() override;
};

/// 1 - the share of the channel painted.
class PaintChannelCounterRatioProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<PaintChannelCounterRatioProgressProvider>& type);
    Ref<PaintChannelCounter> counter;
    float getProgress() override { return counter ? 1 - counter->changedRatio : 1; }
};

}  // namespace zel::game
