/*
 * Moves objects by looking up points on sampled paths, and drives a hinge motor from its object's
 * tilt. The three movers that take a path component copy its path in `onEnable` through
 * `takePath`, so they follow that copy until they are enabled again. The ride builds its own loop
 * on the first frame instead. An empty path switches the later steps off, which is why the
 * per-frame and physics methods test it first. Frame-driven movers share `limitedStep` to cap
 * their speed, while the ride and the hinge work in the physics step.
 */
#include "game/variants/paths/path_movers.hpp"

#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/physics/joint.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <cmath>

namespace zel::game {
namespace {

/// The path of `component`, or none (logged) when there is no path or it has no length to travel.
std::optional<VertexPath> takePath(const Component& owner, const Ref<PathComponent>& component) {
    // Callers assign the result straight to their path, so a failure here also drops a path kept
    // from an earlier enable.
    if (!component) {
        logWarning("{}: no path to follow", owner.object().path());
        return std::nullopt;
    }
    const VertexPath& path = component->path();
    if (path.length() <= 0) {
        logWarning("{}: the path has no length to follow", owner.object().path());
        return std::nullopt;
    }
    return path;
}

/// `step`, no longer than `maxPerSecond` of this frame when `smooth`.
Vec3 limitedStep(Vec3 step, bool smooth, float maxPerSecond) {
    // With a limit of 1 and a frame of 0.02 s, a step of 0.5 is cut to 0.02, while a step of 0.01
    // passes whole, so the target lands on its aim without overshooting.
    float most = maxPerSecond * Clock::deltaTime();
    if (smooth && step.length() > most) return step.normalized() * most;
    return step;
}

}  // namespace

void MoveAlongPath::describe(TypeBuilder<MoveAlongPath>& type) {
    type.field("target", &MoveAlongPath::target)
        .field("pathComponent", &MoveAlongPath::pathComponent)
        .field("targetDistanceProgress", &MoveAlongPath::targetDistanceProgress)
        .field("duration", &MoveAlongPath::duration)
        .field("ease", &MoveAlongPath::ease)
        .runTimeField("progress", &MoveAlongPath::progress)
        .operation("setPathValue", &MoveAlongPath::setPathValue);
}

void MoveAlongPath::onEnable() {
    path = takePath(*this, pathComponent);
    if (!path) return;
    // Reset before the tween is made, because the tween's getter reads this field.
    progress = 0;
    // The tween belongs to the world, not to this component: disabling it lets a running move finish.
    Ref<MoveAlongPath> self(this);
    // Both callbacks hold a reference that they test on each call, not a bare `this`. If the
    // component is gone, the getter gives 0 and the setter does nothing.
    Tweens::to(
        nullptr, [self] { return self ? self->progress : 0.0f; },
        [self](float v) {
            if (self) self->setPathValue(v);
        },
        targetDistanceProgress, duration)
        .ease(ease);
}

void MoveAlongPath::setPathValue(float v) {
    // The share is recorded even when there is no path or target to move.
    progress = v;
    if (!path || !target) return;
    // A share becomes a distance here: 0.25 of a path 40 long is the point at 10.
    target->setPosition(path->getPointAtDistance(path->length() * v, EndOfPath::Stop));
}

void MoveConstantlyAlongPath::describe(TypeBuilder<MoveConstantlyAlongPath>& type) {
    type.field("targetToSnap", &MoveConstantlyAlongPath::targetToSnap)
        .field("pathComponent", &MoveConstantlyAlongPath::pathComponent)
        .field("smooth", &MoveConstantlyAlongPath::smooth)
        .field("maxDistanceMovedPerSecond", &MoveConstantlyAlongPath::maxDistanceMovedPerSecond)
        .field("movementDelta", &MoveConstantlyAlongPath::movementDelta)
        .runTimeField("distance", &MoveConstantlyAlongPath::distance);
}

// The distance is not reset, so a mover that is enabled again carries on from where it had got to.
void MoveConstantlyAlongPath::onEnable() { path = takePath(*this, pathComponent); }

void MoveConstantlyAlongPath::onUpdate() {
    if (!path || !targetToSnap) return;
    // The distance may grow past the path's length, since the loop mode in the lookup wraps it. A
    // time scale of 0 holds it still.
    distance += movementDelta * Clock::timeScale();  // per frame, by design of the levels that use it
    Vec3 aim = path->getPointAtDistance(distance, EndOfPath::Loop);
    // The step is measured from where the target really is, so anything that pushed it away is
    // corrected too. A target that lags behind heads straight for the aim and may leave the curve
    // on the way.
    Vec3 step = limitedStep(aim - targetToSnap->position(), smooth, maxDistanceMovedPerSecond);
    targetToSnap->translate(step, Space::World);
}

void RollercoasterPath::describe(TypeBuilder<RollercoasterPath>& type) {
    type.field("movedObject", &RollercoasterPath::movedObject)
        .field("speed", &RollercoasterPath::speed)
        .runTimeField("distance", &RollercoasterPath::distance)
        .runTimeField("totalDistance", &RollercoasterPath::totalDistance)
        .field("rotationOffset", &RollercoasterPath::rotationOffset)
        .field("yawOffset", &RollercoasterPath::yawOffset)
        .field("speedCurve", &RollercoasterPath::speedCurve)
        .field("updateCameraYawBasedOnPath", &RollercoasterPath::updateCameraYawBasedOnPath)
        .operation("updateMovedObject", &RollercoasterPath::updateMovedObject)
        .operation("setUpdateCameraYawBasedOnPath", &RollercoasterPath::setUpdateCameraYawBasedOnPath);
}

void RollercoasterPath::onFirstFrame() {
    Transform& self = transform();
    std::vector<Vec3> world;
    for (size_t i = 0; i < self.childCount(); ++i) world.push_back(self.child(i).position());
    if (world.size() < 2) {
        logWarning("{}: a ride needs at least two children to run through", object().path());
        return;
    }
    // The loop runs through the children's world positions but is sampled in this object's space, and the
    // segments offered through their local positions add nothing to a closed loop: a ride runs through its
    // children where they stand only while its object sits at the origin, unrotated.
    BezierPath bezier(world, true, PathSpace::XYZ);
    for (size_t i = 0; i < self.childCount(); ++i) bezier.addSegmentToEnd(self.child(i).localPosition());
    bezier.setClosed(true);
    VertexPath sampled(bezier, Ref<Transform>(&self), 0.3f, 0);
    // Returning here leaves `path` empty, and both the physics step and `updateMovedObject` then
    // do nothing.
    if (sampled.length() <= 0) {
        logWarning("{}: the ride's loop has no length", object().path());
        return;
    }
    path = std::move(sampled);
    // Read from `path`, because `sampled` has just been moved from.
    totalDistance = path->length();
    // Puts the object on the loop at once, before a physics step has advanced the distance.
    updateMovedObject();
}

void RollercoasterPath::onPhysicsStep() {
    if (!path || totalDistance <= 0) return;
    // The share of the current lap: at distance 120 on a loop of 50 the remainder is 20, so the
    // curve is read at 0.4.
    float lap = std::fmod(distance, totalDistance) / totalDistance;
    // The curve scales the speed at the current lap share. Where it evaluates to 0 the ride stands
    // still, and it stays there until something else changes the distance, speed or curve.
    distance += speed * Clock::physicsStep() * speedCurve.evaluate(lap);
    updateMovedObject();
}

void RollercoasterPath::updateMovedObject() {
    if (!path || !movedObject) return;
    movedObject->setPosition(path->getPointAtDistance(distance, EndOfPath::Loop));
    // The offset is multiplied on the right, so it turns the object within the path's own frame at
    // that point, not about the world axes.
    movedObject->setRotation(path->getRotationAtDistance(distance, EndOfPath::Loop) * Quat::euler(rotationOffset));
    if (!updateCameraYawBasedOnPath) return;
    // Read after the rotation is set, so the camera's yaw includes the effect of `rotationOffset`
    // as well as `yawOffset`.
    if (FramingCamera* camera = FramingCamera::onMainCamera()) camera->Yaw = movedObject->eulerAngles().y + yawOffset;
}

void SnapToClosestPathPoint::describe(TypeBuilder<SnapToClosestPathPoint>& type) {
    type.field("targetToSnap", &SnapToClosestPathPoint::targetToSnap)
        .field("pathComponent", &SnapToClosestPathPoint::pathComponent)
        .field("smooth", &SnapToClosestPathPoint::smooth)
        .field("maxDistanceMovedPerSecond", &SnapToClosestPathPoint::maxDistanceMovedPerSecond)
        .field("snapImmediatelyWhenEnabled", &SnapToClosestPathPoint::snapImmediatelyWhenEnabled);
}

void SnapToClosestPathPoint::onEnable() {
    path = takePath(*this, pathComponent);
    // Without the immediate snap the target is left where it is, and `onUpdate` brings it in at
    // the permitted speed.
    if (path && targetToSnap && snapImmediatelyWhenEnabled)
        targetToSnap->setPosition(path->getClosestPointOnPath(targetToSnap->position()));
}

void SnapToClosestPathPoint::onUpdate() {
    if (!path || !targetToSnap) return;
    Vec3 here = targetToSnap->position();
    // The closest point is found afresh from the current position each frame. No progress along
    // the path is stored, so the target can be moved along it by other means and is merely drawn
    // back toward it.
    Vec3 step = limitedStep(path->getClosestPointOnPath(here) - here, smooth, maxDistanceMovedPerSecond);
    targetToSnap->setPosition(here + step);
}

void BalanceHingeJoint::describe(TypeBuilder<BalanceHingeJoint>& type) {
    type.field("joint", &BalanceHingeJoint::joint)
        .runTimeField("targetVelocityMagnitude", &BalanceHingeJoint::targetVelocityMagnitude);
}

namespace {
/// `a` in (-180, 180].
float normalised(float a) {
    // `fmod` keeps the sign of its input, hence the two corrections: 350 becomes -10, -270 becomes
    // 90, and -180 becomes 180.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    if (a > 180) a -= 360;
    return a;
}
}  // namespace

// Wrapping the difference makes the turn take the short way round: from 350 to 10 the raw
// difference is -340, which wraps to 20, and the result is -20.
float BalanceHingeJoint::getDegAngleDelta(float angle1, float angle2) { return -normalised(angle2 - angle1); }

void BalanceHingeJoint::onFirstFrame() {
    // Replaces whatever the `joint` field held with the hinge found on this object.
    joint = getComponent<HingeJoint>();
    if (!joint) {
        logWarning("{}: a balance needs a hinge joint on its object", object().path());
        return;
    }
    // Captured once, before the physics steps start to flip the sign. A motor speed set from
    // elsewhere later is overwritten by this magnitude.
    targetVelocityMagnitude = std::abs(joint->motorTargetVelocity);
}

void BalanceHingeJoint::onPhysicsStep() {
    if (!joint) return;
    // At exactly no rotation the motor keeps the velocity it last had.
    if (transform().rotation() == Quat::identity()) return;
    // A tilt of 30 gives -30 and a negative velocity; a tilt of 330 gives -330, which wraps to 30
    // and a positive one. Without the wrap both would come out negative.
    float a = normalised(-transform().localEulerAngles().z);
    joint->motorTargetVelocity = a > 0 ? targetVelocityMagnitude : -targetVelocityMagnitude;
    joint->apply();  // force and free spin as they were
}

}  // namespace zel::game
