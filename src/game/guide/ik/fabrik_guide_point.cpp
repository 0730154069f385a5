/*
 * Drives the target of a FABRIK chain from a control point the player drags, and brings that point
 * back to the chain's tip when it is not held. The first frame takes the bones from the chain, and
 * a routine captures the rest positions some frames later; until then the target is not synced. A
 * touch move sets the target at once, and a leash check corrects it at the end of the frame.
 * `isTouchDown` and `movingToBone` settle whether the finger, the release glide or the idle sync
 * places the control point.
 */
#include "game/guide/ik/fabrik_guide_point.hpp"

#include "engine/core/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/ik/bone_glide.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {
constexpr float kDesignerTouchRadius = 4;
constexpr float kSnapBackSeconds = 0.5f;
}  // namespace

void FABRIKGuidePoint::describe(TypeBuilder<FABRIKGuidePoint>& type) {
    type.field("fabrik", &FABRIKGuidePoint::fabrik)
        .field("weight", &FABRIKGuidePoint::weight)
        .field("positionOffset", &FABRIKGuidePoint::positionOffset)
        .field("positionOffsetIsLocal", &FABRIKGuidePoint::positionOffsetIsLocal)
        .field("maxEffectorToBoneDistance", &FABRIKGuidePoint::maxEffectorToBoneDistance)
        .field("originalBasePosition", &FABRIKGuidePoint::originalBasePosition)
        .field("originalTipPosition", &FABRIKGuidePoint::originalTipPosition)
        .field("snapEffectorOrientationToAnimation", &FABRIKGuidePoint::snapEffectorOrientationToAnimation)
        .field("syncEffectorWithControlPointOnUpdate", &FABRIKGuidePoint::syncEffectorWithControlPointOnUpdate)
        .field("touchDistanceToPointToMove", &FABRIKGuidePoint::touchDistanceToPointToMove)
        .field("progressEase", &FABRIKGuidePoint::progressEase)
        .field("movingToBone", &FABRIKGuidePoint::movingToBone)
        .field("allowSnapControlPointBackToBoneOnTouchUp", &FABRIKGuidePoint::allowSnapControlPointBackToBoneOnTouchUp)
        .field("deltaTouchStartPositionToControlPoint", &FABRIKGuidePoint::deltaTouchStartPositionToControlPoint)
        .field("baseBone", &FABRIKGuidePoint::baseBone)
        .field("tipBone", &FABRIKGuidePoint::tipBone)
        .field("impenetrableLayerMasks", &FABRIKGuidePoint::impenetrableLayerMasks)
        .field("impenetrableObstacleRaycastLength", &FABRIKGuidePoint::impenetrableObstacleRaycastLength)
        .field("ueGlobalEffectorPositioning", &FABRIKGuidePoint::ueGlobalEffectorPositioning)
        .field("allowMakingEasy", &FABRIKGuidePoint::allowMakingEasy)
        .operation("syncEffectorWithControlPoint", &FABRIKGuidePoint::syncEffectorWithControlPoint)
        .operation("syncControlPointWithEffector", &FABRIKGuidePoint::syncControlPointWithEffector)
        .operation("setSyncEffectorWithControlPointOnUpdate",
                   &FABRIKGuidePoint::setSyncEffectorWithControlPointOnUpdate)
        .operation("setOriginalPosition", &FABRIKGuidePoint::setOriginalPosition)
        .operation("moveOriginalPosition", &FABRIKGuidePoint::moveOriginalPosition)
        .operation("poseToAnimation", &FABRIKGuidePoint::poseToAnimation)
        .operation("cancelMovingToBone", &FABRIKGuidePoint::cancelMovingToBone)
        .operation("syncControlPointWithBone", &FABRIKGuidePoint::syncControlPointWithBone);
}

Transform& FABRIKGuidePoint::tip() const {
    if (!tipBone) throw std::runtime_error("FABRIK guide point " + object().name() + " has no chain tip");
    return *tipBone;
}

void FABRIKGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    // Only an empty mask gets the default, so layers chosen by the designer stay.
    if (impenetrableLayerMasks == LayerMask::none())
        impenetrableLayerMasks = LayerMask::of({Layers::find("Obstacle"), Layers::find("Water")});
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Kept as designed: with no switches at all a radius of 4 also becomes 0.
    if (std::fabs(touchDistanceToPointToMove - kDesignerTouchRadius) < 1e-4f && (!flags || flags->increaseTouchArea))
        touchDistanceToPointToMove = 0;
    if (!fabrik || !fabrik->baseBone() || fabrik->bones.size() < 2)
        throw std::runtime_error("FABRIK guide point " + object().name() + " has no bone chain");
    // Whatever the designer put in `baseBone` and `tipBone` is overwritten with the chain's own
    // ends.
    baseBone = fabrik->baseBone();
    tipBone = fabrik->tipBone();
    start(doInitialize());
    // Only a Linear ease is made easy, so a point designed with another ease keeps it.
    if (flags && flags->easierGame && allowMakingEasy && progressEase == Ease::Linear) makeEasyNowOrLater();
}

// Waits two frames and then for the frame's end before reading the bones as rest positions. On a
// rerun through `poseToAnimation`, `initialized` is still true from the first run, so syncing goes
// on during the wait.
Routine FABRIKGuidePoint::doInitialize() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    initialized = true;
    Vec3 p = controlPoint->position();
    if (snapEffectorOrientationToAnimation) {
        // Taking the offset off here makes control point plus offset land exactly on the tip.
        p = tip().position() - getPositionOffset();
        transform().setPosition(p);
        controlPoint->setPosition(p);
    }
    // Without snapping, this is the control point's designed place and not the tip's.
    originalTipPosition = p;
    originalBasePosition = baseBone->position();
    fabrik->transform().setRotation(Quat::identity());
    fabrik->setWeight(weight);
    syncEffectorWithControlPoint();
}

void FABRIKGuidePoint::poseToAnimation() { start(doInitialize()); }

void FABRIKGuidePoint::makeEasy() {
    GuidePoint::makeEasy();
    progressEase = Ease::InSine;
}

float FABRIKGuidePoint::getGuidePointSpriteScaleForProgress(float progress) {
    // Grows from 0.65 at progress 0 to full size at a quarter: 0.125 gives 0.65 + 0.175 = 0.825.
    return progress >= 0.25f ? 1 : 0.65f + progress * 4 * 0.35f;
}

Vec3 FABRIKGuidePoint::getPositionOffset() const {
    return positionOffsetIsLocal ? transform().transformVector(positionOffset) : positionOffset;
}

void FABRIKGuidePoint::syncEffectorWithControlPoint() {
    if (!initialized) return;
    if (!fabrik || !baseBone) throw std::runtime_error("FABRIK guide point " + object().name() + " has no bone chain");
    Transform& solver = fabrik->transform();
    // The solver must sit on the base before the target is worked out, because
    // `inverseTransformPoint` measures from it. With an unrotated, unscaled solver, a rest base at
    // x 2, the base now at x 5 and a wanted x of 6 give a target at x 3.
    solver.setPosition(baseBone->position());
    if (ueGlobalEffectorPositioning) solver.setRotation(Quat::identity());
    Vec3 t = controlPoint->position() + getPositionOffset();
    // Measured from where the base stood at rest: the target lags by the base's displacement; content relies on it.
    fabrik->setTarget(ueGlobalEffectorPositioning ? t : originalBasePosition + solver.inverseTransformPoint(t));
}

// The reverse of the sync above: it takes the offset off the tip, and does so at once without
// snapping to the touch plane.
void FABRIKGuidePoint::syncControlPointWithEffector() {
    if (initialized) controlPoint->setPosition(tip().position() - getPositionOffset());
}

// A control point with a rigidbody counts too, although its sync runs in the physics step; for
// both kinds the return to the bone is switched off.
bool FABRIKGuidePoint::isSyncingEffectorInUpdate() const {
    return syncEffectorWithControlPointOnUpdate || bool(controlPointRb);
}

void FABRIKGuidePoint::cancelMovingToBone() {
    // The flag is cleared by hand along with the tween, since while it is set `onUpdate` will not
    // bring the point back to the tip.
    movingToBoneTween.kill();
    movingToBone = false;
}

Vec3 FABRIKGuidePoint::snapToBounds(Vec3 point) {
    Vec3 from = controlPoint->position();
    RaycastHit hit;
    Vec3 direction = (point - from).normalized();
    // The ray has a fixed length, whatever the size of the step: at 1.5, an obstacle 1 unit ahead
    // holds the point in place even for a step of 0.1.
    if (Physics::raycast(from, direction, hit, impenetrableObstacleRaycastLength, impenetrableLayerMasks)) return from;
    return point;
}

void FABRIKGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    if (down) {
        // A touch outside the radius returns before the base class hears of it, so a running glide
        // carries on.
        if (touchDistanceToPointToMove > 0 && getTouchDistanceToControlPoint() > touchDistanceToPointToMove) return;
        cancelMovingToBone();
    } else if (isTouchDown && initialized && allowSnapControlPointBackToBoneOnTouchUp && !isSyncingEffectorInUpdate() &&
               !movingToBone) {
        // Set before the routine starts, because the routine waits for the frame's end and
        // `onUpdate` must not begin its own sync meanwhile.
        movingToBone = true;
        start(doSnapControlPointBackToBone(kSnapBackSeconds));
    }
    // Called after the release test above, which needs `isTouchDown` as it was before this toggle.
    GuidePoint::handleTouchToggled(worldPoint, down);
    // Remembers where the point was gripped: a control point at x 5 touched at x 3 keeps 2, which
    // the leash check adds back to the finger's position.
    deltaTouchStartPositionToControlPoint = controlPoint->position() - worldTouchPosition;
}

void FABRIKGuidePoint::handleTouchMoved(Vec3 worldPoint, Vec3 delta) {
    GuidePoint::handleTouchMoved(worldPoint, delta);
    if (!isTouchDown || !initialized || autocompleted) return;
    worldTouchPosition = worldPoint;
    syncEffectorWithControlPoint();
    start(doCheckLeash());
}

Routine FABRIKGuidePoint::doCheckLeash() {
    // The tip is read at the end of the frame, once the chain has had its chance to bend towards
    // the new target.
    co_await endOfFrame();
    // The finger may have lifted during the wait, and the point then belongs to the glide.
    if (!isTouchDown) co_return;
    Vec3 tipPosition = tip().position();
    if (Vec3::distance(controlPoint->position(), tipPosition) <= maxEffectorToBoneDistance) co_return;
    Vec3 direction = (worldTouchPosition + deltaTouchStartPositionToControlPoint - tipPosition).normalized();
    // Puts the point on the leash's end, towards the finger: with the tip at x 0, a leash of 1 and
    // the finger's place at x 3, it goes to x 1.
    Vec3 p = tipPosition + direction * maxEffectorToBoneDistance;
    // Ignored axes are restored last, so the final point may lie nearer to or further from the tip
    // than the leash length.
    if (touchPlane && touchPlane->ignoreAxisX) p.x = originalTipPosition.x;
    if (touchPlane && touchPlane->ignoreAxisY) p.y = originalTipPosition.y;
    if (touchPlane && touchPlane->ignoreAxisZ) p.z = originalTipPosition.z;
    controlPoint->setPosition(p);
    // The target was set from the place before the leash, so it has to be set again.
    syncEffectorWithControlPoint();
}

Routine FABRIKGuidePoint::doSnapControlPointBackToBone(float duration) {
    co_await endOfFrame();
    // An autocompleted point stays "moving to bone"; content relies on it.
    if (autocompleted) co_return;
    Vec3 end = touchPlane ? touchPlane->snapToPlane(tip().position()) : tip().position();
    // On arrival the flag drops, and `onUpdate` takes over holding the point on the tip.
    movingToBoneTween = glideBackToBone(
        *this, end, duration, [this] { syncEffectorWithControlPoint(); }, [this] { movingToBone = false; });
}

void FABRIKGuidePoint::onUpdate() {
    if (!tipBone) return;  // a template without a chain, reported on the first frame
    // Control runs one way at a time: here the chain follows the point, while in the idle branch
    // below the point follows the chain.
    if (autocompleted || syncEffectorWithControlPointOnUpdate)
        syncEffectorWithControlPoint();
    else if (!isTouchDown && !movingToBone && allowSnapControlPointBackToBoneOnTouchUp &&
             !isSyncingEffectorInUpdate() && initialized)
        syncControlPointWithBone();
}

void FABRIKGuidePoint::syncControlPointWithBone() { start(doSyncControlPointWithBone()); }

Routine FABRIKGuidePoint::doSyncControlPointWithBone() {
    // Waits so that the point is placed on the tip's final position for the frame.
    co_await endOfFrame();
    controlPoint->setPosition(touchPlane ? touchPlane->snapToPlane(tip().position()) : tip().position());
}

void FABRIKGuidePoint::onPhysicsStep() {
    GuidePoint::onPhysicsStep();
    // A rigidbody moves the control point in physics steps, so the target is refreshed in each of
    // them.
    if (controlPointRb && !autocompleted && tipBone) syncEffectorWithControlPoint();
}

void FABRIKBoneInitializer::describe(TypeBuilder<FABRIKBoneInitializer>& type) {
    type.field("bones", &FABRIKBoneInitializer::bones);
}

}  // namespace zel::game
