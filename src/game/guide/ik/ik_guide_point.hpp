#pragma once
// The main guide point of pose levels: it drives one effector of a full-body
// rig. The effector's target follows the dragged control point, a leash keeps
// the point near the limb, and the point snaps back onto the limb when the
// finger lifts. Its progress comes from the pose measure's entry for its effector.

#include "engine/ik/full_body_ik.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/layer_mask.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/guide/ik/ik_progress_provider.hpp"
#include "game/guide/points/guide_point.hpp"

#include <memory>
#include <vector>

namespace zel::game {

class AccumulatedMovementProgressProvider;
class ControlPointTransformation;
class IKGuidePointSnapper;

class IKGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<IKGuidePoint>& type);

    Ref<FullBodyIK> ik;
    BodyEffectorType effectorType = BodyEffectorType::Body;
    float positionWeight = 1;             ///< 0..1, given to the effector when it is pinned at initialisation.
    float rotationWeight = 0;             ///< 0..1, likewise.
    Vec3 positionOffset;                  ///< Added to the bone's position when the point is placed on it.
    Vec3 rotationOffset;                  ///< Euler degrees applied after the control point's rotation.
    Vec3 effectorPositionOffset;          ///< Effector target = control point + this.
    float maxEffectorToBoneDistance = 1;  ///< Leash while dragged, in world units.
    Vec3 originalPosition;                ///< Rest position, taken at initialisation.
    float boundaryRadius = 0;             ///< Above 0: the control point stays this close to `originalPosition`.
    bool snapEffectorOrientationToAnimation = true;
    bool snapEffectorRotationToAnimation = false;
    std::vector<std::shared_ptr<IKOrientationProgress>> orientationProgresses;  ///< This effector's pose entries.
    bool syncEffectorWithControlPointOnUpdate = false;
    float touchDistanceToPointToMove = 0;  ///< Touch-down radius; 0 accepts a touch anywhere on the plane.
    Ref<AccumulatedMovementProgressProvider> progresProvider;  ///< Spelled so; content relies on it.
    Ease progressEase = Ease::Linear;
    bool snapToSolutionOnAutocomplete = true;
    bool ignoreOriginalPositionY = false;
    float maxDistanceToTargetToPerformProgressEasing = 0;
    bool movingToBone = false;
    Sequence movingToBoneTween;
    bool allowSnapControlPointBackToBoneOnTouchUp = true;
    bool allowSnapControlPointBackEvenWhenSyncUpdate = false;
    Vec3 deltaTouchStartPositionToControlPoint;  ///< Control point minus touch point at the last toggle.
    bool forceSnapControlPointBackToBoneOnInitialization = false;
    Ref<IKGuidePointSnapper> snapper;
    LayerMask impenetrableLayerMasks = LayerMask::none();
    float impenetrableRaycastLength = 0;
    Ref<ControlPointTransformation> controlPointTransformation;

    /// The rig's effector of `effectorType`; none while the rig is unset or gone.
    BodyEffector* effector() const { return ik ? &ik->effector(effectorType) : nullptr; }

    void makeEasy() override;
    float getGuidePointSpriteScaleForProgress(float progress) override;
    float getProgress() override;
    bool autocomplete(float duration) override;
    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    bool shouldForceUpdateSprite() override { return movingToBone; }
    bool takesTouchAt(float distance) const override {
        return touchDistanceToPointToMove <= 0 || distance <= touchDistanceToPointToMove;
    }
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 point) override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

    Vec3 getTargetPosition() const;
    std::shared_ptr<IKOrientationProgress> findBestOrientationProgress() const;
    void reset();
    void poseToAnimation();
    void refreshProgressOrientations();
    void setBoundaryRadius(float r) { boundaryRadius = r; }
    void setOriginalPosition(Vec3 v) { originalPosition = v; }
    void moveOriginalPosition(Vec3 by) { originalPosition = originalPosition + by; }
    void syncEffectorWithControlPoint();
    void syncControlPointWithEffector();
    /// Puts the control point on the bone at the end of the frame; the held point follows the bone its own way.
    virtual void syncControlPointWithBone();
    void cancelMovingToBone();
    bool isSyncingEffectorInUpdate() const;
    Vec3 rbSnapToBounds(Vec3 point);

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onUpdate() override;

    Routine doInitialize();
    Routine doFindProgressOrientations();
    Routine doReset();
    Routine doCheckLeash(Vec3 previous);
    Routine doSyncControlPointWithBone();
    Routine doSnapControlPointBackToBone(float duration);
    Transform& bone() const;

private:
    /// `p` with the axes the plane ignores taken from `originalPosition`.
    Vec3 keepIgnoredAxes(Vec3 p) const;
};

}  // namespace zel::game
