#include "engine/physics/collider.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace zel {

void Collider::describe(TypeBuilder<Collider>& type) {
    type.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("center", &Collider::center, &Collider::setCenter);
}

void Collider::onEnable() { PhysicsSystem::of(world()).colliderChanged(*this); }

void Collider::onDisable() {
    if (auto* s = world().system<PhysicsSystem>()) s->colliderRemoved(*this);
}

void Collider::changed() {
    if (activeAndEnabled()) PhysicsSystem::of(world()).colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (size_t i = 0; i < t->object().componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&t->object().component(i)); rb && rb->activeAndEnabled()) return rb;
    return nullptr;
}

void Collider::setTrigger(bool on) {
    trigger_ = on;
    changed();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    changed();
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    changed();
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    type.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    type.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    changed();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    changed();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    changed();
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) { type.field("mesh", &MeshCollider::mesh); }

void MeshCollider::setMesh(Ref<Mesh> m) {
    mesh = m;
    changed();
}

}  // namespace zel
