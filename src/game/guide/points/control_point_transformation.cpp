/*
 * Puts a second transform between the control point being dragged and what follows it, so the
 * follower gets a limited, smoothed or stretch-checked position. The base makes that transform on
 * the first frame when none is set; applyTransformation writes to it unchecked and so must come
 * later. The axis and sphere limiters compute the output afresh on each call, while smoothing and
 * tapering place it once and then chase in the physics step. The stretching limiter swaps roles in
 * onCreate: a new proxy is dragged and the former control point becomes the output.
 */
#include "game/guide/points/control_point_transformation.hpp"

#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/points/guide_point.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {

constexpr float kStretchLimit = 1.5f;    // times the rest length, and units from the limb
constexpr float kStretchFollow = 0.25f;  // share of the gap closed per frame
constexpr float kProxyReturnSeconds = 0.25f;

// Closes a share of the gap: 0.25 turns a gap of 8 into 6, then 4.5. The clamp keeps a share above
// 1 from overshooting and one below 0 from backing away.
Vec3 chase(Vec3 from, Vec3 to, float smoothing) { return from + (to - from) * std::clamp(smoothing, 0.0f, 1.0f); }

}  // namespace

void ControlPointTransformation::describe(TypeBuilder<ControlPointTransformation>& type) {
    type.field("guidePoint", &ControlPointTransformation::guidePoint)
        .field("transformedControlPoint", &ControlPointTransformation::transformedControlPoint);
}

void ControlPointTransformation::onCreate() {
    if (!guidePoint) guidePoint = getComponent<GuidePoint>();
}

void ControlPointTransformation::onFirstFrame() {
    // A transform set beforehand is kept. The stretching limiter relies on this, having set its
    // own in onCreate.
    if (transformedControlPoint) return;
    // findLevelParent is strictly above: a transformation on the level's root makes its point at the scene root.
    Level* level = TransformExtensions::findLevelParent(transform());
    Object& made = world().createObject("TransformedControlPoint", level ? &level->transform() : nullptr);
    made.transform().setPosition(Vec3::zero());
    transformedControlPoint = &made.transform();
}

// Throws instead of returning null, so callers use the result unchecked. The physics steps and
// onUpdate test the same pointers themselves and skip their work quietly.
Transform& ControlPointTransformation::controlPoint() const {
    if (!guidePoint || !guidePoint->controlPoint)
        throw std::runtime_error("Control point transformation on " + object().name() + " has no control point");
    return *guidePoint->controlPoint;
}

void ControlPointAxisLimiter::describe(TypeBuilder<ControlPointAxisLimiter>& type) {
    type.field("axis", &ControlPointAxisLimiter::axis)
        .field("minDistance", &ControlPointAxisLimiter::minDistance)
        .field("limitedMaxDistance", &ControlPointAxisLimiter::limitedMaxDistance)
        .field("controlPointMaxDistance", &ControlPointAxisLimiter::controlPointMaxDistance)
        .field("controlPointMovementBoundaryDistance", &ControlPointAxisLimiter::controlPointMovementBoundaryDistance)
        .field("origin", &ControlPointAxisLimiter::origin)
        .field("scale", &ControlPointAxisLimiter::scale);
}

void ControlPointAxisLimiter::onCreate() {
    // Not finite when the two maxima equal the minimum, but then never used.
    scale = (limitedMaxDistance - minDistance) / (controlPointMaxDistance - minDistance);
}

void ControlPointAxisLimiter::applyTransformation() {
    Transform& point = controlPoint();
    // The enum's value is the coordinate index, so renumbering the enum would change which
    // coordinate is limited.
    int i = int(axis);
    Vec3 p = point.position();
    float base = origin->position()[i];
    float a = p[i] - base;
    float m = std::abs(a);
    // Past this distance the output stops growing, but the control point itself may travel on
    // until the movement boundary, where it is put back.
    if (m > controlPointMaxDistance) {
        if (a > controlPointMovementBoundaryDistance || a < -controlPointMovementBoundaryDistance) {
            p[i] = base + (a > 0 ? controlPointMovementBoundaryDistance : -controlPointMovementBoundaryDistance);
            point.setPosition(p);
        }
        m = controlPointMaxDistance;
    }
    Vec3 out = p;
    // With a minimum of 1, a limited maximum of 2 and a control maximum of 5, scale is 0.25: an
    // offset of 3 becomes 1 + 2 * 0.25 = 1.5, -3 becomes -1.5, and 5 or more gives 2. Up to the
    // minimum the coordinate passes unchanged, so the two ranges meet without a jump.
    if (m > minDistance) out[i] = base + (a < 0 ? -1.0f : 1.0f) * (minDistance + (m - minDistance) * scale);
    transformedControlPoint->setPosition(out);
}

void ControlPointSphereLimiter::describe(TypeBuilder<ControlPointSphereLimiter>& type) {
    type.field("minRadius", &ControlPointSphereLimiter::minRadius)
        .field("limitedMaxRadius", &ControlPointSphereLimiter::limitedMaxRadius)
        .field("controlPointMaxRadius", &ControlPointSphereLimiter::controlPointMaxRadius)
        .field("controlPointMovementBoundaryRadius", &ControlPointSphereLimiter::controlPointMovementBoundaryRadius)
        .field("center", &ControlPointSphereLimiter::center)
        .field("scale", &ControlPointSphereLimiter::scale);
}

void ControlPointSphereLimiter::onCreate() {
    // Equal control maximum and minimum divide by 0 here, but applyTransformation caps the
    // distance at that maximum, so it never exceeds the minimum and the value is not read.
    scale = (limitedMaxRadius - minRadius) / (controlPointMaxRadius - minRadius);
}

void ControlPointSphereLimiter::applyTransformation() {
    Transform& point = controlPoint();
    Vec3 c = center->position();
    // Taken before the control point may be moved. Pulling the point back to the boundary changes
    // its distance but not its direction, so d still serves for the output.
    Vec3 d = point.position() - c;
    float r = d.length();
    if (r > controlPointMaxRadius) {
        if (r > controlPointMovementBoundaryRadius)
            point.setPosition(c + d.normalized() * controlPointMovementBoundaryRadius);
        r = controlPointMaxRadius;
    }
    // Only the length is squeezed. A minimum of 1, a limited maximum of 2 and a control maximum of
    // 3 give a scale of 0.5: a distance of 2 becomes 1.5, and 10 is capped at 3 and becomes 2.
    if (r > minRadius)
        transformedControlPoint->setPosition(c + d.normalized() * (minRadius + (r - minRadius) * scale));
    else
        transformedControlPoint->setPosition(point.position());
}

void ControlPointSmoothing::describe(TypeBuilder<ControlPointSmoothing>& type) {
    type.field("smoothing", &ControlPointSmoothing::smoothing)
        .runTimeField("initialized", &ControlPointSmoothing::initialized);
}

void ControlPointSmoothing::applyTransformation() {
    // The first call places the output on the control point so that the chase starts there. Later
    // calls must leave it alone, or they would cancel the lag that onPhysicsStep builds.
    if (initialized) return;
    initialized = true;
    transformedControlPoint->setPosition(controlPoint().position());
}

void ControlPointSmoothing::onPhysicsStep() {
    if (!transformedControlPoint || !guidePoint || !guidePoint->controlPoint) return;
    transformedControlPoint->setPosition(
        chase(transformedControlPoint->position(), guidePoint->controlPoint->position(), smoothing));
}

void ControlPointTaper::describe(TypeBuilder<ControlPointTaper>& type) {
    type.field("smoothing", &ControlPointTaper::smoothing)
        .field("minRadius", &ControlPointTaper::minRadius)
        .runTimeField("initialized", &ControlPointTaper::initialized);
}

void ControlPointTaper::applyTransformation() {
    if (initialized) return;
    initialized = true;
    transformedControlPoint->setPosition(controlPoint().position());
}

void ControlPointTaper::onPhysicsStep() {
    if (!transformedControlPoint || !guidePoint || !guidePoint->controlPoint) return;
    Vec3 to = guidePoint->controlPoint->position();
    Vec3 from = transformedControlPoint->position();
    // Chasing alone only approaches the target, so inside minRadius the output lands on it. With a
    // smoothing of 0.5 and a minRadius of 0.2, a gap of 1 shrinks to 0.5, 0.25, 0.125 and then 0.
    transformedControlPoint->setPosition(Vec3::distance(to, from) < minRadius ? to : chase(from, to, smoothing));
}

void ControlPointRagdollStretchingLimiter::describe(TypeBuilder<ControlPointRagdollStretchingLimiter>& type) {
    type.field("maxDistanceFromParentBone", &ControlPointRagdollStretchingLimiter::maxDistanceFromParentBone)
        .field("bone", &ControlPointRagdollStretchingLimiter::bone)
        .field("parentBone", &ControlPointRagdollStretchingLimiter::parentBone)
        .runTimeField("initialized", &ControlPointRagdollStretchingLimiter::initialized)
        .runTimeField("isTouchDown", &ControlPointRagdollStretchingLimiter::isTouchDown);
}

void ControlPointRagdollStretchingLimiter::onCreate() {
    // The base goes first because the swap below needs the guide point it looks up.
    ControlPointTransformation::onCreate();
    if (transformedControlPoint || !guidePoint || !guidePoint->controlPoint) return;
    // The finger drags a proxy from now on; the limb keeps following the former control point. The guide point
    // looks its control point's body up again when enabled, so it never holds the former point's body.
    Transform& former = *guidePoint->controlPoint;
    Object& proxy = world().createObject("TransformedControlPoint", former.parent());
    proxy.transform().setPosition(former.position());
    guidePoint->controlPoint = &proxy.transform();
    transformedControlPoint = &former;
}

void ControlPointRagdollStretchingLimiter::applyTransformation() {
    Transform& proxy = controlPoint();
    if (!initialized) {
        // The limb is the body that the joint on the guide point's handle pulls.
        Rigidbody* handle = TransformUtils::find<Rigidbody>(&guidePoint->transform(), 2, true);
        Joint* joint = handle ? handle->object().getComponent<Joint>() : nullptr;
        if (!joint || !joint->connectedBody || !joint->connectedBody->transform().parent())
            throw std::runtime_error("Stretching limiter on " + object().name() + " finds no jointed limb");
        // Set only after the search has succeeded: a failed one throws and is tried again on the
        // next call, and onUpdate stays idle until then.
        initialized = true;
        bone = &joint->connectedBody->transform();
        parentBone = bone->parent();
        // Measured once, from the pose at this moment: bones 0.4 apart allow 0.6.
        maxDistanceFromParentBone = kStretchLimit * Vec3::distance(bone->position(), parentBone->position());
        transformedControlPoint->setPosition(proxy.position());
        transformedControlPoint->object().setActive(true);
    }
    Vec3 limb = bone->position();
    Vec3 away = proxy.position() - limb;
    // Applies on every call, touched or not: a proxy 4 units from the limb is brought back to 1.5
    // in the same direction.
    if (away.length() > kStretchLimit) proxy.setPosition(limb + away.normalized() * kStretchLimit);
}

void ControlPointRagdollStretchingLimiter::onUpdate() {
    if (!initialized || !guidePoint || !guidePoint->controlPoint || !bone || !parentBone) return;
    Transform& proxy = *guidePoint->controlPoint;
    // Acts on the change of touch alone. A new touch stops the return; a release sends the proxy
    // back to the output point, so the next drag starts without an old offset.
    if (guidePoint->isTouchDown != isTouchDown) {
        isTouchDown = guidePoint->isTouchDown;
        tween.kill();
        if (!isTouchDown)
            tween = Tweens::move(proxy, transformedControlPoint->position(), kProxyReturnSeconds).ease(Ease::OutCubic);
    }
    if (!isTouchDown) return;
    Vec3 limb = bone->position();
    Vec3 axis = (limb - parentBone->position()).normalized();
    // True when the proxy lies on the parent's side of the limb. Such a pull is followed even at
    // the limit, or an overstretched limb could not be drawn back in: with a limit of 0.6 and the
    // limb at 0.7, a proxy further out is ignored and one nearer the parent is followed.
    bool behind = Vec3::dot(proxy.position() - limb, axis) < 0;
    // A limb already stretched to its limit is not pulled further outward.
    if (Vec3::distance(limb, parentBone->position()) < maxDistanceFromParentBone || behind)
        transformedControlPoint->setPosition(
            chase(transformedControlPoint->position(), proxy.position(), kStretchFollow));
}

}  // namespace zel::game
