#pragma once
// The guide point of blend-shape levels. The player drags its control point
// inside a box; the guide lines below it turn the control point into weights.
// The point knows the solution (the offset that reproduces the designer's
// weights); its progress is the distance left to it, and autocompletion glides
// the control point there.

#include "engine/math/bounds.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/routine.hpp"
#include "game/guide/points/guide_point.hpp"

#include <vector>

namespace zel::game {

class BlendShapeGuideLine;
class ProgressProvider;

class BlendShapeGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<BlendShapeGuidePoint>& type);

    float touchDistanceToPointToMove = 0.5f;  ///< World units between touch and control point for a touch-down.
    bool onlyShowBlendShapesWhenTouchDown = false;
    Ref<Object> targetPositionTemplate;      ///< Marker placed at the solution, when set.
    bool ignoreProgress = false;             ///< Left out of the level's blend-shape measure.
    float progressLeniency = 0.1f;           ///< 0..1 of the starting distance that already counts as solved.
    float boundsMultiplier = 1.5f;           ///< Scale of the lines' joint box.
    Ref<ProgressProvider> progressProvider;  ///< The blend-shape step's measure, found at run time.
    bool snapToSolutionOnAutocomplete = true;
    Ease progressEase = Ease::Linear;

    float getGuidePointSpriteScaleForProgress(float progress) override { return 0.9f + 0.1f * progress; }
    float getProgress() override;
    /// Always true: the caller waits `duration` for the glide.
    bool autocomplete(float duration) override;
    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    void cancelTouch() override;
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 p) override { return bounds.closestPoint(p); }

    /// Works the solution out again (after the saver has restored weights).
    void computeTargetLocalPosition() { start(doComputeTarget()); }
    const Bounds& getBounds() const { return bounds; }
    Vec3 getTargetLocalPosition() const { return targetLocalPosition; }

protected:
    void onFirstFrame() override;

private:
    Bounds bounds;
    std::vector<Ref<BlendShapeGuideLine>> guideLines;          ///< Every active line below, depth 5.
    std::vector<Ref<BlendShapeGuideLine>> progressGuideLines;  ///< Those that count for progress.
    Vec3 targetLocalPosition;
    float originalLocalDistanceFromTarget = 0;  ///< Starting distance less the leniency part.
    float progressLeniencyDistance = 0;

    void recalculateBounds();
    void refreshLineScales();
    enum class Offset : int { Target, Current };
    /// The lines' offsets summed in this point's local space.
    Vec3 sum(const std::vector<Ref<BlendShapeGuideLine>>& lines, Offset which) const;
    Routine doComputeTarget();
    Routine doFindHints();
    Routine doGlide(float duration);
};

}  // namespace zel::game
