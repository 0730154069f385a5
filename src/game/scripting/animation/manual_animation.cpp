/*
 * Turns requested times and advances into deltas for an animator, through three scripts that
 * differ in what they remember. The first keeps a position in seconds, and its frame update and
 * advance operation both go through setTime, which clips at the target and schedules the finish
 * event. The second keeps a normalized position beside the seconds applied, so that it can compare
 * them with the animator and step again. The third keeps no position and only passes on the amount
 * it is given.
 */
#include "game/scripting/animation/manual_animation.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "game/scripting/animation/animation_utils.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel::game {

void ManualAnimationUpdater::describe(TypeBuilder<ManualAnimationUpdater>& type) {
    type.field("animator", &ManualAnimationUpdater::animator)
        .field("targetTime", &ManualAnimationUpdater::targetTime)
        .field("duration", &ManualAnimationUpdater::duration)
        .field("finishListeners", &ManualAnimationUpdater::finishListeners)
        .field("animateInUpdate", &ManualAnimationUpdater::animateInUpdate)
        .operation("setTime", &ManualAnimationUpdater::setTime)
        .operation("advanceAnimation", &ManualAnimationUpdater::advanceAnimation);
}

// The rate stays at 1 until the frame wait is over. With targetTime 3 and duration 2 it becomes
// 1.5, so a dt of 0.1 then adds 0.15 s of animation.
Routine ManualAnimationUpdater::doTakeOver() {
    co_await nextFrame();
    animator->setEnabled(false);
    if (duration > 0) timeMultipier = targetTime / duration;
}

float ManualAnimationUpdater::advanceTo(float dt) const {
    // With no duration the first step forward goes all the way: the target is reached at once.
    if (duration <= 0) return dt > 0 ? std::numeric_limits<float>::infinity() : accumnulatedTime;
    return accumnulatedTime + timeMultipier * dt;
}

void ManualAnimationUpdater::onUpdate() {
    if (animateInUpdate && !finished) setTime(advanceTo(Clock::deltaTime()));
}

void ManualAnimationUpdater::advanceAnimation(float dt) {
    if (!finished) setTime(advanceTo(dt));
}

// Infinity from advanceTo is fine here, because it is clipped to the target before the delta is
// taken. At 1.9 with a target of 2, a request for 2.05 updates the animator by 0.1 and finishes;
// later calls do nothing. Before that, a smaller time passes a negative delta.
void ManualAnimationUpdater::setTime(float newTime) {
    if (finished) return;
    float previous = accumnulatedTime;
    // Reaching the target exactly does not finish; content relies on that.
    if (newTime > targetTime) {
        start(doFinish());
        finished = true;
        newTime = targetTime;
    }
    accumnulatedTime = newTime;
    animator->update(newTime - previous);
}

// The wait lets setTime apply the last delta before the listeners run.
Routine ManualAnimationUpdater::doFinish() {
    co_await nextFrame();
    finishListeners.invoke();
}

void NormalizedManualAnimationUpdater::describe(TypeBuilder<NormalizedManualAnimationUpdater>& type) {
    type.field("animator", &NormalizedManualAnimationUpdater::animator)
        .field("animationName", &NormalizedManualAnimationUpdater::animationName)
        .field("duration", &NormalizedManualAnimationUpdater::duration)
        .field("accumulatedTime", &NormalizedManualAnimationUpdater::accumulatedTime)
        .field("totalUpdatedTime", &NormalizedManualAnimationUpdater::totalUpdatedTime)
        .field("trySupplementMissedFrames", &NormalizedManualAnimationUpdater::trySupplementMissedFrames)
        .operation("setTime", &NormalizedManualAnimationUpdater::setTime)
        .operation("supplementMissedFrames", &NormalizedManualAnimationUpdater::supplementMissedFrames);
}

// setTime relies on this having run: while duration is 0 it records the normalized time but steps
// by zero seconds.
Routine NormalizedManualAnimationUpdater::doReadDuration() {
    duration = AnimationUtils::getAnimationDuration(*animator, animationName);
    co_await nextFrame();
}

void NormalizedManualAnimationUpdater::advanceBy(float seconds) {
    totalUpdatedTime += AnimationUtils::stepFrozen(*animator, seconds);
}

// With a duration of 4, going from 0.25 to 0.5 asks for 1 s. The new value is recorded even when
// it is smaller, so the next delta is measured from there.
void NormalizedManualAnimationUpdater::setTime(float newTime) {
    float previous = accumulatedTime;
    accumulatedTime = newTime;
    // A smaller value moves nothing back; content relies on that.
    advanceBy((newTime - previous) * duration);
    if (trySupplementMissedFrames) supplementMissedFrames();
}

void NormalizedManualAnimationUpdater::supplementMissedFrames() {
    float reached = AnimationUtils::getCurrentAnimatorTime(*animator);
    if (reached >= totalUpdatedTime) return;
    float gap = totalUpdatedTime - reached;
    // Lowered first because advanceBy adds to the total again; otherwise the gap would be counted
    // twice. With 2.0 applied and 1.5 reached, the total drops to 1.5 and 0.5 is stepped.
    totalUpdatedTime = reached;
    advanceBy(gap);
}

void ManuallyAdvanceAnimation::describe(TypeBuilder<ManuallyAdvanceAnimation>& type) {
    type.field("animator", &ManuallyAdvanceAnimation::animator)
        .field("time", &ManuallyAdvanceAnimation::time)
        .field("normalized", &ManuallyAdvanceAnimation::normalized)
        .field("animationName", &ManuallyAdvanceAnimation::animationName)
        .field("interpolateTime", &ManuallyAdvanceAnimation::interpolateTime)
        .operation("advanceAnimation", &ManuallyAdvanceAnimation::advanceAnimation);
}

// If the clip is missing, animationDuration keeps its earlier value, initially 1, and the step
// below still happens.
void ManuallyAdvanceAnimation::onEnable() {
    if (const AnimationClip* clip = animator->findClip(animationName))
        animationDuration = clip->length;
    else
        logError("Animation not found when trying to get duration for manually advancing animation: {}", animationName);
    advanceAnimation(time);
}

void ManuallyAdvanceAnimation::advanceAnimation(float dt) {
    if (normalized) dt *= animationDuration;
    if (!interpolateTime) {
        animator->update(dt);
        return;
    }
    constexpr float longest = 0.1f;
    constexpr int maxSteps = 36000;  // an hour of animation
    // Infinity would never shrink in the loop and would use up every step.
    if (!std::isfinite(dt)) return;
    // A dt of 0.25 becomes steps of 0.1, 0.1 and 0.05. Zero or negative amounts make no update
    // here, whereas the single-step path passes them on.
    for (int n = 0; dt > 0 && n < maxSteps; ++n, dt -= longest) animator->update(std::min(dt, longest));
}

}  // namespace zel::game
