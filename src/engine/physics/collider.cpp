/*
 * Setters store the new value and then call changed(), which tells the world's PhysicsSystem, but
 * only while the collider is active and enabled; edits made before that are reported by onEnable.
 * Bounds are worked out at each call from the transform as it stands, not from the simulation. The
 * general path takes a shape's localBounds() into world space, while the sphere replaces bounds()
 * itself.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

void Collider::describe(TypeBuilder<Collider>& type) {
    type.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("center", &Collider::center, &Collider::setCenter);
}

void Collider::onEnable() { PhysicsSystem::of(world()).colliderChanged(*this); }

// Looks the system up instead of calling of(), so a world without a physics system is not given
// one just to be told of a removal.
void Collider::onDisable() {
    if (auto* s = world().system<PhysicsSystem>()) s->colliderRemoved(*this);
}

void Collider::changed() {
    if (activeAndEnabled()) PhysicsSystem::of(world()).colliderChanged(*this);
}

// The collider's own object is searched before its parents. A body that is not active and enabled
// is passed over, so the answer can be one further up.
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

// Bounds ----------------------------------------------------------------------------

Bounds Collider::bounds() const {
    Bounds local = localBounds();
    const Transform& t = transform();
    Bounds world{t.transformPoint(local.center), Vec3::zero()};
    // The three low bits of the counter pick the sign on each axis: corner 5, binary 101, gives
    // (+1, -1, +1). Once the box is rotated, any of its corners may be the outermost one, so all
    // eight are taken in.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.encapsulate(t.transformPoint(
            local.center + Vec3(local.extents.x * sign.x, local.extents.y * sign.y, local.extents.z * sign.z)));
    }
    return world;
}

Bounds BoxCollider::localBounds() const { return {center(), size_ * 0.5f}; }

Bounds SphereCollider::bounds() const {
    Vec3 s = transform().lossyScale();
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 under a scale of
    // (1, -3, 2) becomes 1.5.
    float r = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {transform().transformPoint(center()), Vec3(r, r, r)};
}

Bounds CapsuleCollider::localBounds() const {
    Vec3 extents(radius_, radius_, radius_);
    // The caps alone reach one radius, so a shorter height counts as a sphere: radius 0.5 gives
    // 0.5 with height 0.6, and 1 with height 2.
    float half = std::max(height_ * 0.5f, radius_);
    if (direction_ == 0) extents.x = half;
    if (direction_ == 1) extents.y = half;
    if (direction_ == 2) extents.z = half;
    return {center(), extents};
}

Bounds MeshCollider::localBounds() const {
    if (!mesh) return Collider::localBounds();
    Bounds b = mesh->bounds();
    b.center += center();
    return b;
}

}  // namespace zel
