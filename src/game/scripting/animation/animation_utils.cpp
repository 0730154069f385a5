/*
 * Reads clip names, times and lengths from an animator and steps it by hand. Both advance
 * functions end in stepFrozen, which runs the animator at speed 1 and leaves it at speed 0, so a
 * character advanced this way holds its pose until something sets the speed again.
 */
#include "game/scripting/animation/animation_utils.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {
// 72000 steps of 0.05 s make 3600 s. The bound also ends the loop for huge inputs, where taking
// 0.05 from a float no longer changes it.
constexpr int maxSteps = 72000;  // an hour of animation in hand steps
}

std::string AnimationUtils::getCurrentAnimatorClipName(const Animator& animator) {
    const AnimationClip* clip = animator.currentClip();
    return clip ? std::string(clip->shortName()) : std::string();
}

float AnimationUtils::getCurrentAnimatorNormalizedTime(const Animator& animator) {
    return animator.currentState().normalizedTime;
}

float AnimationUtils::getCurrentAnimatorTime(const Animator& animator) {
    AnimatorStateInfo state = animator.currentState();
    if (!state.clip) throw std::runtime_error("The animator plays no clip to read the time of");
    // Loops count in full: a 2 s clip at normalized time 1.25 gives 2.5 s.
    return state.clip->length * state.normalizedTime;
}

float AnimationUtils::getAnimationDuration(const Animator& animator, std::string_view name) {
    if (const AnimationClip* clip = animator.findClip(name)) return clip->length;
    logWarning("Animation not found when trying to get duration for manually advancing animation: {}", name);
    return 0;
}

float AnimationUtils::stepFrozen(Animator& animator, float seconds) {
    // An earlier call may have left the speed at 0, so it is raised before stepping.
    animator.speed = 1;
    float applied = 0;
    if (std::isfinite(seconds))
        // Counted in float on purpose: 0.5 s is ten steps, as content expects.
        for (int n = 0; seconds > 0 && n < maxSteps; ++n, seconds -= stepLength) {
            // The last step takes the remainder: 0.12 s is played as 0.05, 0.05 and about 0.02.
            float step = std::min(seconds, stepLength);
            applied += step;
            animator.update(step);
        }
    animator.speed = 0;
    return applied;
}

void AnimationUtils::advanceAnimationByTime(Animator& animator, float totalTime) { stepFrozen(animator, totalTime); }

void AnimationUtils::advanceAnimationByNormalizedTime(Animator& animator, std::string_view name, float normalizedTime,
                                                      bool trySupplementMissedFrames) {
    // A quarter of a 2 s clip is 0.5 s. If the current clip then stands at 0.4 s, the supplement
    // plays about 0.1 s more. An unknown name gives 0, which plays nothing but still freezes the
    // animator.
    float duration = getAnimationDuration(animator, name) * normalizedTime;
    stepFrozen(animator, duration);
    if (!trySupplementMissedFrames) return;
    float reached = getCurrentAnimatorTime(animator);
    if (reached < duration) advanceAnimationByTime(animator, duration - reached);
}

}  // namespace zel::game
