/*
 * Turns drags on a touch plane into the target of one IK effector and measures how near that limb
 * is to its solution. Two routines started on the first frame prepare it: one places the control
 * point and sets initialized, before which touches are ignored, and the other collects progress
 * entries. A drag moves the control point, syncEffectorWithControlPoint() passes it to the
 * effector, and a check at the end of the frame limits its distance from the bone. After a release
 * the control point can return to the bone, while progress, target and autocompletion draw on the
 * collected entries.
 */
#include "game/guide/ik/ik_guide_point.hpp"

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/progress/geometric_progress.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/ik/body_grounding.hpp"
#include "game/guide/ik/bone_glide.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel::game {

namespace {
constexpr float kDefaultTouchRadius = 4;
constexpr float kBodyMovementScaleLimit = 0.9f;
constexpr float kBodyMovementScale = 0.7f;
constexpr float kTouchUpSnapBackSeconds = 0.5f;
constexpr float kInitialSnapBackSeconds = 0.25f;
}  // namespace

void IKGuidePoint::describe(TypeBuilder<IKGuidePoint>& type) {
    type.field("ik", &IKGuidePoint::ik)
        .field("effectorType", &IKGuidePoint::effectorType)
        .field("positionWeight", &IKGuidePoint::positionWeight)
        .field("rotationWeight", &IKGuidePoint::rotationWeight)
        .field("positionOffset", &IKGuidePoint::positionOffset)
        .field("rotationOffset", &IKGuidePoint::rotationOffset)
        .field("effectorPositionOffset", &IKGuidePoint::effectorPositionOffset)
        .field("maxEffectorToBoneDistance", &IKGuidePoint::maxEffectorToBoneDistance)
        .field("originalPosition", &IKGuidePoint::originalPosition)
        .field("boundaryRadius", &IKGuidePoint::boundaryRadius)
        .field("snapEffectorOrientationToAnimation", &IKGuidePoint::snapEffectorOrientationToAnimation)
        .field("snapEffectorRotationToAnimation", &IKGuidePoint::snapEffectorRotationToAnimation)
        .field("syncEffectorWithControlPointOnUpdate", &IKGuidePoint::syncEffectorWithControlPointOnUpdate)
        .field("touchDistanceToPointToMove", &IKGuidePoint::touchDistanceToPointToMove)
        .field("progressEase", &IKGuidePoint::progressEase)
        .field("snapToSolutionOnAutocomplete", &IKGuidePoint::snapToSolutionOnAutocomplete)
        .field("ignoreOriginalPositionY", &IKGuidePoint::ignoreOriginalPositionY)
        .field("maxDistanceToTargetToPerformProgressEasing", &IKGuidePoint::maxDistanceToTargetToPerformProgressEasing)
        .field("movingToBone", &IKGuidePoint::movingToBone)
        .field("allowSnapControlPointBackToBoneOnTouchUp", &IKGuidePoint::allowSnapControlPointBackToBoneOnTouchUp)
        .field("allowSnapControlPointBackEvenWhenSyncUpdate",
               &IKGuidePoint::allowSnapControlPointBackEvenWhenSyncUpdate)
        .field("deltaTouchStartPositionToControlPoint", &IKGuidePoint::deltaTouchStartPositionToControlPoint)
        .field("forceSnapControlPointBackToBoneOnInitialization",
               &IKGuidePoint::forceSnapControlPointBackToBoneOnInitialization)
        .field("snapper", &IKGuidePoint::snapper)
        .field("impenetrableLayerMasks", &IKGuidePoint::impenetrableLayerMasks)
        .field("impenetrableRaycastLength", &IKGuidePoint::impenetrableRaycastLength)
        .field("controlPointTransformation", &IKGuidePoint::controlPointTransformation)
        .operation("reset", &IKGuidePoint::reset)
        .operation("poseToAnimation", &IKGuidePoint::poseToAnimation)
        .operation("refreshProgressOrientations", &IKGuidePoint::refreshProgressOrientations)
        .operation("setBoundaryRadius", &IKGuidePoint::setBoundaryRadius)
        .operation("setOriginalPosition", &IKGuidePoint::setOriginalPosition)
        .operation("moveOriginalPosition", &IKGuidePoint::moveOriginalPosition)
        .operation("syncEffectorWithControlPoint", &IKGuidePoint::syncEffectorWithControlPoint)
        .operation("syncControlPointWithEffector", &IKGuidePoint::syncControlPointWithEffector)
        .operation("syncControlPointWithBone", &IKGuidePoint::syncControlPointWithBone)
        .operation("cancelMovingToBone", &IKGuidePoint::cancelMovingToBone);
}

Transform& IKGuidePoint::bone() const {
    BodyEffector* e = effector();
    if (!e) throw std::runtime_error("IK guide point " + object().name() + " has no IK rig");
    // A bone set on the effector itself wins over the rig's own lookup. Callers use the reference
    // unchecked, so a lack of either ends in an exception.
    if (Transform* b = e->bone ? e->bone.get() : ik->boneOf(effectorType)) return *b;
    throw std::runtime_error("IK guide point " + object().name() + " has no bone for its effector");
}

Vec3 IKGuidePoint::keepIgnoredAxes(Vec3 p) const {
    // Positions worked out from the bone can leave the touch plane, so the axes the plane ignores
    // go back to originalPosition. With z ignored and an original z of 2, (1, 3, 5) becomes (1, 3,
    // 2).
    if (!touchPlane) return p;
    if (touchPlane->ignoreAxisX) p.x = originalPosition.x;
    if (touchPlane->ignoreAxisY) p.y = originalPosition.y;
    if (touchPlane->ignoreAxisZ) p.z = originalPosition.z;
    return p;
}

void IKGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    if (impenetrableLayerMasks == LayerMask::none())
        impenetrableLayerMasks = LayerMask::of({Layers::find("Obstacle"), Layers::find("Water")});
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Kept as designed: with no switches at all a radius of 0 also becomes 4.
    if (touchDistanceToPointToMove == 0 && (!flags || !flags->increaseTouchArea))
        touchDistanceToPointToMove = kDefaultTouchRadius;
    // A component on the same object replaces the reference set in the field; without one the
    // field keeps its value.
    if (auto* t = object().getComponent<ControlPointTransformation>()) controlPointTransformation = t;
    if (auto* s = object().getComponent<IKGuidePointSnapper>()) snapper = s;
    if (!ik) throw std::runtime_error("IK guide point " + object().name() + " has no IK rig");
    BodyGrounding::keep(*ik);
    start(doInitialize());
    start(doFindProgressOrientations());
    // A scale of 1 drops to 0.7, while 0.8 is left alone. The scale belongs to the plane, so other
    // points on that plane feel the change too.
    if (effectorType == BodyEffectorType::Body && touchPlane && touchPlane->movementScale >= kBodyMovementScaleLimit) {
        touchPlane->movementScale = kBodyMovementScale;
        logInfo("Lower movement scale for Body guide point");
    }
    // An ease other than Linear was chosen for this point and is not overwritten.
    if (flags && flags->easierGame && progressEase == Ease::Linear) makeEasyNowOrLater();
}

Routine IKGuidePoint::doInitialize() {
    // The waits put the reading of the bone at the end of a later frame, after the animation has
    // had time to pose the rig. The position found becomes the centre of the boundary.
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    // Must be set before the sync below, which returns at once while it is false.
    initialized = true;
    Transform& b = bone();
    Vec3 p;
    if (snapEffectorOrientationToAnimation) {
        p = b.position() + positionOffset;
        transform().setPosition(p);
        // Set after the object itself, so the control point ends at p even if it is a child that
        // the first move carried along.
        controlPoint->setPosition(p);
        if (snapEffectorRotationToAnimation) controlPoint->setRotation(b.rotation());
    } else {
        p = controlPoint->position();
    }
    originalPosition = p;
    effector()->pinToBone(positionWeight, rotationWeight);
    syncEffectorWithControlPoint();
    if (forceSnapControlPointBackToBoneOnInitialization) start(doSnapControlPointBackToBone(kInitialSnapBackSeconds));
}

Routine IKGuidePoint::doFindProgressOrientations() {
    // Waits longer than doInitialize(), so that when both are started together the point is
    // initialized before its entries are collected.
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    ProgressProvider* stepMeasure = allowGreenCircleHints ? IKCutScene::measureOfLevel(transform()) : nullptr;
    // The list then stays empty, and without another source of progress getProgress() returns 1.
    if (!stepMeasure) co_return;
    ProgressProvider& provider = *stepMeasure;
    // A measure of accumulated movement becomes the source of progress itself: getProgress() no
    // longer looks at the entries, and autocomplete() declines.
    if (auto* accumulated = dynamic_cast<AccumulatedMovementProgressProvider*>(&provider))
        progresProvider = accumulated;
    for (IKProgressProvider* measure : TransformExtensions::findAll<IKProgressProvider>(provider.transform(), 5)) {
        auto entry = measure->findOrientationProgress(effectorType);
        // A level can hold several rigs with the same effector types, so only entries whose marker
        // belongs to this point's rig are taken.
        if (entry && entry->orientation && ik && entry->orientation->ik.get() == ik.get())
            orientationProgresses.push_back(std::move(entry));
    }
}

Routine IKGuidePoint::doReset() {
    // While this is false, touches and effector syncs do nothing, which keeps the point still
    // during the reset. Unlike poseToAnimation(), a reset leaves originalPosition and the
    // effector's pinning as they were.
    initialized = false;
    autocompleted = false;
    co_await nextFrame();
    co_await nextFrame();
    orientationProgresses.clear();
    start(doFindProgressOrientations());
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    initialized = true;
}

void IKGuidePoint::reset() { start(doReset()); }
void IKGuidePoint::poseToAnimation() { start(doInitialize()); }
void IKGuidePoint::refreshProgressOrientations() { start(doFindProgressOrientations()); }

void IKGuidePoint::makeEasy() {
    GuidePoint::makeEasy();
    progressEase = Ease::InSine;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Easing starts within this distance of the target, so the larger value makes it set in
    // earlier.
    maxDistanceToTargetToPerformProgressEasing = flags && flags->easierStart ? 2.0f : 1.5f;
}

float IKGuidePoint::getGuidePointSpriteScaleForProgress(float progress) {
    if (progressBehaviorBehavior) return GuidePoint::getGuidePointSpriteScaleForProgress(progress);
    if (progress >= 0.25f || progresProvider) return 1;
    // Grows from 0.65 at progress 0 through 0.825 at 0.125 to 1 at 0.25, where it meets the
    // constant above without a jump.
    return 0.65f + progress * 4 * 0.35f;
}

float IKGuidePoint::getProgress() {
    if (progressBehaviorBehavior) return GuidePoint::getProgress();
    if (progresProvider) return progresProvider->getProgress();
    // Lower means nearer to the solution, so the smallest entry counts. The result stays 1 when
    // the list is empty or no entry is below 1.
    float best = 1;
    float bestDistance = 100;
    // Walks a copy, so the loop stays valid if measuring an entry leads to a change of the list.
    for (auto entries = orientationProgresses; auto& entry : entries) {
        float p = entry->getProgress();
        if (p < best) {
            best = p;
            bestDistance = entry->lastProgressDistanceToTarget;
        }
    }
    if (progressEase == Ease::Linear) return best;
    float m = maxDistanceToTargetToPerformProgressEasing;
    // With no distance set, the ease is applied to the progress value instead of the distance.
    if (m == 0) return evaluate(progressEase, best);
    // The minimum keeps easing from ever raising the value. With m = 2, a distance of 1 and
    // InSine, the eased value is about 0.29: a plain progress of 0.5 becomes 0.29, while 0.2 stays
    // 0.2.
    if (bestDistance < m) return std::min(evaluate(progressEase, bestDistance / m), best);
    return best;
}

std::shared_ptr<IKOrientationProgress> IKGuidePoint::findBestOrientationProgress() const {
    std::shared_ptr<IKOrientationProgress> found;
    float best = 1;
    for (auto entries = orientationProgresses; auto& entry : entries) {
        float p = entry->getProgress();
        // Unlike getProgress(), this accepts an entry at exactly 1, so a point far from its target
        // still has a best entry. On a tie the later entry wins.
        if (p <= best) {
            best = p;
            found = entry;
        }
    }
    return found;
}

Vec3 IKGuidePoint::getTargetPosition() const {
    auto best = findBestOrientationProgress();
    // Without an entry the result is the world origin, which a caller cannot tell apart from a
    // real target there.
    return best ? best->getTargetPosition() : Vec3::zero();
}

bool IKGuidePoint::autocomplete(float duration) {
    if (progressBehaviorBehavior) {
        if (allowAutocomplete && !autocompleted) GuidePoint::autocomplete(duration);
        // The result is false here even when the base class was asked to autocomplete.
        return false;
    }
    if (!allowAutocomplete || autocompleted || progresProvider || !initialized) return false;
    // Kept as designed: a point without entries is frozen by this, and says there is nothing to wait for.
    autocompleted = true;
    if (orientationProgresses.empty()) return false;
    triggerVibrationFeedbackForAutocompletion();
    auto best = findBestOrientationProgress();
    if (!best) return false;
    // The return value tells that an entry was found, not that the limb moves: it is true without
    // snapping as well.
    if (snapToSolutionOnAutocomplete) IKOrientationProgress::autocomplete(best, duration);
    return true;
}

void IKGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    if (!initialized) return;
    if (down) {
        // A radius of 0 or less switches this check off, so a touch at any distance may take the
        // point. That happens when increaseTouchArea is on and the field was left at 0.
        if (touchDistanceToPointToMove > 0 && getTouchDistanceToControlPoint() > touchDistanceToPointToMove) return;
        if (anotherPointIsNearer()) return;
        // A glide still running would keep drawing the control point to the bone under the finger.
        cancelMovingToBone();
    } else if (isTouchDown && allowSnapControlPointBackToBoneOnTouchUp &&
               (!isSyncingEffectorInUpdate() || allowSnapControlPointBackEvenWhenSyncUpdate) && !movingToBone) {
        // Set before the routine starts, because the glide itself begins only at the end of the
        // frame. Until then the flag keeps onUpdate() and a second release from moving the point
        // as well.
        movingToBone = true;
        start(doSnapControlPointBackToBone(kTouchUpSnapBackSeconds));
    }
    // Comes after the release branch, which needs isTouchDown as it was before this event.
    GuidePoint::handleTouchToggled(worldPoint, down);
    // Remembers where the point was gripped: with the control point at x = 2 and the finger at 1.5
    // the offset is 0.5, so a finger at 4 later holds the point at 4.5.
    deltaTouchStartPositionToControlPoint = controlPoint->position() - worldTouchPosition;
}

void IKGuidePoint::handleTouchMoved(Vec3 worldPoint, Vec3 delta) {
    if (!initialized) return;
    // Read before the base class handles the move, so that the snapper knows where the step began.
    Vec3 previous = controlPoint->position();
    GuidePoint::handleTouchMoved(worldPoint, delta);
    if (!isTouchDown || autocompleted || isTouchPaused) return;
    worldTouchPosition = worldPoint;
    syncEffectorWithControlPoint();
    start(doCheckLeash(previous));
}

Vec3 IKGuidePoint::snapToBounds(Vec3 point) {
    Vec3 q = touchPlane ? touchPlane->snapToPlane(point) : point;
    // A radius of 0 or less means no boundary; the point is only placed on the plane.
    if (boundaryRadius <= 0) return q;
    Vec3 d = q - originalPosition;
    if (touchPlane && touchPlane->ignoreAxisX) d.x = 0;
    if ((touchPlane && touchPlane->ignoreAxisY) || ignoreOriginalPositionY) d.y = 0;
    if (touchPlane && touchPlane->ignoreAxisZ) d.z = 0;
    // Ignored axes were zeroed above and use up none of the radius. With the centre at the origin
    // and a radius of 2, (3, 4, 0) is 5 away and comes back as (1.2, 1.6, 0).
    if (d.length() <= boundaryRadius) return q;
    Vec3 r = originalPosition + d.normalized() * boundaryRadius;
    // The height took no part in the distance, so the point's own y is restored; otherwise the
    // clamp would drop it to the centre's height.
    if (ignoreOriginalPositionY) r.y = q.y;
    return r;
}

Routine IKGuidePoint::doCheckLeash(Vec3 previous) {
    co_await endOfFrame();
    // The touch may have ended during the wait, and the control point is then no longer the
    // finger's to place.
    if (!isTouchDown) co_return;
    Vec3 bonePosition = bone().position();
    if (Vec3::distance(controlPoint->position(), bonePosition) > maxEffectorToBoneDistance) {
        // The direction comes from where the finger would hold the point, not from the point
        // already clamped, so the limb keeps turning towards the finger. With a limit of 1, the
        // bone at the origin and the held position at (3, 0, 0), the point lands on (1, 0, 0).
        Vec3 held = worldTouchPosition + deltaTouchStartPositionToControlPoint;
        Vec3 direction = (held - bonePosition).normalized();
        controlPoint->setPosition(keepIgnoredAxes(bonePosition + direction * maxEffectorToBoneDistance));
        syncEffectorWithControlPoint();
    } else if (snapper) {
        Vec3 snapped = controlPoint->position();
        // The snapper is asked only while the point is within reach of the bone, and its position
        // is used only when it returns true.
        if (snapper->snapPosition(previous, controlPoint->position(), snapped)) {
            controlPoint->setPosition(keepIgnoredAxes(snapped));
            syncEffectorWithControlPoint();
        }
    }
}

void IKGuidePoint::syncEffectorWithControlPoint() {
    if (!initialized) return;
    BodyEffector* e = effector();
    if (!e) throw std::runtime_error("IK guide point " + object().name() + " has no IK rig");
    Vec3 source = controlPoint->position();
    if (controlPointTransformation && controlPointTransformation->enabled()) {
        // Worked out anew on each sync, since its result is read on the next line. The control
        // point itself remains the untransformed position.
        controlPointTransformation->applyTransformation();
        source = controlPointTransformation->transformedControlPoint->position();
    }
    e->position = source + effectorPositionOffset;
    Quat rotation = controlPoint->rotation();
    if (rotationOffset.x != 0 || rotationOffset.y != 0 || rotationOffset.z != 0)
        rotation = rotation * Quat::euler(rotationOffset);
    e->rotation = rotation;
}

void IKGuidePoint::syncControlPointWithEffector() {
    if (!initialized) return;
    // Takes off the offset that the opposite sync adds: a control point at x = 1 with an offset of
    // 0.2 gives an effector at 1.2, and this brings back 1. A controlPointTransformation is not
    // undone.
    if (BodyEffector* e = effector()) controlPoint->setPosition(e->position - effectorPositionOffset);
}

void IKGuidePoint::syncControlPointWithBone() { start(doSyncControlPointWithBone()); }

Routine IKGuidePoint::doSyncControlPointWithBone() {
    // By the end of the frame the bone has its pose for this frame; read earlier, the control
    // point would trail behind it.
    co_await endOfFrame();
    controlPoint->setPosition(bone().position() - effectorPositionOffset);
}

void IKGuidePoint::cancelMovingToBone() {
    if (!movingToBone || !movingToBoneTween.alive()) return;
    movingToBoneTween.kill();
    movingToBone = false;
}

bool IKGuidePoint::isSyncingEffectorInUpdate() const {
    // True when the control point drives the effector continuously, by the field or through a
    // rigidbody. Resting syncs to the bone are then off, and a release glides back only with
    // allowSnapControlPointBackEvenWhenSyncUpdate.
    return syncEffectorWithControlPointOnUpdate || bool(controlPointRb);
}

Routine IKGuidePoint::doSnapControlPointBackToBone(float duration) {
    co_await endOfFrame();
    // The bone's position is read once, when the glide is set up. The effector is synced through
    // the first callback, and the second clears movingToBone so that resting syncs can resume.
    Vec3 end = bone().position();
    movingToBoneTween = glideBackToBone(
        *this, end, duration, [this] { syncEffectorWithControlPoint(); }, [this] { movingToBone = false; });
}

void IKGuidePoint::onUpdate() {
    // After autocompletion without a progress behaviour the effector leads and the control point
    // follows it; in the next branch the copy goes the other way.
    if (autocompleted && !progressBehaviorBehavior) {
        syncControlPointWithEffector();
    } else if ((autocompleted && progressBehaviorBehavior) ||
               (!autocompleted && syncEffectorWithControlPointOnUpdate)) {
        syncEffectorWithControlPoint();
    } else if (!isTouchDown && !movingToBone && allowSnapControlPointBackToBoneOnTouchUp &&
               !isSyncingEffectorInUpdate() && initialized) {
        // Repeated on each update at rest, so the control point stays on the animated limb and is
        // there for the next touch.
        syncControlPointWithBone();
    }
}

void IKGuidePoint::onPhysicsStep() {
    GuidePoint::onPhysicsStep();
    // A control point with a rigidbody is passed on here, in step with physics, and no longer once
    // the point is autocompleted.
    if (controlPointRb && !autocompleted) syncEffectorWithControlPoint();
}

Vec3 IKGuidePoint::rbSnapToBounds(Vec3 point) {
    Vec3 from = controlPoint->position();
    RaycastHit hit;
    // The ray has a fixed length rather than that of the move, so an obstacle beyond the wanted
    // point can stop it too.
    if (!Physics::raycast(from, point - from, hit, impenetrableRaycastLength, impenetrableLayerMasks)) return point;
    Vec3 level = point - from;
    level.y = 0;
    bool blocked = Physics::raycast(from, level, hit, impenetrableRaycastLength, impenetrableLayerMasks);
    // A blocked move is tried again at the present height: from (0, 1, 0) towards (2, 0, 1) the
    // point slides to (2, 1, 1) if the level ray is free, and stays where it is otherwise.
    return blocked ? from : Vec3(point.x, from.y, point.z);
}

}  // namespace zel::game
