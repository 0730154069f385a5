#include "game/guide/points/move_to_touch_guide_point.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

namespace {

constexpr float kTapDistance = 0.5f;  // world units between touch-down and lift
constexpr float kArrivedDistance = 0.5f;
constexpr float kCoastShare = 0.95f;  // the remaining way kept per step after release
constexpr float kNoStep = 1e-5f;

bool isZero(Vec3 v) { return v == Vec3::zero(); }

}  // namespace

void SteeredGuidePoint::describe(TypeBuilder<SteeredGuidePoint>& type) {
    type.field("movementSpeed", &SteeredGuidePoint::movementSpeed)
        .field("startWorldTouchPosition", &SteeredGuidePoint::startWorldTouchPosition)
        .field("targetWorldTouchPosition", &SteeredGuidePoint::targetWorldTouchPosition)
        .field("moveOnTap", &SteeredGuidePoint::moveOnTap)
        .field("updateType", &SteeredGuidePoint::updateType)
        .operation("stopMoving", &SteeredGuidePoint::stopMoving)
        .operation("resumeTouchAfterDelay", &SteeredGuidePoint::resumeTouchAfterDelay);
}

void SteeredGuidePoint::handleTouchToggled(Vec3 p, bool down) {
    GuidePoint::handleTouchToggled(p, down);
    onTouchToggled();
    // Also when the base refused the touch-down of an autocompleted point.
    if (down) {
        startWorldTouchPosition = p;
        if (controlPoint) targetWorldTouchPosition = controlPoint->position();
    } else if (moveOnTap && Vec3::distance(startWorldTouchPosition, p) < kTapDistance) {
        // A tap answers to the point's rule as a drag does: it cannot send the point where a drag may not.
        targetWorldTouchPosition = snapTarget(targetWorldTouchPosition, p);
    }
}

void SteeredGuidePoint::handleTouchMoved(Vec3, Vec3 d) {
    // Pause and autocompletion do not hold these points; content relies on it.
    if (!isTouchDown) return;
    Vec3 previous = targetWorldTouchPosition;
    targetWorldTouchPosition = snapTarget(previous, targetWorldTouchPosition + d);
}

void SteeredGuidePoint::stopMoving() {
    cancelTouch();
    if (controlPoint) targetWorldTouchPosition = controlPoint->position();
}

Routine SteeredGuidePoint::doResumeTouch(float delay) {
    co_await seconds(delay);
    isTouchDown = touchPlane && touchPlane->isTouchDown();
    if (controlPoint) targetWorldTouchPosition = resumedTarget();
}

void SteeredGuidePoint::tick(float dt) {
    if (!controlPoint) return;
    Vec3 step = targetWorldTouchPosition - controlPoint->position();
    if (keepsPlaneAxes() && touchPlane) {
        if (touchPlane->ignoreAxisX) step.x = 0;
        if (touchPlane->ignoreAxisY) step.y = 0;
        if (touchPlane->ignoreAxisZ) step.z = 0;
    }
    if (step.length() < kNoStep || isZero(targetWorldTouchPosition)) return;
    float limit = movementSpeed * dt;
    if (step.length() > limit) step = step.normalized() * limit;
    Vec3 moved;
    if (controlPointRb && updateType == SteeringUpdateType::PhysicsUpdate) {
        moved = controlPointRb->position() + step;
        controlPointRb->movePosition(moved);
    } else {
        moved = controlPoint->position() + step;
        controlPoint->setPosition(moved);
    }
    if (isTouchDown) return;
    // Coasting: the way left shrinks every step, so the point slows and stops short of a far target.
    Vec3 rest = targetWorldTouchPosition - moved;
    targetWorldTouchPosition = rest.length() < kArrivedDistance ? Vec3::zero() : moved + rest * kCoastShare;
}

void SteeredGuidePoint::onUpdate() {
    if (updateType == SteeringUpdateType::Update) tick(Clock::deltaTime());
}

void SteeredGuidePoint::onAfterUpdate() {
    if (updateType == SteeringUpdateType::LateUpdate) tick(Clock::deltaTime());
}

void SteeredGuidePoint::onPhysicsStep() {
    if (updateType == SteeringUpdateType::PhysicsUpdate) tick(Clock::physicsStep());
}

void MoveToTouchGuidePoint::describe(TypeBuilder<MoveToTouchGuidePoint>& type) {
    type.field("snapper", &MoveToTouchGuidePoint::snapper);
}

void MoveToTouchGuidePoint::onTouchToggled() { snapper = getComponent<IKGuidePointSnapper>(); }

Vec3 MoveToTouchGuidePoint::snapTarget(Vec3 previous, Vec3 target) {
    if (!snapper) return target;
    Vec3 snapped = target;
    snapper->snapPosition(previous, target, snapped);
    return snapped;
}

Vec3 MoveToTouchGuidePoint::resumedTarget() const { return controlPoint->position(); }

// With no target the next delta would aim beside the world origin; start from the point instead.
Vec3 LeftRightRunnerGuidePoint::resumedTarget() const {
    return isZero(targetWorldTouchPosition) ? controlPoint->position() : targetWorldTouchPosition;
}

void LeftRightRunnerGuidePoint::describe(TypeBuilder<LeftRightRunnerGuidePoint>&) {}

}  // namespace zel::game
