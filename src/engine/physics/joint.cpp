/*
 * Hands joints to the PhysicsSystem together with the pose they start from. On enabling, capture()
 * fills the connected anchor and the rest rotation from the current transforms before the system
 * hears of the joint. Later edits to the fields reach the system through apply(), which keeps the
 * captured pose, while setting a new connected body on an active joint takes a fresh one.
 */
#include "engine/physics/joint.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace zel {

void JointDrive::describe(TypeBuilder<JointDrive>& type) {
    type.field("positionSpring", &JointDrive::positionSpring)
        .field("positionDamper", &JointDrive::positionDamper)
        .field("maximumForce", &JointDrive::maximumForce);
}

void Joint::describe(TypeBuilder<Joint>& type) {
    type.field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .field("connectedAnchor", &Joint::connectedAnchor)
        .field("enableCollision", &Joint::enableCollision)
        .operation("apply", &Joint::apply);
}

void Joint::onEnable() {
    capture();
    PhysicsSystem::of(world()).jointChanged(*this);
}

void Joint::onDisable() {
    if (auto* s = world().system<PhysicsSystem>()) s->jointRemoved(*this);
}

void Joint::capture() {
    Transform& own = transform();
    Vec3 worldAnchor = own.transformPoint(anchor);
    if (Rigidbody* other = connectedBody.get()) {
        // The same world point seen from the other body: with that body at (0, 1, 0), unrotated
        // and unscaled, a world anchor of (0, 3, 0) becomes (0, 2, 0). With the flag off, the
        // value already in the field stands.
        if (autoConfigureConnectedAnchor) connectedAnchor = other->transform().inverseTransformPoint(worldAnchor);
        // Multiplying the other body's rotation by this one gives back our own, so it stays
        // constant while the two turn together.
        restRotation_ = other->transform().rotation().inverse() * own.rotation();
    } else {
        if (autoConfigureConnectedAnchor) connectedAnchor = worldAnchor;
        // The world does not turn, so our own rotation is already the relative one.
        restRotation_ = own.rotation();
    }
}

// An inactive joint stores just the reference, as onEnable will capture later. An active one
// captures again, because an anchor local to the old body does not fit the new one's space.
void Joint::setConnectedBody(Ref<Rigidbody> body) {
    connectedBody = body;
    if (activeAndEnabled()) {
        capture();
        apply();
    }
}

void Joint::apply() {
    if (activeAndEnabled()) PhysicsSystem::of(world()).jointChanged(*this);
}

// Zero is also the answer in a world without a physics system.
float Joint::gap() const {
    auto* s = world().system<PhysicsSystem>();
    return s ? s->jointGap(*this) : 0;
}

void ConfigurableJoint::describe(TypeBuilder<ConfigurableJoint>& type) {
    type.field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .field("xMotion", &ConfigurableJoint::xMotion)
        .field("yMotion", &ConfigurableJoint::yMotion)
        .field("zMotion", &ConfigurableJoint::zMotion)
        .field("angularXMotion", &ConfigurableJoint::angularXMotion)
        .field("angularYMotion", &ConfigurableJoint::angularYMotion)
        .field("angularZMotion", &ConfigurableJoint::angularZMotion)
        .field("linearLimit", &ConfigurableJoint::linearLimit)
        .field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .field("xDrive", &ConfigurableJoint::xDrive)
        .field("yDrive", &ConfigurableJoint::yDrive)
        .field("zDrive", &ConfigurableJoint::zDrive)
        .field("angularXDrive", &ConfigurableJoint::angularXDrive)
        .field("angularYZDrive", &ConfigurableJoint::angularYZDrive)
        .field("targetPosition", &ConfigurableJoint::targetPosition)
        .field("targetRotation", &ConfigurableJoint::targetRotation);
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& type) {
    type.field("useLimits", &HingeJoint::useLimits)
        .field("minLimit", &HingeJoint::minLimit)
        .field("maxLimit", &HingeJoint::maxLimit)
        .field("useMotor", &HingeJoint::useMotor)
        .field("motorTargetVelocity", &HingeJoint::motorTargetVelocity)
        .field("motorForce", &HingeJoint::motorForce);
}

}  // namespace zel
