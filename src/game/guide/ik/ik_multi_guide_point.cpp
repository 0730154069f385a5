/*
 * Drives several body effectors, or the rig's head target, from one draggable control point. Both
 * kinds of point wait a few frames, take their start position from the bones and then set
 * `initialized`, which the syncs and drag handling check before they act. During a drag of the
 * multi point, each effector is placed at the control point plus its offset, and a leash at the
 * end of the frame pulls the control point back toward the bones. Its progress and autocompletion
 * come from the pose entries collected after initialisation. The head point moves its target
 * directly and glides back to the head bone on release.
 */
#include "game/guide/ik/ik_multi_guide_point.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/guide/ik/body_grounding.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <stdexcept>

namespace zel::game {

namespace {
constexpr float kSnapBackSeconds = 0.5f;
}

void IKMultiGuidePoint::describe(TypeBuilder<IKMultiGuidePoint>& type) {
    type.field("ik", &IKMultiGuidePoint::ik)
        .field("effectorTypes", &IKMultiGuidePoint::effectorTypes)
        .field("offsets", &IKMultiGuidePoint::offsets)
        .field("positionWeight", &IKMultiGuidePoint::positionWeight)
        .field("rotationWeight", &IKMultiGuidePoint::rotationWeight)
        .field("setRotationWeight", &IKMultiGuidePoint::setRotationWeight)
        .field("maxEffectorToBoneDistance", &IKMultiGuidePoint::maxEffectorToBoneDistance)
        .field("snapToXAxis", &IKMultiGuidePoint::snapToXAxis)
        .field("snapToZAxis", &IKMultiGuidePoint::snapToZAxis)
        .field("ignoreAxisX", &IKMultiGuidePoint::ignoreAxisX)
        .field("ignoreAxisY", &IKMultiGuidePoint::ignoreAxisY)
        .field("ignoreAxisZ", &IKMultiGuidePoint::ignoreAxisZ)
        .field("originalPosition", &IKMultiGuidePoint::originalPosition)
        .field("boundaryRadius", &IKMultiGuidePoint::boundaryRadius)
        .field("snapEffectorOrientationToAnimation", &IKMultiGuidePoint::snapEffectorOrientationToAnimation)
        .field("progressEase", &IKMultiGuidePoint::progressEase)
        .operation("syncEffectorsWithControlPoint", &IKMultiGuidePoint::syncEffectorsWithControlPoint)
        .operation("syncControlPointWithEffector", &IKMultiGuidePoint::syncControlPointWithEffector);
}

BodyEffector* IKMultiGuidePoint::effector(size_t i) const {
    return ik && i < effectorTypes.size() ? &ik->effector(effectorTypes[i]) : nullptr;
}

// The bone set on the effector wins, and the rig's own bone for that type is the fallback. An
// index past `effectorTypes` ends in the same "no IK rig" error as a missing rig, because
// `effector` returns null for both.
Transform& IKMultiGuidePoint::boneOf(size_t i) const {
    BodyEffector* e = effector(i);
    if (!e) throw std::runtime_error("IK multi guide point " + object().name() + " has no IK rig");
    if (Transform* b = e->bone ? e->bone.get() : ik->boneOf(effectorTypes[i])) return *b;
    throw std::runtime_error("IK multi guide point " + object().name() + " has no bone for its effector");
}

// Only a touch down can be turned away in favour of a nearer point. A release always reaches the
// base class, so a drag can't be left hanging.
void IKMultiGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    if (down && anotherPointIsNearer()) return;
    GuidePoint::handleTouchToggled(worldPoint, down);
}

void IKMultiGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    if (!ik) throw std::runtime_error("IK multi guide point " + object().name() + " has no IK rig");
    if (effectorTypes.empty())
        throw std::runtime_error("IK multi guide point " + object().name() + " has no effectors");
    BodyGrounding::keep(*ik);
    // Both routines start together, but the search has two more end-of-frame waits than the
    // initialisation and so does its work later.
    start(doInitialize());
    start(doFindProgressOrientations());
}

Routine IKMultiGuidePoint::doInitialize() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    // Must be set before the sync at the end of this routine, which returns at once while it is
    // false.
    initialized = true;
    Vec3 sum;
    // The centre needs all bone positions, so offsets wait for a second pass. With two hands at x
    // = -1 and x = 3 the centre is 1, and the offsets are -2 and 2 if pinning leaves the positions
    // alone.
    for (size_t i = 0; i < effectorTypes.size(); ++i) {
        effector(i)->position = boneOf(i).position();
        sum = sum + effector(i)->position;
    }
    Vec3 centre = sum / float(effectorTypes.size());
    offsets.clear();
    for (size_t i = 0; i < effectorTypes.size(); ++i) {
        BodyEffector& e = *effector(i);
        // Here the field serves as a carrier: it is overwritten for each effector and ends up
        // holding the last one's weight.
        if (!setRotationWeight) rotationWeight = e.rotationWeight;
        e.pinToBone(positionWeight, rotationWeight);
        offsets.push_back(e.position - centre);
    }
    Vec3 p = controlPoint->position();
    // Without this switch the control point stays where it was placed, and that spot becomes the
    // centre of the boundary. With it, a centre of (2, 1, 3) and `snapToXAxis` give (0, 1, 3), and
    // the final sync then shifts the effectors by -2 in x unless `ignoreAxisX` is set. The control
    // point is set after the object, so it ends on `p` even if it is parented below it.
    if (snapEffectorOrientationToAnimation) {
        p = Vec3(snapToXAxis ? 0 : centre.x, centre.y, snapToZAxis ? 0 : centre.z);
        transform().setPosition(p);
        controlPoint->setPosition(p);
    }
    originalPosition = p;
    syncEffectorsWithControlPoint();
}

Routine IKMultiGuidePoint::doFindProgressOrientations() {
    co_await nextFrame();
    co_await nextFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    ProgressProvider* measure = allowGreenCircleHints ? IKCutScene::measureOfLevel(transform()) : nullptr;
    // With no measure the lists stay empty: progress then reads as 1 before easing, and
    // `autocomplete` returns false.
    if (!measure) co_return;
    auto measures = TransformExtensions::findAll<IKProgressProvider>(measure->transform(), 5);
    for (BodyEffectorType type : effectorTypes)
        for (IKProgressProvider* measure : measures) {
            // A list is added for each pair even when nothing matches, so two effectors and three
            // measures give six lists, some perhaps empty. Entries that belong to another rig are
            // left out.
            Entries& list = orientationProgresses.emplace_back();
            auto entry = measure->findOrientationProgress(type);
            if (entry && entry->orientation && entry->orientation->ik.get() == ik.get()) list.push_back(entry);
        }
}

void IKMultiGuidePoint::syncEffectorsWithControlPoint() {
    if (!initialized) return;
    for (size_t i = 0; i < offsets.size() && i < effectorTypes.size(); ++i) {
        Vec3 offset = offsets[i];
        Vec3 c = controlPoint->position();
        Vec3 current = effector(i)->position;
        // An ignored axis gets the offset that reproduces the effector's present value. With the
        // effector at y = 1.4 and the control point at y = 1, the offset becomes 0.4 and the sum
        // is 1.4 again.
        if (ignoreAxisX) offset.x = current.x - c.x;
        if (ignoreAxisY) offset.y = current.y - c.y;
        if (ignoreAxisZ) offset.z = current.z - c.z;
        syncEffectorWithControlPoint(i, offset);
        if (isTouchDown) snapEffectorToBone(i, offset);
    }
}

void IKMultiGuidePoint::syncEffectorWithControlPoint(size_t index, Vec3 offset) {
    if (BodyEffector* e = effector(index)) e->position = controlPoint->position() + offset;
}

// The reverse of the effector sync, using the leading effector alone. Axis switches play no part
// here.
void IKMultiGuidePoint::syncControlPointWithEffector() {
    if (!initialized || offsets.empty()) return;
    if (BodyEffector* e = effector(0)) controlPoint->setPosition(e->position - offsets[0]);
}

void IKMultiGuidePoint::snapEffectorToBone(size_t index, Vec3 offset) { start(doSnapEffectorToBone(index, offset)); }

Routine IKMultiGuidePoint::doSnapEffectorToBone(size_t index, Vec3 offset) {
    co_await endOfFrame();
    // The bone is read at the end of the frame, not when the leash was started. With the bone at x
    // = 5, an offset of 1 and a reach of 1, the anchor is 4, so a control point at 6 is brought
    // back to 5. The effectors follow at their next sync.
    Vec3 anchor = boneOf(index).position() - offset;
    Vec3 d = controlPoint->position() - anchor;
    if (d.length() > maxEffectorToBoneDistance)
        controlPoint->setPosition(anchor + d.normalized() * maxEffectorToBoneDistance);
}

void IKMultiGuidePoint::handleTouchMoved(Vec3 worldPoint, Vec3 delta) {
    GuidePoint::handleTouchMoved(worldPoint, delta);
    // This comes before the effector sync so that the effectors follow the corrected position.
    if (snapToXAxis || snapToZAxis) {
        Vec3 local = controlPoint->localPosition();
        // Both switches hold local z; content relies on it.
        controlPoint->setLocalPosition({local.x, local.y, 0});
    }
    if (!isTouchDown || !initialized || autocompleted) return;
    worldTouchPosition = worldPoint;
    syncEffectorsWithControlPoint();
}

Vec3 IKMultiGuidePoint::snapToBounds(Vec3 p) {
    // Zero or less means no boundary. With a radius of 2 around x = 0, a point at x = 5 comes back
    // as x = 2.
    if (boundaryRadius <= 0) return p;
    Vec3 d = p - originalPosition;
    return d.length() > boundaryRadius ? originalPosition + d.normalized() * boundaryRadius : p;
}

void IKMultiGuidePoint::onUpdate() {
    // After autocompletion the roles swap: the control point follows the first effector.
    if (autocompleted) {
        syncControlPointWithEffector();
        return;
    }
    // While touched, the leash is started by the effector sync instead, for every effector; at
    // rest only the first one holds the point.
    if (isTouchDown || !initialized || offsets.empty() || effectorTypes.empty()) return;
    // The idle leash leaves z alone; content relies on it.
    Vec3 offset = offsets[0];
    Vec3 c = controlPoint->position();
    Vec3 current = effector(0)->position;
    if (ignoreAxisX) offset.x = current.x - c.x;
    if (ignoreAxisY) offset.y = current.y - c.y;
    snapEffectorToBone(0, offset);
}

void IKMultiGuidePoint::onPhysicsStep() {
    GuidePoint::onPhysicsStep();
    if (!controlPointRb || autocompleted) return;
    // Clearing the velocity on each physics step keeps the body from coasting on; the sync then
    // carries the effectors to wherever the control point is now.
    controlPointRb->setVelocity(Vec3::zero());
    syncEffectorsWithControlPoint();
}

float IKMultiGuidePoint::getGuidePointSpriteScaleForProgress(float progress) {
    // Grows from 0.65 at no progress to full size at a quarter, without a jump: 0.1 gives 0.65 +
    // 0.14 = 0.79, and 0.25 gives 1.
    return progress >= 0.25f ? 1 : 0.65f + progress * 4 * 0.35f;
}

float IKMultiGuidePoint::getProgress() {
    // The least advanced entry decides: 0.8 and 0.3 give 0.3 before easing.
    float best = 1;
    for (auto lists = orientationProgresses; auto& list : lists)
        for (auto& entry : list) best = std::min(best, entry->getProgress());
    return progressEase == Ease::Linear ? best : evaluate(progressEase, best);
}

std::shared_ptr<IKOrientationProgress> IKMultiGuidePoint::findBestOrientationProgress(const Entries& entries) {
    std::shared_ptr<IKOrientationProgress> found;
    float best = 1;
    for (auto& entry : entries)
        if (float p = entry->getProgress(); p <= best) {
            best = p;
            found = entry;
        }
    return found;
}

bool IKMultiGuidePoint::autocomplete(float duration) {
    if (!allowAutocomplete || autocompleted) return false;
    // Set before the entries are looked at, so drags stop moving the effectors and further calls
    // return false even when there was nothing to complete.
    autocompleted = true;
    if (orientationProgresses.empty()) return false;
    bool any = false;
    for (auto lists = orientationProgresses; auto& list : lists)
        if (auto best = findBestOrientationProgress(list)) {
            IKOrientationProgress::autocomplete(best, duration);
            any = true;
        }
    return any;
}

void IKHeadPoint::describe(TypeBuilder<IKHeadPoint>& type) {
    type.field("ik", &IKHeadPoint::ik)
        .field("movingToBone", &IKHeadPoint::movingToBone)
        .field("allowSnapControlPointBackToBoneOnTouchUp", &IKHeadPoint::allowSnapControlPointBackToBoneOnTouchUp)
        .field("controlPointTransformation", &IKHeadPoint::controlPointTransformation)
        .field("originalPosition", &IKHeadPoint::originalPosition)
        .field("boundaryRadius", &IKHeadPoint::boundaryRadius)
        .operation("syncControlPointWithBone", &IKHeadPoint::syncControlPointWithBone);
}

Transform& IKHeadPoint::headBone() const {
    if (!ik) throw std::runtime_error("IK head point " + object().name() + " has no head effector");
    if (Transform* b = ik->headBone()) return *b;
    throw std::runtime_error("IK head point " + object().name() + " has no head bone");
}

void IKHeadPoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    // A transformation on this object replaces one assigned through the field; if there is none,
    // the assigned one stays.
    if (auto* t = object().getComponent<ControlPointTransformation>()) controlPointTransformation = t;
    if (!ik) throw std::runtime_error("IK head point " + object().name() + " has no head effector");
    start(doInitialize());
}

Routine IKHeadPoint::doInitialize() {
    for (int i = 0; i < 4; ++i) co_await nextFrame();
    co_await endOfFrame();
    initialized = true;
    Vec3 p = headBone().position();
    transform().setPosition(p);
    ik->transform().setPosition(p);
    controlPoint->setPosition(p);
    originalPosition = p;
    // Activated last, so the head target already sits on the bone when it switches on.
    ik->object().setActive(true);
}

void IKHeadPoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    if (down && anotherPointIsNearer()) return;
    // A touch down leaves a running snap-back alone; content relies on it.
    if (!down && isTouchDown && initialized && allowSnapControlPointBackToBoneOnTouchUp && !movingToBone) {
        // Raised before the routine starts, so `onUpdate` doesn't put the point on the bone at
        // once and a second release can't start another glide.
        movingToBone = true;
        start(doSnapBack());
    }
    GuidePoint::handleTouchToggled(worldPoint, down);
}

Routine IKHeadPoint::doSnapBack() {
    co_await endOfFrame();
    Sequence sequence = Tweens::sequence(*this);
    // The destination is fixed when the tween is built. Once the callback clears the flag, the
    // idle sync takes over and covers any movement of the bone meanwhile.
    sequence.append(Tweens::move(*controlPoint, headBone().position(), kSnapBackSeconds).ease(Ease::OutCubic));
    sequence.appendCallback(*this, [this] { movingToBone = false; });
    movingToBoneTween = sequence;
}

void IKHeadPoint::handleTouchMoved(Vec3 worldPoint, Vec3 delta) {
    GuidePoint::handleTouchMoved(worldPoint, delta);
    if (!isTouchDown || !initialized || autocompleted || !ik) return;
    if (controlPointTransformation) {
        // Must run before the read below, which takes the transformed point's position.
        controlPointTransformation->applyTransformation();
        ik->transform().setPosition(controlPointTransformation->transformedControlPoint->position());
    } else {
        ik->transform().setPosition(controlPoint->position());
    }
}

Vec3 IKHeadPoint::snapToBounds(Vec3 point) {
    Vec3 q = touchPlane ? touchPlane->snapToPlane(point) : point;
    if (boundaryRadius <= 0) return q;
    Vec3 d = q - originalPosition;
    // Ignored axes don't count toward the distance, and a clamped point takes them from
    // `originalPosition`. With `ignoreAxisY` and a radius of 1, a difference of (3, 4, 0) becomes
    // (3, 0, 0) and the result is `originalPosition` + (1, 0, 0).
    if (touchPlane && touchPlane->ignoreAxisX) d.x = 0;
    if (touchPlane && touchPlane->ignoreAxisY) d.y = 0;
    if (touchPlane && touchPlane->ignoreAxisZ) d.z = 0;
    return d.length() > boundaryRadius ? originalPosition + d.normalized() * boundaryRadius : q;
}

void IKHeadPoint::onUpdate() {
    // At rest the point is put back on the head bone frame by frame; with the snap-back switched
    // off it stays where the finger left it.
    if (!isTouchDown && !movingToBone && initialized && allowSnapControlPointBackToBoneOnTouchUp)
        syncControlPointWithBone();
}

void IKHeadPoint::syncControlPointWithBone() { start(doSyncControlPointWithBone()); }

Routine IKHeadPoint::doSyncControlPointWithBone() {
    co_await endOfFrame();
    controlPoint->setPosition(headBone().position());
    if (controlPointTransformation) controlPointTransformation->applyTransformation();
}

}  // namespace zel::game
