/*
 * Moves characters to a destination marker and makes characters react to movement caused by
 * something else. A mover starts its tweens when enabled, then a routine ends the walk shortly
 * before the move does; the `moving` flag links the two and gates the per-frame turning. The
 * watcher works the other way round: it compares positions between checks, derives a moving or
 * idle state and sets a trigger when that state changes.
 */
#include "game/scripting/animation/character_movement.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"

#include <algorithm>

namespace zel::game {

void CharacterMover::describe(TypeBuilder<CharacterMover>& type) {
    type.field("duration", &CharacterMover::duration).field("rotation", &CharacterMover::rotation);
}

void CharacterMover::onEnable() {
    // An empty name means no trigger, which is how a mover without an animator goes through the
    // same steps.
    if (std::string walk = walkTrigger(); !walk.empty()) setTrigger(walk);
    Transform& t = moved();
    // The destination is this object's own position, read once; moving the marker later does not
    // redirect the tween.
    Tweens::move(t, transform().position(), duration);
    if (rotation == RotationType::RotateAtStart) Tweens::rotate(t, transform().rotation(), 0.25f);
    if (rotation == RotationType::RotateForDuration) Tweens::rotate(t, transform().rotation(), duration);
    // Set before the routine starts, because doArrive is what clears it.
    moving = true;
    // A move of 0.25 s or less arrives in the next frame.
    start(doArrive(std::max(0.0f, duration - 0.25f)));
}

Routine CharacterMover::doArrive(float wait) {
    co_await seconds(wait);
    // Cleared before the final turn, so onUpdate stops steering and does not fight the rotation
    // tween.
    moving = false;
    if (std::string idle = idleTrigger(); !idle.empty()) setTrigger(idle);
    if (rotation == RotationType::RotateAtEnd || rotation == RotationType::RotateToMovementAndAtEnd)
        Tweens::rotate(moved(), transform().rotation(), 0.5f);
}

void CharacterMover::onUpdate() {
    if (!moving || rotation != RotationType::RotateToMovementAndAtEnd) return;
    Transform& t = moved();
    Vec3 toward = transform().position() - t.position();
    // A zero vector gives no direction to look in.
    if (toward.lengthSquared() == 0) return;
    // A quarter of the remaining turn is made per frame, so about 32% is left after four frames
    // (0.75 to the fourth power).
    t.setRotation(Quat::lerp(t.rotation(), Quat::lookRotation(toward), 0.25f));
}

void MoveAnimatorCharacterTo::describe(TypeBuilder<MoveAnimatorCharacterTo>& type) {
    type.field("animator", &MoveAnimatorCharacterTo::animator)
        .field("walk", &MoveAnimatorCharacterTo::walk)
        .field("idle", &MoveAnimatorCharacterTo::idle);
}

Transform& MoveAnimatorCharacterTo::moved() { return animator->transform(); }

void MoveAnimatorCharacterTo::setTrigger(const std::string& trigger) { animator->setTrigger(trigger); }

void MoveTransformCharacterTo::describe(TypeBuilder<MoveTransformCharacterTo>& type) {
    type.field("movedObject", &MoveTransformCharacterTo::movedObject);
}

void OrientAndAnimateAccordingToMovement::describe(TypeBuilder<OrientAndAnimateAccordingToMovement>& type) {
    type.field("updateType", &OrientAndAnimateAccordingToMovement::updateType)
        .field("animator", &OrientAndAnimateAccordingToMovement::animator)
        .field("movementAnimationTrigger", &OrientAndAnimateAccordingToMovement::movementAnimationTrigger)
        .field("idleAnimationTrigger", &OrientAndAnimateAccordingToMovement::idleAnimationTrigger)
        .field("didMoveDistanceThreshold", &OrientAndAnimateAccordingToMovement::didMoveDistanceThreshold)
        .field("rotate", &OrientAndAnimateAccordingToMovement::rotate)
        .field("rotationSmoothing", &OrientAndAnimateAccordingToMovement::rotationSmoothing)
        .field("optionalTransformToOrient", &OrientAndAnimateAccordingToMovement::optionalTransformToOrient)
        .operation("setIdleAnimationTrigger", &OrientAndAnimateAccordingToMovement::setIdleAnimationTrigger)
        .operation("setMovementAnimationTrigger", &OrientAndAnimateAccordingToMovement::setMovementAnimationTrigger)
        .operation("triggerAnimation", &OrientAndAnimateAccordingToMovement::triggerAnimation);
}

// The same transform is both measured and turned. An explicit one comes first, then the
// animator's, then this object's own.
Transform& OrientAndAnimateAccordingToMovement::watched() {
    if (optionalTransformToOrient) return *optionalTransformToOrient;
    if (animator) return animator->transform();
    return transform();
}

void OrientAndAnimateAccordingToMovement::onUpdate() {
    if (updateType == SmoothFollowUpdateType::Update) check();
}

void OrientAndAnimateAccordingToMovement::onPhysicsStep() {
    if (updateType == SmoothFollowUpdateType::PhysicsUpdate) check();
}

void OrientAndAnimateAccordingToMovement::check() {
    Transform& t = watched();
    Vec3 position = t.position();
    Vec3 delta = position - lastPosition;
    // Height is dropped, so a lift or a jump does not count as walking and the turn stays level.
    delta.y = 0;
    // lastPosition stays put below the threshold, so slow movement adds up: at 0.004 per check and
    // a threshold of 0.01, the third check (0.012) counts as movement.
    if (delta.length() > didMoveDistanceThreshold) {
        setMoving(true);
        lastPosition = position;
    } else if (!moving) {
        return;
    } else if (Clock::time() - movingChangeTimestamp > 0.25f) {
        // Rebasing here keeps leftover drift from counting toward the next start.
        lastPosition = position;
        setMoving(false);
    }
    // `delta` was taken before lastPosition moved, so it still holds the direction travelled.
    if (moving && rotate && delta.lengthSquared() > 0)
        t.setRotation(Quat::lerp(t.rotation(), Quat::lookRotation(delta), rotationSmoothing));
}

void OrientAndAnimateAccordingToMovement::setMoving(bool b) {
    // Renewed on each detected movement, even when already moving. Idle therefore needs more than
    // 0.25 s without movement, which keeps short pauses from flickering between triggers.
    if (b) movingChangeTimestamp = Clock::time();
    if (b == moving) return;
    moving = b;
    movingChangeTimestamp = Clock::time();
    triggerAnimation();
}

// It can also be called from outside to apply a trigger name just changed, since the setters do
// not touch the animator.
void OrientAndAnimateAccordingToMovement::triggerAnimation() {
    if (!animator) return;
    const std::string& trigger = moving ? movementAnimationTrigger : idleAnimationTrigger;
    if (!trigger.empty()) animator->setTrigger(trigger);
}

}  // namespace zel::game
