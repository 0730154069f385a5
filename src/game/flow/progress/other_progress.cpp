/*
 * Computes progress from animators, the game clock, a stored number and painted surfaces, with 1
 * for not started and 0 for done. Animation and time are measured against a reference taken on the
 * first frame. For paint, a counter script copies the surface's figures on every update, and the
 * progress measures read that copy instead of the surface.
 */
#include "game/flow/progress/other_progress.hpp"

#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel::game {

void AnimationStateProgressProvider::describe(TypeBuilder<AnimationStateProgressProvider>& type) {
    type.field("animator", &AnimationStateProgressProvider::animator)
        .field("animation", &AnimationStateProgressProvider::animation)
        .runTimeField("lastProgress", &AnimationStateProgressProvider::lastProgress)
        .field("scale", &AnimationStateProgressProvider::scale)
        .field("initialOffset", &AnimationStateProgressProvider::initialOffset)
        .field("automaticallyDetermineAnimation", &AnimationStateProgressProvider::automaticallyDetermineAnimation);
}

// No animator and no current clip both come back as an empty name, so callers need no null check.
std::string AnimationStateProgressProvider::currentClipName() const {
    const AnimationClip* clip = animator ? animator->currentClip() : nullptr;
    return clip ? std::string(clip->shortName()) : std::string();
}

float AnimationStateProgressProvider::currentNormalizedTime() const {
    return animator ? animator->currentState().normalizedTime : 0;
}

void AnimationStateProgressProvider::onFirstFrame() {
    // The offset is taken only if the named clip is already playing, so that a clip caught midway
    // starts at 1. Otherwise the stored offset stays in use.
    if (animator && currentClipName() == animation) initialOffset = currentNormalizedTime();
}

float AnimationStateProgressProvider::getProgress() {
    // While disabled or without an animator, the last answer is held.
    if (!activeAndEnabled() || !animator) return lastProgress;
    std::string playing = currentClipName();
    if (playing == animation) {
        // With an offset of 0.2, a scale of 2 and a normalized time of 0.5, this is 1 - 0.3 * 2 =
        // 0.4.
        lastProgress = math::clamp01(1 - (currentNormalizedTime() - initialOffset) * scale);
    } else if (automaticallyDetermineAnimation) {
        // Adopts the new clip and its present time as the starting point. This read still returns
        // the old lastProgress; measuring the new clip begins with the next one.
        animation = playing;
        initialOffset = currentNormalizedTime();
    } else {
        lastProgress = 1;
    }
    return lastProgress;
}

void AnimationSpeedProgressProvider::describe(TypeBuilder<AnimationSpeedProgressProvider>& type) {
    type.field("animator", &AnimationSpeedProgressProvider::animator);
}

// A stopped animator gives 1, speed 0.25 gives 0.75, normal speed 1 gives 0, and speed 2 gives -1.
float AnimationSpeedProgressProvider::getProgress() { return animator ? 1 - animator->speed : 1; }

void TimedProgressProvider::describe(TypeBuilder<TimedProgressProvider>& type) {
    type.field("requiredDuration", &TimedProgressProvider::requiredDuration)
        .field("startTimestamp", &TimedProgressProvider::startTimestamp);
}

void TimedProgressProvider::onFirstFrame() { startTimestamp = Clock::time(); }

float TimedProgressProvider::getProgress() {
    float elapsed = Clock::time() - startTimestamp;
    if (requiredDuration == 0 && elapsed == 0) return 1;  // no time has passed: nothing is done yet
    // After 3 of 4 seconds this is 0.25, and it stays at 0 once the time is up. With a duration of
    // 0, any elapsed time divides to infinity and the lower bound turns that into 0.
    return std::max(0.0f, 1 - elapsed / requiredDuration);
}

void CustomValueProgressProvider::describe(TypeBuilder<CustomValueProgressProvider>& type) {
    type.field("progress", &CustomValueProgressProvider::progress)
        .field("zeroMeansCompletion", &CustomValueProgressProvider::zeroMeansCompletion)
        .operation("setProgress", &CustomValueProgressProvider::setProgress)
        .operation("addProgress", &CustomValueProgressProvider::addProgress);
}

// Only the sum is clamped: 0.9 plus 0.3 stores 1, and 0.2 minus 0.5 stores 0.
void CustomValueProgressProvider::addProgress(float delta) { progress = math::clamp01(progress + delta); }

void PaintChannelCounter::describe(TypeBuilder<PaintChannelCounter>& type) {
    type.field("surface", &PaintChannelCounter::surface)
        .field("changedTexels", &PaintChannelCounter::changedTexels)
        .field("changedRatio", &PaintChannelCounter::changedRatio);
}

void PaintChannelCounter::onFirstFrame() {
    if (!surface) surface = getComponent<PaintableSurface>();
}

void PaintChannelCounter::onUpdate() {
    // Without a surface the two figures keep whatever they held.
    if (!surface) return;
    changedTexels = surface->changedTexelCount();
    changedRatio = surface->changedRatio();
}

void PaintChannelProgressProvider::describe(TypeBuilder<PaintChannelProgressProvider>& type) {
    type.field("counter", &PaintChannelProgressProvider::counter)
        .field("targetCount", &PaintChannelProgressProvider::targetCount)
        .runTimeField("lastProgress", &PaintChannelProgressProvider::lastProgress);
}

float PaintChannelProgressProvider::getProgress() {
    int texels = counter ? counter->changedTexels : 0;
    // Nothing painted of nothing asked is not done; a float division, so that 50 of 100 is a half.
    float painted = texels == 0 && targetCount == 0 ? 0 : math::clamp01(float(texels) / float(targetCount));
    // Stores the painted part, the opposite of what is returned: 30 texels of 120 store 0.25 and
    // return 0.75.
    lastProgress = painted;
    return 1 - painted;
}

void PaintChannelCounterRatioProgressProvider::describe(TypeBuilder<PaintChannelCounterRatioProgressProvider>& type) {
    type.field("counter", &PaintChannelCounterRatioProgressProvider::counter);
}

}  // namespace zel::game
