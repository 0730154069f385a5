/*
 * Autocompletes a guide point by tweening its control point onto the target of a progress measure,
 * and also measures progress as the share of points still open. The three autocomplete overrides
 * turn away a missing, finished or already moving point, then read the target, and only then let
 * beginAutocompletion raise the flag and drop the touch. finishAfter marks the point autocompleted
 * once the tween has ended, so autocompleting is set from the start of the move and autocompleted
 * only on arrival.
 */
#include "game/guide/points/progress_behaviors.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

void GuidePointProgressProviderBehavior::describe(TypeBuilder<GuidePointProgressProviderBehavior>& type) {
    type.field("guidePoint", &GuidePointProgressProviderBehavior::guidePoint);
}

// The autocompleting flag is not consulted, so this can still answer true during the move; a
// repeated autocomplete call is then turned away by its own first check.
bool GuidePointProgressProviderBehavior::canAutocomplete() {
    return guidePoint && !guidePoint->isTouchDown && !guidePoint->autocompleted && guidePoint->allowAutocomplete;
}

bool GuidePointProgressProviderBehavior::beginAutocompletion(bool& autocompleting) {
    if (autocompleting || !guidePoint || guidePoint->autocompleted) return false;
    autocompleting = true;
    guidePoint->cancelTouch();
    return true;
}

void GuidePointProgressProviderBehavior::finishAfter(Tween tween) {
    // The mark sits in a callback behind the tween, so the point counts as unfinished while it is
    // still travelling. guidePoint is tested again because the reference may have been cleared in
    // the meantime.
    Tweens::sequence(*this).append(tween).appendCallback(*this, [this] {
        if (guidePoint) guidePoint->autocompleted = true;
    });
}

void GuidePointProgressProviderBehavior::moveOnto(bool& autocompleting, Vec3 target, float duration) {
    // Read before anything changes, so that a point without a plane is left as it was.
    Vec3 onPlane = guidePoint->touchPlane->snapToPlane(target);
    if (!beginAutocompletion(autocompleting)) return;
    finishAfter(Tweens::move(*guidePoint->controlPoint, onPlane, duration));
}

void VicinityGuidePointProgressProviderBehavior::describe(
    TypeBuilder<VicinityGuidePointProgressProviderBehavior>& type) {
    type.field("autocompleting", &VicinityGuidePointProgressProviderBehavior::autocompleting)
        .field("progressProvider", &VicinityGuidePointProgressProviderBehavior::progressProvider)
        .field("progressEase", &VicinityGuidePointProgressProviderBehavior::progressEase);
}

void VicinityGuidePointProgressProviderBehavior::autocomplete(float duration) {
    // moveOnto uses guidePoint before beginAutocompletion tests it, so the null check has to come
    // first here.
    if (autocompleting || !guidePoint || guidePoint->autocompleted) return;
    moveOnto(autocompleting, progressProvider->getTargetPosition(), duration);
}

void CrossLineGuidePointProgressProviderBehavior::describe(
    TypeBuilder<CrossLineGuidePointProgressProviderBehavior>& type) {
    type.field("autocompleting", &CrossLineGuidePointProgressProviderBehavior::autocompleting)
        .field("progressProvider", &CrossLineGuidePointProgressProviderBehavior::progressProvider)
        .field("progressEase", &CrossLineGuidePointProgressProviderBehavior::progressEase);
}

void CrossLineGuidePointProgressProviderBehavior::autocomplete(float duration) {
    if (autocompleting || !guidePoint || guidePoint->autocompleted) return;
    moveOnto(autocompleting, progressProvider->targetPoint->position(), duration);
}

void AnimatorBonePinGuidePointProgressProviderBehavior::describe(
    TypeBuilder<AnimatorBonePinGuidePointProgressProviderBehavior>& type) {
    type.field("progressProvider", &AnimatorBonePinGuidePointProgressProviderBehavior::progressProvider)
        .field("progressEase", &AnimatorBonePinGuidePointProgressProviderBehavior::progressEase)
        .field("autocompleting", &AnimatorBonePinGuidePointProgressProviderBehavior::autocompleting);
}

void AnimatorBonePinGuidePointProgressProviderBehavior::autocomplete(float duration) {
    if (autocompleting || !guidePoint || guidePoint->autocompleted) return;
    Vec2 target = progressProvider->target->anchoredPosition();
    // The tween needs a canvas rectangle. Throwing before beginAutocompletion leaves the flag down
    // and the touch in place.
    auto* rect = dynamic_cast<RectTransform*>(guidePoint->controlPoint.get());
    if (!rect) throw std::runtime_error("The guide point's control point is not on the canvas");
    if (!beginAutocompletion(autocompleting)) return;
    finishAfter(CanvasTweens::anchorMove(*rect, target, duration));
}

void AutocompletedGuidePointsProgressProvider::describe(TypeBuilder<AutocompletedGuidePointsProgressProvider>& type) {
    type.field("guidePoints", &AutocompletedGuidePointsProgressProvider::guidePoints);
}

float AutocompletedGuidePointsProgressProvider::getProgress() {
    // Without this the division below would be 0 by 0.
    if (guidePoints.empty()) return 1;
    int done = 0;
    // An empty reference counts as not done but still adds to the size: with four entries, one
    // done and one empty, the result is 1 - 1/4 = 0.75.
    for (auto& g : guidePoints) done += g && g->autocompleted;
    return 1 - float(done) / float(guidePoints.size());
}

}  // namespace zel::game
