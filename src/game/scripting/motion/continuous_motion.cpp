/*
 * Moves or turns things by a small step per update, scaled by the frame time, except the circling
 * angle, which advances per frame by the time scale. The scripts write to a Transform, apart from
 * RotateYawConstantly, which finds a FramingCamera on its first frame and then adds to its Yaw.
 * The circling script keeps its angle as state: onEnable reads it from the target's position,
 * onUpdate advances it, and moveToAngle writes it from a tween.
 */
#include "game/scripting/motion/continuous_motion.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/math/scalar.hpp"
#include "engine/path/path_component.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <cmath>
#include <stdexcept>

namespace zel::game {

void MoveConstantly::describe(TypeBuilder<MoveConstantly>& type) {
    type.field("target", &MoveConstantly::target)
        .field("moveDelta", &MoveConstantly::moveDelta)
        .field("multiplier", &MoveConstantly::multiplier)
        .field("localSpace", &MoveConstantly::localSpace)
        .operation("setMultiplier", &MoveConstantly::setMultiplier);
}

void MoveConstantly::onUpdate() {
    Transform& t = *target;
    // A local delta is turned into world space first, so one world translate serves both cases.
    // With (0, 0, 3) and multiplier 2, an unturned, unscaled target moves 0.12 along z in 0.02 s.
    Vec3 delta = localSpace ? t.transformVector(moveDelta) : moveDelta;
    t.translate(delta * (multiplier * Clock::deltaTime()), Space::World);
}

void MoveConstantlyAroundCircle::describe(TypeBuilder<MoveConstantlyAroundCircle>& type) {
    type.field("targetToSnap", &MoveConstantlyAroundCircle::targetToSnap)
        .field("radius", &MoveConstantlyAroundCircle::radius)
        .field("rotateToMovement", &MoveConstantlyAroundCircle::rotateToMovement)
        .field("smooth", &MoveConstantlyAroundCircle::smooth)
        .field("maxDistanceMovedPerSecond", &MoveConstantlyAroundCircle::maxDistanceMovedPerSecond)
        .field("movementDelta", &MoveConstantlyAroundCircle::movementDelta)
        .field("localSpace", &MoveConstantlyAroundCircle::localSpace)
        .operation("stop", &MoveConstantlyAroundCircle::stop)
        .operation("moveToAngle", &MoveConstantlyAroundCircle::moveToAngle);
}

Vec3 MoveConstantlyAroundCircle::circleOffset(float angle) const {
    // Angle 0 points along +z and a quarter turn along +x, matching the atan2 in onEnable; change
    // the two together.
    Vec3 offset{std::sin(angle) * radius, 0, std::cos(angle) * radius};
    return localSpace ? transform().transformVector(offset) : offset;
}

void MoveConstantlyAroundCircle::onEnable() {
    Vec3 d = targetToSnap->position() - transform().position();
    currentAngleRadians = std::atan2(d.x, d.z);
}

void MoveConstantlyAroundCircle::onUpdate() {
    if (movementDelta == 0) return;
    // The angular step is worked out when movementDelta changes: 1 unit of arc at radius 2 is 0.5
    // radians a frame.
    if (!math::approximately(movementDelta, currentMoveDelta)) {
        currentMoveDelta = movementDelta;
        // A circle of no size has no angle per arc length: the angle then stands still.
        angleDeltaRadians = radius > 0 ? movementDelta / (radius * 2 * math::kPi) * 2 * math::kPi : 0;
    }
    currentAngleRadians += angleDeltaRadians * Clock::timeScale();
    if (currentAngleRadians > 2 * math::kPi) currentAngleRadians -= 2 * math::kPi;
    if (currentAngleRadians < 0) currentAngleRadians += 2 * math::kPi;

    Transform& t = *targetToSnap;
    // Measured from where the target now stands, so drift is corrected, height included. Smoothing
    // then caps the travel: at 1 unit a second, a 0.02 s frame moves at most 0.02 units.
    Vec3 step = circleOffset(currentAngleRadians) - (t.position() - transform().position());
    if (smooth) step = Vec3::clampMagnitude(step, maxDistanceMovedPerSecond * Clock::deltaTime());
    t.translate(step, Space::World);
    // A zero step has no direction to face, so the old heading stays.
    if (rotateToMovement && step != Vec3()) t.setForward(step);
}

// Runs between the plain angle values, not the shorter way round: from 350 to 10 degrees it turns
// back through 340.
void MoveConstantlyAroundCircle::moveToAngle(float degrees) {
    Ref<MoveConstantlyAroundCircle> self(this);
    Tweens::value(this, currentAngleRadians, degrees * math::kDegToRad, 2, [self](float angle) {
        // Either the component or its target may be gone before the tween ends.
        if (!self || !self->targetToSnap) return;
        self->currentAngleRadians = angle;
        Transform& t = *self->targetToSnap;
        Vec3 point = self->transform().position() + self->circleOffset(angle);
        t.setPosition({point.x, t.position().y, point.z});
    }).ease(Ease::OutSine);
}

void MoveHandAround::describe(TypeBuilder<MoveHandAround>& type) {
    type.field("image", &MoveHandAround::image)
        .field("end", &MoveHandAround::end)
        .field("pathComponent", &MoveHandAround::pathComponent)
        .field("speed", &MoveHandAround::speed)
        .field("dstTravelled", &MoveHandAround::dstTravelled);
}

void MoveHandAround::onUpdate() {
    // The distance adds up without wrapping here; end is passed along to settle what lies past the
    // path's length.
    dstTravelled += speed * Clock::deltaTime();
    transform().setPosition(pathComponent->path().getPointAtDistance(dstTravelled, end));
}

void RotateConstantly::describe(TypeBuilder<RotateConstantly>& type) {
    type.field("target", &RotateConstantly::target)
        .field("angleDelta", &RotateConstantly::angleDelta)
        .field("localSpace", &RotateConstantly::localSpace)
        .field("multiplier", &RotateConstantly::multiplier)
        .operation("setMultiplier", &RotateConstantly::setMultiplier);
}

void RotateConstantly::onUpdate() {
    Transform& t = *target;
    // Multiplied on the right below, which makes the turn about the target's own axes. An
    // angleDelta of (0, 90, 0) gives 1.8 degrees in 0.02 s.
    Quat turn = Quat::euler(angleDelta * (multiplier * Clock::deltaTime()));
    localSpace ? t.setLocalRotation(t.localRotation() * turn) : t.setRotation(t.rotation() * turn);
}

void RotateYawConstantly::describe(TypeBuilder<RotateYawConstantly>& type) {
    type.field("speed", &RotateYawConstantly::speed).field("optionalCamera", &RotateYawConstantly::optionalCamera);
}

// Looked up once, so changing optionalCamera later has no effect.
void RotateYawConstantly::onFirstFrame() {
    Camera* camera = optionalCamera ? optionalCamera.get() : Camera::main();
    if (!camera) throw std::runtime_error("no camera to swing");
    framingCamera = camera->getComponent<FramingCamera>();
}

void RotateYawConstantly::onUpdate() { framingCamera->Yaw += speed * Clock::deltaTime(); }

void Rotator::describe(TypeBuilder<Rotator>& type) { type.field("speed", &Rotator::speed); }

void Rotator::onUpdate() { transform().rotate(Vec3::up() * (speed * Clock::deltaTime())); }

void RotatingItem::describe(TypeBuilder<RotatingItem>& type) {
    type.field("rotationNormal", &RotatingItem::rotationNormal);
}

void RotatingItem::onFirstFrame() {
    if (rotationNormal == Vec3()) rotationNormal = Vec3::up();
}

// The vector's length sets the speed too: (0, 2, 0) turns 100 degrees a second.
void RotatingItem::onUpdate() { transform().rotate(rotationNormal * (50 * Clock::deltaTime())); }

}  // namespace zel::game
