/*
 * Changes the physics components of authored objects when a script is enabled or on its first
 * frame. The scripts share no state, and each acts through the references set on it.
 */
#include "game/scripting/physics/body_setters.hpp"

#include "engine/physics/joint.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

namespace zel::game {

void AddRigidBody::describe(TypeBuilder<AddRigidBody>& type) { type.field("target", &AddRigidBody::target); }

void AddRigidBody::onFirstFrame() { target->addComponent<Rigidbody>(); }

void RemoveRigidBody::describe(TypeBuilder<RemoveRigidBody>& type) { type.field("target", &RemoveRigidBody::target); }

void RemoveRigidBody::onFirstFrame() {
    // An object without a body is left alone, so there is no error when it has already been
    // removed.
    if (auto* body = target->getComponent<Rigidbody>()) destroy(*body);
}

void SetKinematic::describe(TypeBuilder<SetKinematic>& type) {
    type.field("rb", &SetKinematic::rb).field("isKinematic", &SetKinematic::isKinematic);
}

void EnableCollider::describe(TypeBuilder<EnableCollider>& type) {
    type.field("colliders", &EnableCollider::colliders).operation("enableColliders", &EnableCollider::enableColliders);
}

void EnableCollider::enableColliders() {
    // The loop runs over a copy, so code set off by enabling a collider can change the colliders
    // list without upsetting the iteration.
    auto listed = colliders;
    for (auto& c : listed) c->setEnabled(true);
}

void SetColliderEnabled::describe(TypeBuilder<SetColliderEnabled>& type) {
    type.field("collider", &SetColliderEnabled::collider).field("shouldEnable", &SetColliderEnabled::shouldEnable);
}

void AttachHingeJointWhenClose::describe(TypeBuilder<AttachHingeJointWhenClose>& type) {
    type.field("primaryRb", &AttachHingeJointWhenClose::primaryRb)
        .field("connectedRb", &AttachHingeJointWhenClose::connectedRb);
}

void AttachHingeJointWhenClose::onFirstFrame() {
    // The hinge lives on the primary body's object and is added before it is connected, since the
    // connection is a property of the new component.
    auto& hinge = primaryRb->object().addComponent<HingeJoint>();
    hinge.setConnectedBody(connectedRb);
}

}  // namespace zel::game
