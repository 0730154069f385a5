/*
 * Turns the pulling of a held limb into a progress value that falls from 1 to 0. Each update adds
 * to two totals, the path travelled by the held control point and the seconds pulled, and
 * getProgress weighs both against their goals. Nothing here lowers the totals, so letting go
 * pauses the progress instead of losing it.
 */
#include "game/guide/ik/pull_progress.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "game/guide/ik/held_ik_guide_point.hpp"

#include <algorithm>
#include <cmath>

namespace zel::game {

namespace {
/// 1 less the done part of a goal; 1 where the ratio has no value (nothing done of a goal of 0).
float remaining(float done, float goal) {
    float r = 1 - done / goal;
    return std::isnan(r) ? 1.0f : r;
}
}  // namespace

void PullAnimatorProgressProvider::describe(TypeBuilder<PullAnimatorProgressProvider>& type) {
    type.field("pull", &PullAnimatorProgressProvider::pull)
        .field("pulledDistance", &PullAnimatorProgressProvider::pulledDistance)
        .field("pulledDuration", &PullAnimatorProgressProvider::pulledDuration)
        .runTimeField("lastPulledDistance", &PullAnimatorProgressProvider::lastPulledDistance)
        .runTimeField("lastPulledDuration", &PullAnimatorProgressProvider::lastPulledDuration)
        .runTimeField("lastHeldGuidePoint", &PullAnimatorProgressProvider::lastHeldGuidePoint)
        .runTimeField("lastHeldGuidePointPosition", &PullAnimatorProgressProvider::lastHeldGuidePointPosition);
}

void PullAnimatorProgressProvider::onUpdate() {
    PullAnimatorUsingHeldIKGuidePoint& p = *pull;
    // Letting go lands here too and empties the reference, so taking the same point again starts
    // measuring from its new position.
    if (p.pulledGuidePoint.get() != lastHeldGuidePoint.get()) {
        lastHeldGuidePoint = p.pulledGuidePoint;
        if (lastHeldGuidePoint) lastHeldGuidePointPosition = lastHeldGuidePoint->controlPoint->position();
    } else if (lastHeldGuidePoint) {
        Vec3 now = lastHeldGuidePoint->controlPoint->position();
        // Path length, not displacement: 1 unit out and 1 unit back count as 2.
        lastPulledDistance += Vec3::distance(now, lastHeldGuidePointPosition);
        lastHeldGuidePointPosition = now;
    }
    if (p.isPulled()) lastPulledDuration += Clock::deltaTime();
}

float PullAnimatorProgressProvider::getProgress() {
    // The smaller remainder wins: 3 of 4 units and 1 of 10 seconds leave 0.25 and 0.9, so the
    // result is 0.25. A goal of 0 gives minus infinity once anything is done, which the clamp
    // turns into 0.
    float p = std::min(remaining(lastPulledDistance, pulledDistance), remaining(lastPulledDuration, pulledDuration));
    return std::clamp(p, 0.0f, 1.0f);
}

}  // namespace zel::game
