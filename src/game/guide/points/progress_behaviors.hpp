#pragma once
// Pluggable progress for guide points that do not measure their own: each
// behaviour wraps one of the level's progress measures, may reshape it with an
// ease curve, and autocompletes by moving the control point onto the target.

#include "engine/math/ease.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/flow/progress/geometric_progress.hpp"

#include <vector>

namespace zel {
class Tween;
}

namespace zel::game {

class GuidePoint;

class GuidePointProgressProviderBehavior : public Script {
public:
    static void describe(TypeBuilder<GuidePointProgressProviderBehavior>& type);

    Ref<GuidePoint> guidePoint;  ///< Set by the guide point on its first frame.

    virtual void makeEasy() {}
    /// Not held, not yet autocompleted, and allowed.
    virtual bool canAutocomplete();
    /// 1 from progress 0.25 up, shrinking to 0.65 at 0.
    virtual float getGuidePointSpriteScaleForProgress(float p) { return p >= 0.25f ? 1 : 0.65f + p * 4 * 0.35f; }
    virtual float getProgress() { return 1; }
    virtual void autocomplete(float duration) { (void)duration; }

protected:
    /// The measure's value through the ease; linear leaves it as it is.
    static float ease(Ease curve, float v) { return curve == Ease::Linear ? v : evaluate(curve, v); }
    /// Linear becomes in-sine, which reads as nearer solved; any other curve stays.
    static void soften(Ease& curve) {
        if (curve == Ease::Linear) curve = Ease::InSine;
    }
    /// Once only: lets go of the finger, moves the control point to `target`, then marks the point autocompleted.
    void moveOnto(bool& autocompleting, Vec3 target, float duration);
    bool beginAutocompletion(bool& autocompleting);
    void finishAfter(Tween tween);
};

class VicinityGuidePointProgressProviderBehavior : public GuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<VicinityGuidePointProgressProviderBehavior>& type);
    bool autocompleting = false;
    Ref<VicinityProgressProvider> progressProvider;
    Ease progressEase = Ease::Linear;

    void makeEasy() override { soften(progressEase); }
    float getProgress() override { return ease(progressEase, progressProvider->getProgress()); }
    void autocomplete(float duration) override;
};

class CrossLineGuidePointProgressProviderBehavior : public GuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<CrossLineGuidePointProgressProviderBehavior>& type);
    bool autocompleting = false;
    Ref<CrossLineProgressProvider> progressProvider;
    Ease progressEase = Ease::Linear;

    void makeEasy() override { soften(progressEase); }
    float getProgress() override { return ease(progressEase, progressProvider->getProgress()); }
    void autocomplete(float duration) override;
};

/// For a guide point on the canvas: the control point's rectangle moves onto the measure's target rectangle.
class AnimatorBonePinGuidePointProgressProviderBehavior : public GuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<AnimatorBonePinGuidePointProgressProviderBehavior>& type);
    Ref<AnimatorBonePinRotationProgressProvider> progressProvider;
    Ease progressEase = Ease::Linear;
    bool autocompleting = false;

    void makeEasy() override { soften(progressEase); }
    float getProgress() override { return ease(progressEase, progressProvider->getProgress()); }
    void autocomplete(float duration) override;
};

/// The share of its guide points not yet autocompleted; 1 with none listed.
class AutocompletedGuidePointsProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<AutocompletedGuidePointsProgressProvider>& type);
    std::vector<Ref<GuidePoint>> guidePoints;
    float getProgress() override;
};

}  // namespace zel::game
