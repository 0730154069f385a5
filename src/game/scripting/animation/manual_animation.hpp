#pragma once
// Playing an animation under the level's control instead of the clock: a
// clip advances as the player drags, or over a set time, and stops exactly at
// a target. Their operations are bound to value events or called each frame.

#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"

#include <string>

namespace zel {
class Animator;
}

namespace zel::game {

/// Takes the animator over one frame after its first frame and plays it up to `targetTime`.
class ManualAnimationUpdater : public Script {
public:
    static void describe(TypeBuilder<ManualAnimationUpdater>& type);
    Ref<Animator> animator;
    float targetTime = 0;  ///< Seconds of animation where it stops.
    float duration = 0;    ///< Seconds over which frames reach `targetTime`; 0 reaches it with the first advance.
    Event<> finishListeners;
    bool animateInUpdate = false;  ///< Advance with every frame by itself.

    void setTime(float newTime);
    void advanceAnimation(float dt);
    bool isFinished() const { return finished; }

private:
    void onFirstFrame() override { start(doTakeOver()); }
    void onUpdate() override;
    Routine doTakeOver();
    Routine doFinish();
    float advanceTo(float dt) const;

    bool finished = false;
    float accumnulatedTime = 0;  // spelled so in content
    float timeMultipier = 1;     // animation seconds per second of input; spelled so in content
};

/// Plays a clip by normalized time in hand steps; it only moves forward.
class NormalizedManualAnimationUpdater : public Script {
public:
    static void describe(TypeBuilder<NormalizedManualAnimationUpdater>& type);
    Ref<Animator> animator;
    std::string animationName;
    float duration = 0;          ///< Seconds of the clip, filled on the first frame.
    float accumulatedTime = 0;   ///< Normalized time reached.
    float totalUpdatedTime = 0;  ///< Seconds of animation applied.
    bool trySupplementMissedFrames = false;

    void setTime(float newTime);
    /// Makes up what the hand steps fell short of, as the current clip's time shows it.
    void supplementMissedFrames();

private:
    void onFirstFrame() override { start(doReadDuration()); }
    Routine doReadDuration();
    void advanceBy(float seconds);
};

/// Steps its animator once when enabled, and again whenever asked.
class ManuallyAdvanceAnimation : public Script {
public:
    static void describe(TypeBuilder<ManuallyAdvanceAnimation>& type);
    Ref<Animator> animator;
    float time = 0;
    bool normalized = false;  ///< `time` and every advance are fractions of the clip `animationName`.
    std::string animationName;
    bool interpolateTime = false;  ///< Steps of at most 0.1 s instead of one.

    void advanceAnimation(float dt);

private:
    void onEnable() override;
    float animationDuration = 1;
};

}  // namespace zel::game
