#pragma once
// Drags one limb of a physics ragdoll: a handle body under the point is jointed
// to the limb and follows the finger while held, obstacles stop it, and a leash
// keeps it near the limb's parent bone. A progress behaviour below the point
// says what solved means. The puppet variant lets a character driven by its
// animation go limp while dragged and pins it back once it lies on the ground.

#include "engine/math/layer_mask.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"
#include "game/guide/points/guide_point.hpp"

namespace zel {
class Animator;
class ConfigurableJoint;
class RagdollRig;
}  // namespace zel

namespace zel::game {

class ControlPointTransformation;
class RagdollGuidePointProgressProviderBehavior;

class RagdollGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<RagdollGuidePoint>& type);

    Ref<Rigidbody> rb;                                   ///< The handle: the first body below this point.
    Ref<ConfigurableJoint> joint;                        ///< On the handle; its connected body is the dragged limb.
    Vec3 originalPosition;                               ///< The handle's rest place, fixed by the snap.
    FlagsVector3 snapToOriginal;                         ///< Axes on which the rest place takes the limb's coordinate.
    FlagsVector3 maintainOriginalPositionWhenTouchDown;  ///< Axes held at the rest place while held.
    Vec3 maintainedOriginalPositionOffset;
    float touchDistanceToPointToMove = 0;  ///< Touch-down radius, world units; 0 or less takes any touch.
    LayerMask impenetrableLayerMasks = LayerMask::none();  ///< None becomes Obstacle and Water.
    Ref<RagdollGuidePointProgressProviderBehavior> progressBehavior;
    float impenetrableObstacleRaycastLength = 1.5f;  ///< World units.
    float massWhenTouchLifted = 0;                   ///< The handle's mass while let go; 0 or less leaves it.
    float originalMass = 0;
    bool maintainKinematic = false;          ///< The handle stays kinematic when let go.
    float delayBeforeSnappingToLimb = 0.5f;  ///< Seconds before the rest place is fixed and touches count.
    float maxDistanceFromBone = 0;           ///< Leash to the limb's parent bone, world units; 0 or less is off.
    Ref<Transform> distanceBone;
    Ref<ControlPointTransformation> controlPointTransformation;

    float getGuidePointSpriteScaleForProgress(float progress) override;
    float getProgress() override;
    bool autocomplete(float duration) override;
    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    void cancelTouch() override;
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 point) override;
    bool canAutocomplete() override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

    void snapControlPointToLimb() { start(doSnapControlPointToLimb()); }
    /// The dragged limb's body, when the joint still holds one.
    Rigidbody* limb() const;

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void updateMass();

private:
    Routine doSnapControlPointToLimb();
};

class PuppetGuidePoint : public RagdollGuidePoint {
public:
    static void describe(TypeBuilder<PuppetGuidePoint>& type);

    Ref<RagdollRig> ragdollRig;  ///< The nearest rig at or above the limb.
    Ref<Animator> animator;      ///< The first active animator below the rig's parent.
    Tween weightTween;           ///< The pin weight's return.
    Vec3 originalDeltaFromRootBoneToAnimator;
    Ref<Transform> hips;
    bool unpinned = false;                           ///< Let go of its animation.
    LayerMask groundLayerMasks = LayerMask::none();  ///< Set to Water on the first frame, whatever the template says.
    bool allowRestoreToPuppet = true;
    float heldPinWeight = 0;  ///< The rig's pin weight while held, 0..1.
    bool syncHips = true;     ///< The animated character follows the ragdoll's hips while not fully pinned.

    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    void setUnpinned(bool on);
    bool isCollidingWithGround();

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Routine doAfterToggle();
};

}  // namespace zel::game
