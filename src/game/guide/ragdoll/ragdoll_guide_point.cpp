/*
 * Turns touches into motion of a handle body that is jointed to a ragdoll limb, and gives the
 * handle back to the simulation on release. A delayed routine started on the first frame fixes the
 * rest place and sets `initialized`; touch toggles and moves are dropped until then. Toggles
 * switch the handle between kinematic and simulated and choose its mass, while the physics step
 * holds the flagged axes during a touch and applies the leash after it. Progress questions go to
 * the progress behaviour when there is one. The puppet variant also drives the rig's pin weight: a
 * hold lowers it, and a ground hit after release tweens it back.
 */
#include "game/guide/ragdoll/ragdoll_guide_point.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/ragdoll/puppet_utils.hpp"
#include "game/guide/ragdoll/ragdoll_progress_behaviors.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <cmath>

namespace zel::game {

namespace {

constexpr float kDesignerTouchRadius = 4;
constexpr float kHoldAxisShare = 0.9f;  // share of the gap to the rest place closed per physics step
constexpr float kRepinSeconds = 1;

/// `v` with the flagged axes taken from `from`.
Vec3 withAxes(Vec3 v, const FlagsVector3& flags, Vec3 from) {
    // With only y flagged, `v` (1, 2, 3) and `from` (7, 8, 9) give (1, 8, 3).
    return {flags.x ? from.x : v.x, flags.y ? from.y : v.y, flags.z ? from.z : v.z};
}

}  // namespace

void RagdollGuidePoint::describe(TypeBuilder<RagdollGuidePoint>& type) {
    type.field("rb", &RagdollGuidePoint::rb)
        .field("joint", &RagdollGuidePoint::joint)
        .field("originalPosition", &RagdollGuidePoint::originalPosition)
        .field("snapToOriginal", &RagdollGuidePoint::snapToOriginal)
        .field("maintainOriginalPositionWhenTouchDown", &RagdollGuidePoint::maintainOriginalPositionWhenTouchDown)
        .field("maintainedOriginalPositionOffset", &RagdollGuidePoint::maintainedOriginalPositionOffset)
        .field("touchDistanceToPointToMove", &RagdollGuidePoint::touchDistanceToPointToMove)
        .field("impenetrableLayerMasks", &RagdollGuidePoint::impenetrableLayerMasks)
        .field("progressBehavior", &RagdollGuidePoint::progressBehavior)
        .field("impenetrableObstacleRaycastLength", &RagdollGuidePoint::impenetrableObstacleRaycastLength)
        .field("massWhenTouchLifted", &RagdollGuidePoint::massWhenTouchLifted)
        .field("originalMass", &RagdollGuidePoint::originalMass)
        .field("maintainKinematic", &RagdollGuidePoint::maintainKinematic)
        .field("delayBeforeSnappingToLimb", &RagdollGuidePoint::delayBeforeSnappingToLimb)
        .field("maxDistanceFromBone", &RagdollGuidePoint::maxDistanceFromBone)
        .field("distanceBone", &RagdollGuidePoint::distanceBone)
        .field("controlPointTransformation", &RagdollGuidePoint::controlPointTransformation)
        .operation("snapControlPointToLimb", &RagdollGuidePoint::snapControlPointToLimb);
}

Rigidbody* RagdollGuidePoint::limb() const { return joint ? joint->connectedBody.get() : nullptr; }

void RagdollGuidePoint::onFirstFrame() {
    // In place of the base's start: the snap routine decides when the point is ready.
    if (impenetrableLayerMasks == LayerMask::none())
        impenetrableLayerMasks = LayerMask::of({Layers::find("Obstacle"), Layers::find("Water")});
    // A component on this object wins over the one set in the field, which stays in use when there
    // is none.
    if (auto* t = object().getComponent<ControlPointTransformation>()) controlPointTransformation = t;
    lookUpReferences();
    rb = TransformUtils::find<Rigidbody>(&transform(), 2, true);
    joint = rb ? rb->object().getComponent<ConfigurableJoint>() : nullptr;
    // Read before updateMass, which may overwrite the body's mass with the lifted one; afterwards
    // the original could no longer be read back.
    if (rb) originalMass = rb->mass();
    updateMass();
    start(doSnapControlPointToLimb());
    progressBehavior = TransformUtils::find<RagdollGuidePointProgressProviderBehavior>(&transform(), 2, true);
    // The back link has to be set here: without it the behaviour refuses to autocomplete and
    // cannot mark the point.
    if (progressBehavior) progressBehavior->guidePoint = this;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Kept as designed: with no switches at all a radius of 4 also becomes 0.
    if (std::fabs(touchDistanceToPointToMove - kDesignerTouchRadius) < 1e-4f && (!flags || flags->increaseTouchArea))
        touchDistanceToPointToMove = 0;
}

Routine RagdollGuidePoint::doSnapControlPointToLimb() {
    co_await seconds(delayBeforeSnappingToLimb);
    if (!controlPoint) throw std::runtime_error("Ragdoll guide point " + object().name() + " has no control point");
    // Taken in world space before the point itself moves, because moving the point can carry the
    // control point along.
    originalPosition = controlPoint->position();
    // With only y flagged, the rest place keeps the control point's x and z and takes the limb's
    // height.
    if (Rigidbody* body = limb()) originalPosition = withAxes(originalPosition, snapToOriginal, body->position());
    transform().setPosition(originalPosition);
    controlPoint->setLocalPosition(Vec3::zero());
    controlPoint->object().setActive(true);
    if (Rigidbody* body = limb()) distanceBone = body->transform().parent();
    if (maintainKinematic && rb) rb->setKinematic(true);
    // Set last, once the rest place and the leash bone are known, because the touch handlers rely
    // on both. A repeated snap does not clear it, so touches keep counting during that second
    // delay.
    initialized = true;
}

// Chooses by `isTouchDown`, so callers run it after the base class has handled the touch.
void RagdollGuidePoint::updateMass() {
    if (massWhenTouchLifted > 0 && rb) rb->setMass(isTouchDown ? originalMass : massWhenTouchLifted);
}

void RagdollGuidePoint::handleTouchToggled(Vec3 p, bool down) {
    if (!initialized) return;
    // The radius filters touch-downs only, so a release gets through from wherever the finger is.
    // With a radius of 3, a touch 5 units away is dropped before the base class sees it. Without a
    // touch plane there is no distance to measure and the touch is taken.
    if (down && touchDistanceToPointToMove > 0 && touchPlane &&
        getTouchDistanceToControlPointRespectIgnoredAxis() > touchDistanceToPointToMove)
        return;
    GuidePoint::handleTouchToggled(p, down);
    // A solved point keeps the kinematic state and mass that its progress behaviour left.
    if (autocompleted) return;
    if (rb) rb->setKinematic(isTouchDown || maintainKinematic);
    updateMass();
}

void RagdollGuidePoint::handleTouchMoved(Vec3 p, Vec3 d) {
    if (!initialized) return;
    GuidePoint::handleTouchMoved(p, d);
    if (!isTouchDown || autocompleted) return;
    worldTouchPosition = p;
    if (controlPointTransformation) controlPointTransformation->applyTransformation();
}

// Returns where the control point may go for a wanted place `p`. The ray has a fixed length
// whatever the distance to `p`: with 1.5, an obstacle 1.4 units ahead stops even a move of 0.1,
// and the control point stays where it is. The length test before it avoids normalizing a zero
// vector.
Vec3 RagdollGuidePoint::snapToBounds(Vec3 p) {
    Vec3 origin = controlPoint->position();
    Vec3 toward = p - origin;
    RaycastHit hit;
    if (toward.length() > 1e-6f &&
        Physics::raycast(origin, toward.normalized(), hit, impenetrableObstacleRaycastLength, impenetrableLayerMasks))
        return origin;
    // With the leash off the place is returned as it came, and holding the flagged axes is left to
    // the physics step.
    if (maxDistanceFromBone <= 0 || !distanceBone) return p;
    Vec3 q = withAxes(p, maintainOriginalPositionWhenTouchDown, originalPosition + maintainedOriginalPositionOffset);
    // A bone 5 units from `q` under a leash of 2 is put 2 units from `q` on the same line.
    Vec3 bone = distanceBone->position();
    // The bone is moved, not the point; content relies on it.
    if (Vec3::distance(bone, q) > maxDistanceFromBone)
        distanceBone->setPosition(q - (q - bone).normalized() * maxDistanceFromBone);
    return q;
}

// Also called by progress behaviours while they complete the point. It may make the handle
// non-kinematic, so a caller that wants it kinematic must set that afterwards.
void RagdollGuidePoint::cancelTouch() {
    GuidePoint::cancelTouch();
    if (!maintainKinematic && rb) rb->setKinematic(false);
    updateMass();
}

void RagdollGuidePoint::onPhysicsStep() {
    if (isTouchDown) {
        if (!rb) return;
        Vec3 pos = rb->position();
        Vec3 goal =
            withAxes(pos, maintainOriginalPositionWhenTouchDown, originalPosition + maintainedOriginalPositionOffset);
        // The goal differs from the position on flagged axes only, so the others stay with the
        // finger. A gap of 1 unit shrinks to 0.1 after one step and 0.01 after two if nothing else
        // moves the body.
        if (goal != pos) rb->movePosition(pos + (goal - pos) * kHoldAxisShare);
        return;
    }
    // The leash after release. Here the control point gives way, not the bone as in snapToBounds:
    // at 3 units from the bone with a leash of 2, it is moved back to 2 units.
    if (maxDistanceFromBone <= 0 || !distanceBone || !controlPoint || !controlPointRb) return;
    Vec3 bone = distanceBone->position();
    Vec3 away = controlPoint->position() - bone;
    if (away.length() > maxDistanceFromBone)
        controlPointRb->movePosition(bone + away.normalized() * maxDistanceFromBone);
}

float RagdollGuidePoint::getGuidePointSpriteScaleForProgress(float progress) {
    return progressBehavior ? progressBehavior->getGuidePointSpriteScaleForProgress(progress)
                            : GuidePoint::getGuidePointSpriteScaleForProgress(progress);
}

float RagdollGuidePoint::getProgress() {
    return progressBehavior ? progressBehavior->getProgress() : GuidePoint::getProgress();
}

bool RagdollGuidePoint::canAutocomplete() {
    return progressBehavior ? progressBehavior->canAutocomplete() : GuidePoint::canAutocomplete();
}

bool RagdollGuidePoint::autocomplete(float duration) {
    // The behaviour marks the point autocompleted when it is done.
    if (progressBehavior) progressBehavior->autocomplete(duration);
    // False is returned with or without a behaviour, and the base class's autocomplete is not
    // called.
    return false;
}

void PuppetGuidePoint::describe(TypeBuilder<PuppetGuidePoint>& type) {
    type.field("ragdollRig", &PuppetGuidePoint::ragdollRig)
        .field("animator", &PuppetGuidePoint::animator)
        .field("originalDeltaFromRootBoneToAnimator", &PuppetGuidePoint::originalDeltaFromRootBoneToAnimator)
        .field("hips", &PuppetGuidePoint::hips)
        .field("unpinned", &PuppetGuidePoint::unpinned)
        .field("groundLayerMasks", &PuppetGuidePoint::groundLayerMasks)
        .field("allowRestoreToPuppet", &PuppetGuidePoint::allowRestoreToPuppet)
        .field("heldPinWeight", &PuppetGuidePoint::heldPinWeight)
        .field("syncHips", &PuppetGuidePoint::syncHips)
        .operation("setUnpinned", &PuppetGuidePoint::setUnpinned);
}

void PuppetGuidePoint::onFirstFrame() {
    // Must come first: it finds the joint through which limb() reaches the body, and the rig is
    // searched upwards from that body.
    RagdollGuidePoint::onFirstFrame();
    Rigidbody* body = limb();
    ragdollRig = body ? TransformUtils::findParent<RagdollRig>(&body->transform(), true) : nullptr;
    if (!ragdollRig) {
        Log::write(LogLevel::Error, "Ragdoll Rig expected but not found!", object().path());
    } else {
        hips = PuppetUtils::findLimbSceneObject(*ragdollRig, MuscleGroup::Hips);
        Transform* above = ragdollRig->transform().parent();
        animator = above ? TransformUtils::find<Animator>(above, 5, false) : nullptr;
        // The offset is measured once, in the pose of the first frame, and onUpdate adds it to the
        // hips' place to carry the animated character along.
        if (!animator)
            Log::write(LogLevel::Error, "Animator expected but not found!", object().path());
        else if (hips)
            originalDeltaFromRootBoneToAnimator = animator->transform().position() - hips->position();
    }
    groundLayerMasks = LayerMask::of({Layers::find("Water")});
}

void PuppetGuidePoint::handleTouchToggled(Vec3 p, bool down) {
    RagdollGuidePoint::handleTouchToggled(p, down);
    start(doAfterToggle());
}

Routine PuppetGuidePoint::doAfterToggle() {
    // The touch is read again after two frame ends, so a tap released by then does not unpin the
    // character.
    co_await endOfFrame();
    co_await endOfFrame();
    // Only a hold unpins here; the ground test pins the character back once it lies down.
    if (!isTouchDown || !ragdollRig) co_return;
    setUnpinned(true);
    // Comes after setUnpinned, which stops a running repin and zeroes the weight. If the character
    // was already unpinned, that call returns early and this line alone sets the weight.
    ragdollRig->pinWeight = heldPinWeight;
}

void PuppetGuidePoint::setUnpinned(bool on) {
    if (unpinned == on) return;
    unpinned = on;
    // The flag is cleared even when restoring is not allowed. That ends the ground test in
    // onUpdate, while the pin weight stays as it is.
    if (!on && !allowRestoreToPuppet) return;
    // A repin still under way would otherwise go on raising the weight against the new hold.
    weightTween.kill();
    RagdollRig* rig = ragdollRig.get();
    if (!rig) return;
    if (on) {
        rig->pinWeight = 0;
        return;
    }
    // The tween lives with the rig, whatever happens to this point.
    weightTween = Tweens::to(
        rig, [rig] { return rig->pinWeight; }, [rig](float w) { rig->pinWeight = w; }, 1.0f, kRepinSeconds);
}

bool PuppetGuidePoint::isCollidingWithGround() {
    if (!controlPoint) return false;
    RaycastHit hit;
    return Physics::raycast(controlPoint->position(), Vec3::down(), hit, impenetrableObstacleRaycastLength,
                            groundLayerMasks);
}

void PuppetGuidePoint::onUpdate() {
    if (!ragdollRig) return;
    // Position alone is copied, and only below full pin weight; at 1 the animator keeps its own
    // place.
    if (syncHips && animator && hips && ragdollRig->pinWeight < 1)
        animator->transform().setPosition(hips->position() + originalDeltaFromRootBoneToAnimator);
    // The first hit clears `unpinned`, so the repin tween is started once and not again on each
    // following frame.
    if (unpinned && !isTouchDown && isCollidingWithGround()) setUnpinned(false);
}

}  // namespace zel::game
