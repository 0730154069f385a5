#pragma once
// Progress from pulling a held limb: how far its control point has travelled
// while held, or how long it has been pulled, whichever is nearer its goal.

#include "engine/math/vector.hpp"
#include "game/flow/progress/progress_provider.hpp"

namespace zel::game {

class HeldIKGuidePoint;
class PullAnimatorUsingHeldIKGuidePoint;

class PullAnimatorProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<PullAnimatorProgressProvider>& type);

    Ref<PullAnimatorUsingHeldIKGuidePoint> pull;
    float pulledDistance = 0;      ///< World units of travel that solve it.
    float pulledDuration = 0;      ///< Seconds of pulling that solve it.
    float lastPulledDistance = 0;  ///< Travel so far; a switch to another point does not count the jump.
    float lastPulledDuration = 0;  ///< Seconds pulled so far.
    Ref<HeldIKGuidePoint> lastHeldGuidePoint;
    Vec3 lastHeldGuidePointPosition;  ///< Its control point where last seen.

    /// 0..1; a goal of 0 with nothing done reads as untouched.
    float getProgress() override;

private:
    void onUpdate() override;
};

}  // namespace zel::game
