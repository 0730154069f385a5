/*
 * Turns and scales objects from authored targets, either through a tween or by setting the
 * rotation directly. The marker-based types read their goal once, from the optional target or else
 * their own transform, when they are enabled or on their first frame. Facing a target goes through
 * one shared calculation, used both for the timed turn on enabling and for the optional per-frame
 * update. Only RotateTo hands its tween to the keeper base, which is what gives it a killTween
 * operation.
 */
#include "game/scripting/motion/turn_actions.hpp"

#include "engine/scene/transform.hpp"

namespace zel::game {

void RotateTo::describe(TypeBuilder<RotateTo>& type) {
    type.field("rotatedObject", &RotateTo::rotatedObject)
        .field("duration", &RotateTo::duration)
        .field("optionalTarget", &RotateTo::optionalTarget)
        .field("localSpace", &RotateTo::localSpace)
        .field("ease", &RotateTo::ease)
        .field("killTweenOnDisable", &RotateTo::killTweenOnDisable)
        .operation("killTween", &RotateTo::killTween);
}

void RotateTo::onEnable() {
    Quat goal = (optionalTarget ? *optionalTarget : transform()).rotation();
    Transform& turned = *rotatedObject;
    Tween turn = localSpace ? Tweens::localRotate(turned, goal, duration) : Tweens::rotate(turned, goal, duration);
    keepAlso(turn.ease(ease));
}

void RotateBy::describe(TypeBuilder<RotateBy>& type) {
    type.field("target", &RotateBy::target)
        .field("angleDelta", &RotateBy::angleDelta)
        .field("duration", &RotateBy::duration)
        .field("ease", &RotateBy::ease)
        .field("localSpace", &RotateBy::localSpace)
        .operation("rotate", &RotateBy::rotate);
}

void RotateBy::rotate() {
    Transform& turned = *target;
    Quat by = Quat::euler(angleDelta);
    Tween turn = localSpace ? Tweens::localRotate(turned, by, duration) : Tweens::rotate(turned, by, duration);
    // The relative flag makes the angles an amount to add instead of a goal. With angleDelta (0,
    // 90, 0), an upright object at yaw 30 ends at yaw 120, not 90.
    turn.relative().ease(ease);
}

void RotateToFaceTarget::describe(TypeBuilder<RotateToFaceTarget>& type) {
    type.field("targetToFace", &RotateToFaceTarget::targetToFace)
        .field("rotatedObject", &RotateToFaceTarget::rotatedObject)
        .field("duration", &RotateToFaceTarget::duration)
        .field("rotateConstantlyInUpdate", &RotateToFaceTarget::rotateConstantlyInUpdate)
        .field("offset", &RotateToFaceTarget::offset)
        .field("ignoreAxis", &RotateToFaceTarget::ignoreAxis);
}

Quat RotateToFaceTarget::facingRotation() {
    // The flagged axes are dropped here, unlike `FlagsVector3::strip`.
    Vec3 d = targetToFace->position() - rotatedObject->position();
    // Dropping an axis flattens the direction: with y ignored, a target 3 along x and 4 up gives
    // (3, 0, 0), so the object turns toward it without tilting.
    d = {ignoreAxis.x ? 0 : d.x, ignoreAxis.y ? 0 : d.y, ignoreAxis.z ? 0 : d.z};
    offsetQuaternion = Quat::euler(offset);
    // The offset is the right-hand factor, so it turns the object about its own axes after it
    // faces the target. This suits a model whose front is not its forward axis. The offset is
    // converted on every call, so changing it at run time takes effect at the next calculation.
    return Quat::lookRotation(d) * offsetQuaternion;
}

// The goal is fixed here; a target that moves during the turn is followed only through onUpdate,
// when rotateConstantlyInUpdate is set.
void RotateToFaceTarget::onEnable() { Tweens::rotate(*rotatedObject, facingRotation(), duration); }

void RotateToFaceTarget::onUpdate() {
    if (rotateConstantlyInUpdate) rotatedObject->setRotation(facingRotation());
}

void RotateRandomly::describe(TypeBuilder<RotateRandomly>& type) {
    type.field("rotatedObject", &RotateRandomly::rotatedObject)
        .field("minRotation", &RotateRandomly::minRotation)
        .field("maxRotation", &RotateRandomly::maxRotation);
}

void RotateRandomly::onEnable() {
    // The axes are drawn separately, and again each time the component is enabled. The result
    // replaces the world rotation and does not add to the previous one.
    Vec3 angles{RandomUtils::getRange(minRotation.x, maxRotation.x),
                RandomUtils::getRange(minRotation.y, maxRotation.y),
                RandomUtils::getRange(minRotation.z, maxRotation.z)};
    rotatedObject->setRotation(Quat::euler(angles));
}

void ScaleTo::describe(TypeBuilder<ScaleTo>& type) {
    type.field("scaledObject", &ScaleTo::scaledObject)
        .field("optionalTarget", &ScaleTo::optionalTarget)
        .field("duration", &ScaleTo::duration)
        .field("ease", &ScaleTo::ease)
        .field("from", &ScaleTo::from);
}

void ScaleTo::onFirstFrame() {
    Vec3 goal = (optionalTarget ? *optionalTarget : transform()).localScale();
    Tween scale = Tweens::scale(*scaledObject, goal, duration).ease(ease);
    // For an object at scale 1 and a marker at scale 0, the plain tween shrinks it from 1 to 0,
    // while from starts it at 0 and grows it back to 1.
    if (from) scale.from();
}

}  // namespace zel::game
