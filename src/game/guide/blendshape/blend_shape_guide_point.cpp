/*
 * Turns the position of a dragged control point into progress that runs down from 1 at the start
 * to 0 at the solution. The first frame collects the guide lines below the point and starts two
 * routines, one that fixes the target and starting distance and one that looks up the step's
 * progress provider. Target, progress and the autocomplete glide all rest on the same sum of line
 * offsets, taken over different sets of lines. Touches refresh the joint box and, where wanted,
 * fade the lines' shapes in and out.
 */
#include "game/guide/blendshape/blend_shape_guide_point.hpp"

#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "game/guide/blendshape/blend_shape_progress.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel::game {

namespace {
constexpr float kScaleFadeSeconds = 0.25f;
// These replace a starting distance of 0, because getProgress divides by it.
constexpr float kStartDistanceWithHints = 0.25f;
constexpr float kStartDistanceWithoutHints = 0.5f;
}  // namespace

void BlendShapeGuidePoint::describe(TypeBuilder<BlendShapeGuidePoint>& type) {
    type.field("touchDistanceToPointToMove", &BlendShapeGuidePoint::touchDistanceToPointToMove)
        .field("onlyShowBlendShapesWhenTouchDown", &BlendShapeGuidePoint::onlyShowBlendShapesWhenTouchDown)
        .field("targetPositionTemplate", &BlendShapeGuidePoint::targetPositionTemplate)
        .field("ignoreProgress", &BlendShapeGuidePoint::ignoreProgress)
        .field("progressLeniency", &BlendShapeGuidePoint::progressLeniency)
        .field("boundsMultiplier", &BlendShapeGuidePoint::boundsMultiplier)
        .field("progressProvider", &BlendShapeGuidePoint::progressProvider)
        .field("snapToSolutionOnAutocomplete", &BlendShapeGuidePoint::snapToSolutionOnAutocomplete)
        .field("progressEase", &BlendShapeGuidePoint::progressEase)
        .operation("computeTargetLocalPosition", &BlendShapeGuidePoint::computeTargetLocalPosition);
}

void BlendShapeGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    guideLines.clear();
    progressGuideLines.clear();
    for (BlendShapeGuideLine* line : TransformExtensions::findAll<BlendShapeGuideLine>(transform(), 5)) {
        guideLines.push_back(line);
        if (!line->ignoreProgress) progressGuideLines.push_back(line);
    }
    recalculateBounds();
    if (onlyShowBlendShapesWhenTouchDown)
        for (auto& line : guideLines) line->setBlendShapeScale(0);
    start(doComputeTarget());
    start(doFindHints());
}

void BlendShapeGuidePoint::recalculateBounds() {
    if (guideLines.empty() || !guideLines.front())
        throw std::runtime_error("Blend-shape guide point " + object().name() + " has no guide line");
    bounds = guideLines.front()->bounds;  // a copy: the lines' own boxes stay as they are
    for (auto& line : guideLines) {
        if (!line) continue;
        line->recalculateBounds();
        bounds.encapsulate(line->bounds);
    }
    // Scaling comes after the joining, so the lines' own boxes stay unscaled; a half-size of 2
    // becomes 3 at the default multiplier of 1.5.
    bounds.extents = bounds.extents * boundsMultiplier;
}

Vec3 BlendShapeGuidePoint::sum(const std::vector<Ref<BlendShapeGuideLine>>& lines, Offset which) const {
    Vec3 total;
    for (auto& line : lines) {
        if (!line) continue;
        Vec3 offset = which == Offset::Target ? line->getTargetLocalPosition() : line->getCurrentLocalPosition();
        // Each offset goes through world space into this point's space, so that lines with
        // different orientations can be added up.
        total += transform().inverseTransformDirection(line->transform().transformVector(offset));
    }
    return total;
}

Routine BlendShapeGuidePoint::doComputeTarget() {
    // On a repeated run the earlier target and distances stay in force until these four frame ends
    // have passed.
    for (int i = 0; i < 4; ++i) co_await endOfFrame();
    initialized = true;
    targetLocalPosition = sum(progressGuideLines, Offset::Target);
    float d = Vec3::distance(sum(progressGuideLines, Offset::Current), targetLocalPosition);
    // The distance is split so that getProgress reaches 0 at the edge of the leniency zone. With d
    // = 2 and a leniency of 0.1 the parts are 1.8 and 0.2: at distance 2 progress is (2 - 0.2) /
    // 1.8 = 1, at 0.2 it is 0.
    originalLocalDistanceFromTarget = d * (1 - progressLeniency);
    progressLeniencyDistance = d * progressLeniency;
    if (targetPositionTemplate) {
        Object& marker = instantiate(*targetPositionTemplate, Vec3::zero(), Quat::identity(), &transform());
        marker.transform().setLocalPosition(targetLocalPosition);
    }
    // This happens when the point already starts on its target, or when the leniency is 1. In the
    // first case, with the 0.25 fallback, moving 0.125 away reads as progress 0.5.
    if (originalLocalDistanceFromTarget == 0) {
        bool hints = FeatureFlags::Instance && FeatureFlags::Instance->useGreenCircleHints;
        originalLocalDistanceFromTarget = hints ? kStartDistanceWithHints : kStartDistanceWithoutHints;
    }
}

Routine BlendShapeGuidePoint::doFindHints() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    Level* level = TransformExtensions::findLevelParent(transform());
    auto* step = level ? TransformExtensions::find<BlendShapeCutScene>(level->transform(), 5) : nullptr;
    // Leaving here keeps the provider as it was, so with the hints disallowed getProgress does not
    // pick up the step's movement measure.
    if (!step || !allowGreenCircleHints) co_return;
    progressProvider = step->progressProvider;
    // The circle hints only make sense when the step measures blend shapes.
    bool measuresShapes =
        progressProvider && (dynamic_cast<BlendShapeAccumulatedMovementProgressProvider*>(progressProvider.get()) ||
                             dynamic_cast<BlendShapeProgressProvider*>(progressProvider.get()));
    allowGreenCircleHints = measuresShapes;
}

float BlendShapeGuidePoint::getProgress() {
    // Only the movement measure takes over. A BlendShapeProgressProvider is not asked, because it
    // calls this method on its points and the two would recurse.
    if (auto* accumulated = dynamic_cast<BlendShapeAccumulatedMovementProgressProvider*>(progressProvider.get()))
        return accumulated->getProgress();
    // Until doComputeTarget has set a distance the point reports the starting value of 1, before
    // easing.
    float p = 1;
    if (originalLocalDistanceFromTarget != 0) {
        float left = Vec3::distance(sum(progressGuideLines, Offset::Current), targetLocalPosition);
        p = (left - progressLeniencyDistance) / originalLocalDistanceFromTarget;
    }
    // Inside the leniency zone the quotient is negative, and beyond the starting distance it
    // exceeds 1.
    p = std::clamp(p, 0.0f, 1.0f);
    return progressEase == Ease::Linear ? p : evaluate(progressEase, p);
}

void BlendShapeGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    GuidePoint::handleTouchToggled(worldPoint, down);
    if (down) {
        recalculateBounds();
        // The base handler has already run, so a touch too far from the control point is taken
        // back here, before the line scales are refreshed.
        if (touchPlane && controlPoint && getTouchDistanceToControlPoint() > touchDistanceToPointToMove)
            isTouchDown = false;
    }
    refreshLineScales();
}

void BlendShapeGuidePoint::cancelTouch() {
    if (!isTouchDown) return;
    isTouchDown = false;
    refreshLineScales();
}

void BlendShapeGuidePoint::refreshLineScales() {
    if (!onlyShowBlendShapesWhenTouchDown) return;
    float goal = isTouchDown ? 1.0f : 0.0f;
    for (auto& ref : guideLines) {
        if (!ref) continue;
        BlendShapeGuideLine* line = ref.get();
        Tweens::to(
            line, [line] { return line->getBlendShapeScale(); }, [line](float s) { line->setBlendShapeScale(s); }, goal,
            kScaleFadeSeconds);
    }
}

bool BlendShapeGuidePoint::autocomplete(float duration) {
    if (!allowAutocomplete || autocompleted) return true;
    // Set before the glide starts, so a second call returns without launching another.
    autocompleted = true;
    GuidePoint::autocomplete(duration);
    if (snapToSolutionOnAutocomplete) start(doGlide(duration));
    return true;
}

Routine BlendShapeGuidePoint::doGlide(float duration) {
    co_await endOfFrame();
    std::vector<Ref<BlendShapeGuideLine>> lines;
    for (auto& line : guideLines)
        if (line && (!line->ignoreProgress || line->forceIncludeInAutocomplete)) lines.push_back(line);
    if (lines.empty()) lines = progressGuideLines;
    // Summed afresh instead of using targetLocalPosition, since lines with
    // forceIncludeInAutocomplete add their offset here although they are left out of progress.
    Vec3 goal = sum(lines, Offset::Target);
    if (!controlPoint) co_return;
    // The whole plane stops taking touches once the point has arrived.
    Tweens::sequence(*this).append(Tweens::localMove(*controlPoint, goal, duration)).appendCallback(*this, [this] {
        if (touchPlane) touchPlane->setEnabled(false);
    });
}

}  // namespace zel::game
