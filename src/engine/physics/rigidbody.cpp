/*
 * Keeps a body's settings and passes what happens to it on to the world's PhysicsSystem. Setters
 * such as setMass store the value and call changed(), which marks the body so that the next sync
 * builds its native anew. Velocities, forces and moves go straight to the system instead, without
 * asking for a rebuild. Enabling the component enters it in the system's list and disabling takes
 * it out.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace zel {

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("rollingFriction", &Rigidbody::rollingFriction, &Rigidbody::setRollingFriction)
        .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

void Rigidbody::onEnable() { PhysicsSystem::of(world()).bodyChanged(*this); }

void Rigidbody::onDisable() {
    // The system is looked up without of(), which would add one to a world that has none just to
    // remove a body from it.
    if (auto* s = world().system<PhysicsSystem>()) s->bodyRemoved(*this);
}

void Rigidbody::changed() {
    // A body that is neither built nor enabled only stores the value; onEnable enters it later
    // with whatever the fields then hold.
    if (native_ || activeAndEnabled()) PhysicsSystem::of(world()).bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    mass_ = kg;
    changed();
}

void Rigidbody::setKinematic(bool on) {
    if (on == kinematic_) return;
    // Only turning kinematic clears the stored velocities; turning back leaves them as they are.
    if (on) velocity_ = angularVelocity_ = Vec3::zero();
    kinematic_ = on;
    changed();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    changed();
}

void Rigidbody::setDrag(float d) {
    drag_ = d;
    changed();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d;
    changed();
}

void Rigidbody::setRollingFriction(float f) {
    rollingFriction_ = f;
    changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    changed();
}

Vec3 Rigidbody::velocity() const {
    // The world is asked for only once the component is attached; before that, or in a world
    // without physics, the stored velocity is the answer.
    auto* s = attached() ? object().world().system<PhysicsSystem>() : nullptr;
    return s ? s->velocity(*this) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (auto* s = object().world().system<PhysicsSystem>())
        s->setVelocity(*this, v);
    else
        velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    auto* s = attached() ? object().world().system<PhysicsSystem>() : nullptr;
    return s ? s->angularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (auto* s = object().world().system<PhysicsSystem>())
        s->setAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::addForce(Vec3 force, ForceMode mode) { PhysicsSystem::of(world()).addForce(*this, force, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) { PhysicsSystem::of(world()).addTorque(*this, torque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    PhysicsSystem::of(world()).addForceAtPosition(*this, force, position, mode);
}

// The half not given is read from the transform, so a move in position keeps the present rotation,
// and moveRotation the present position.
void Rigidbody::movePosition(Vec3 p) { PhysicsSystem::of(world()).move(*this, p, transform().rotation()); }

void Rigidbody::moveRotation(Quat q) { PhysicsSystem::of(world()).move(*this, transform().position(), q); }

}  // namespace zel
