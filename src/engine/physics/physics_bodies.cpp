// Bodies and lone colliders in the library's world: their shapes, mass and settings, and the pushes and reads
// the components make on them.

#include "engine/physics/physics_native.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel {

using namespace detail;

Rigidbody* detail::liveBodyAbove(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (size_t i = 0; i < t->object().componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&t->object().component(i)); rb && rb->activeAndEnabled()) return rb;
    return nullptr;
}

namespace {

/// The collider's shape with its world scale baked in; `offset` is its centre in scaled local units.
std::unique_ptr<btCollisionShape> makeShape(Collider& c, Vec3 scale, bool moving, NativeObject& owner) {
    // Bullet takes half extents: size (2, 4, 6) under scale (1, 1, 2) gives (1, 2, 6).
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
        return std::make_unique<btBoxShape>(bt(Vec3::scale(box->size(), scale) * 0.5f));
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        // The radius follows the larger of the two scales across the axis, which keeps the
        // cross-section round.
        float across = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
        float r = cap->radius() * across;
        // Bullet measures a capsule between the centres of its caps, so both radii come off:
        // height 2 and radius 0.5 at unit scale leave 1. A height shorter than the caps leaves 0,
        // a sphere.
        float h = std::max(cap->height() * scale[axis] - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    if (auto* mc = dynamic_cast<MeshCollider*>(&c); mc && mc->mesh) {
        const Mesh& mesh = *mc->mesh;
        // Bullet's triangle tree shape is meant for objects that do not move, so a moving mesh
        // becomes a hull. Its points are added without updating the box each time, which makes the
        // single recalculation afterwards necessary.
        if (moving) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vec3 p : mesh.positions) hull->addPoint(bt(Vec3::scale(p, scale)), false);
            hull->recalcLocalAabb();
            return hull;
        }
        // The tree shape refers to these triangles without owning them, so they are kept in the
        // owner and must live as long as the shape.
        owner.triangles = std::make_unique<btTriangleMesh>();
        for (auto& sub : mesh.submeshes)
            for (size_t i = 0; i + 2 < sub.size(); i += 3) {
                // An index past the end of the positions becomes the origin instead of a read out
                // of bounds.
                auto v = [&](size_t k) {
                    return sub[k] < mesh.positions.size() ? bt(Vec3::scale(mesh.positions[sub[k]], scale))
                                                          : btVector3(0, 0, 0);
                };
                owner.triangles->addTriangle(v(i), v(i + 1), v(i + 2));
            }
        if (owner.triangles->getNumTriangles() == 0) return nullptr;
        return std::make_unique<btBvhTriangleMeshShape>(owner.triangles.get(), true);
    }
    return nullptr;
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// Approximates the volume by the shape's axis-aligned box; a sphere of radius 0.5 counts as 1. The
// floor keeps the total that buildBody divides by above zero.
float volumeOf(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(float(e.x() * e.y() * e.z()), 1e-9f);
}

// Bullet scales velocity by (1 - damping) to the power of dt, so this value makes speed fall as
// exp(-drag * dt). A drag of 1 gives about 0.632, leaving 0.368 of the speed after one second.
float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

// Colliders must already have their owner_ set, since that decides which ones join the compound. A
// body built before has to go through destroyBody first, because native_ is overwritten here.
void PhysicsSystem::buildBody(Rigidbody& b) {
    Impl& m = *impl_;
    auto n = std::make_unique<NativeBody>();
    n->body = &b;
    n->layer = b.object().layer();
    n->dynamic = !b.kinematic_;
    Transform& t = b.transform();
    btTransform bodyPose = pose(t.position(), t.rotation());
    btTransform toBody = bodyPose.inverse();
    n->compound = std::make_unique<btCompoundShape>(false);
    std::vector<btScalar> masses;
    float volume = 0;
    for (auto& ref : m.colliders) {
        Collider* c = ref.get();
        if (!c || c->trigger_ || c->owner_ != &b) continue;
        Vec3 scale = absScale(c->transform().lossyScale());
        auto shape = makeShape(*c, scale, true, *n);
        if (!shape) continue;
        // The collider's pose seen from the body: a body at (1, 0, 0) and a collider at (3, 0, 0),
        // both unrotated, give (2, 0, 0).
        btTransform rel = toBody * colliderPose(*c);
        // Taken before the push, so it equals the slot in the compound and in the lists filled
        // below. A collider without a shape was skipped above and uses up no slot.
        c->childIndex_ = int(n->children.size());
        n->compound->addChildShape(rel, shape.get());
        n->children.push_back(c);
        n->childPoses.push_back(rel);
        n->childScales.push_back(scale);
        masses.push_back(volumeOf(*shape));
        volume += masses.back();
        n->shapes.push_back(std::move(shape));
    }
    // Bullet reads a mass of zero as immovable, so a dynamic body keeps at least a tiny one.
    float mass = std::max(b.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = n->compound.get();
    // With no shape there is nothing to derive inertia from, so each axis gets a tenth of the
    // mass: 0.2 for a mass of 2.
    if (n->children.empty()) {
        n->shapes.push_back(std::make_unique<btEmptyShape>());
        shape = n->shapes.back().get();
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    } else if (n->dynamic) {
        // Mass is shared out by volume: volumes 1 and 3 with a body mass of 8 get 2 and 6.
        for (auto& w : masses) w = w / volume * mass;
        btTransform principal;
        n->compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // The library's body frame sits at the centre of mass; our transform stays where it was.
        btTransform toPrincipal = principal.inverse();
        // The children move the opposite way to the frame, so they stay put in the world.
        // childPoses still holds their poses relative to our transform.
        for (int i = 0; i < n->compound->getNumChildShapes(); ++i)
            n->compound->updateChildTransform(i, toPrincipal * n->compound->getChildTransform(i), false);
        n->compound->recalculateLocalAabb();
        n->principal = principal;
    }
    // Must be set before the rigid body is constructed, because Bullet asks the motion state for
    // the starting pose.
    n->motion.target = bodyPose * n->principal;
    btRigidBody::btRigidBodyConstructionInfo info(n->dynamic ? mass : 0, &n->motion, shape, inertia);
    info.m_linearDamping = dampingOf(b.drag_);
    info.m_angularDamping = dampingOf(b.angularDrag_);
    info.m_rollingFriction = std::max(b.rollingFriction_, 0.0f);
    info.m_spinningFriction = info.m_rollingFriction;
    auto rb = std::make_unique<btRigidBody>(info);
    if (!n->dynamic) rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Resting bodies keep reporting their contacts.
    rb->setActivationState(DISABLE_DEACTIVATION);
    // Bits 2, 4 and 8 freeze movement along X, Y and Z, and bits 16, 32 and 64 freeze turning
    // about them. A value of 10 stops movement along X and Z.
    int c = int(b.constraints_);
    rb->setLinearFactor(btVector3(c & 2 ? 0 : 1, c & 4 ? 0 : 1, c & 8 ? 0 : 1));
    rb->setAngularFactor(btVector3(c & 16 ? 0 : 1, c & 32 ? 0 : 1, c & 64 ? 0 : 1));
    if (!b.useGravity_) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Leads from Bullet's object back to ours. The address stays good when the unique_ptr moves
    // into bodyNatives below.
    rb->setUserPointer(n.get());
    m.world.addRigidBody(rb.get(), 1, -1);
    // Adding a body overwrites its gravity with the world's.
    rb->setGravity(b.useGravity_ && n->dynamic ? bt(gravity_) : btVector3(0, 0, 0));
    // These are the velocities destroyBody saved or a setter stored, so a rebuilt body keeps its
    // motion.
    if (n->dynamic) {
        // A frozen axis stops at once.
        rb->setLinearVelocity(bt(b.velocity_) * rb->getLinearFactor());
        rb->setAngularVelocity(bt(b.angularVelocity_) * rb->getAngularFactor());
    }
    n->lastPosition = t.position();
    n->lastRotation = t.rotation();
    n->depth = depthOf(t);
    n->object = std::move(rb);
    b.native_ = n.get();
    m.bodyNatives.push_back(std::move(n));
    m.resort = true;
}

// Joints go first, since Bullet's constraints refer to the bodies they hold. The velocities are
// read and the body leaves the world before the final erase frees it. Does nothing for a body that
// was not built.
void PhysicsSystem::destroyBody(Rigidbody& b) {
    Impl& m = *impl_;
    NativeBody* n = b.native_;
    if (!n) return;
    detachJointsOf(b);
    if (n->dynamic) {
        b.velocity_ = zv(n->rigid()->getLinearVelocity());
        b.angularVelocity_ = zv(n->rigid()->getAngularVelocity());
    }
    for (Collider* c : n->children) c->childIndex_ = -1;
    m.world.removeRigidBody(n->rigid());
    b.native_ = nullptr;
    std::erase_if(m.bodyNatives, [n](auto& p) { return p.get() == n; });
}

void PhysicsSystem::buildLone(Collider& c) {
    Impl& m = *impl_;
    auto n = std::make_unique<NativeObject>();
    n->collider = &c;
    n->trigger = c.trigger_;
    // A trigger under a live body travels with it, so its mesh is built as a hull; a static
    // collider keeps its triangles.
    n->body = c.trigger_ ? liveBodyAbove(c) : nullptr;
    n->layer = c.object().layer();
    n->scale = absScale(c.transform().lossyScale());
    auto shape = makeShape(c, n->scale, n->body != nullptr, *n);
    // Without a shape native_ is not set, and nothing enters the world.
    if (!shape) return;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape.get());
    obj->setWorldTransform(colliderPose(c));
    obj->setCollisionFlags(c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                      : btCollisionObject::CF_STATIC_OBJECT);
    obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(n.get());
    m.world.addCollisionObject(obj.get(), 1, -1);
    n->shapes.push_back(std::move(shape));
    n->object = std::move(obj);
    c.native_ = n.get();
    m.loneNatives.push_back(std::move(n));
}

void PhysicsSystem::destroyLone(Collider& c) {
    Impl& m = *impl_;
    NativeObject* n = c.native_;
    if (!n) return;
    m.world.removeCollisionObject(n->object.get());
    c.native_ = nullptr;
    std::erase_if(m.loneNatives, [n](auto& p) { return p.get() == n; });
}

namespace {
btRigidBody* rigidOf(const Rigidbody& b, const NativeBody* n) {
    (void)b;
    return n ? n->rigid() : nullptr;
}
}  // namespace

// Bullet's pose is ours times `principal`, so the inverse takes it off again: Bullet at (0, 5, 0)
// with a centre of mass 1 above our origin, unrotated, gives (0, 4, 0). Kinematic and unbuilt
// bodies answer from the transform.
Vec3 PhysicsSystem::position(const Rigidbody& b) const {
    const NativeBody* n = b.native_;
    if (!n || !n->dynamic) return b.transform().position();
    return zv((n->rigid()->getWorldTransform() * n->principal.inverse()).getOrigin());
}

Quat PhysicsSystem::rotation(const Rigidbody& b) const {
    const NativeBody* n = b.native_;
    if (!n || !n->dynamic) return b.transform().rotation();
    return zq(n->rigid()->getWorldTransform().getRotation() * n->principal.getRotation().inverse());
}

Vec3 PhysicsSystem::velocity(const Rigidbody& b) const {
    auto* rb = rigidOf(b, b.native_);
    return rb && b.native_->dynamic ? zv(rb->getLinearVelocity()) : b.velocity_;
}

// The value is stored even when there is no dynamic body to take it, and buildBody applies it
// later. Frozen axes are masked on Bullet's side alone.
void PhysicsSystem::setVelocity(Rigidbody& b, Vec3 v) {
    b.velocity_ = v;
    if (auto* rb = rigidOf(b, b.native_); rb && b.native_->dynamic)
        rb->setLinearVelocity(bt(v) * rb->getLinearFactor());
}

Vec3 PhysicsSystem::angularVelocity(const Rigidbody& b) const {
    auto* rb = rigidOf(b, b.native_);
    return rb && b.native_->dynamic ? zv(rb->getAngularVelocity()) : b.angularVelocity_;
}

void PhysicsSystem::setAngularVelocity(Rigidbody& b, Vec3 w) {
    b.angularVelocity_ = w;
    if (auto* rb = rigidOf(b, b.native_); rb && b.native_->dynamic)
        rb->setAngularVelocity(bt(w) * rb->getAngularFactor());
}

void PhysicsSystem::addForceAtPosition(Rigidbody& b, Vec3 force, Vec3 position, ForceMode mode) {
    // A body that was just added may not be built yet, so it is synced now to keep the push from
    // being lost.
    if (!b.native_) sync();
    auto* rb = rigidOf(b, b.native_);
    if (!rb || !b.native_->dynamic) return;
    btVector3 f = bt(force);
    // Multiplying by mass cancels Bullet's division by it: an acceleration of 2 on a mass of 3 is
    // sent as a force of 6.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= btScalar(b.mass_);
    // Bullet expects the point as an offset from the centre of mass, and that offset is what turns
    // a push into spin.
    btVector3 rel = bt(position) - rb->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb->applyForce(f, rel);
    else
        rb->applyImpulse(f, rel);
}

// Pushing at the centre of mass makes the offset zero, so the body gains no spin. Kinematic bodies
// are turned away in addForceAtPosition.
void PhysicsSystem::addForce(Rigidbody& b, Vec3 force, ForceMode mode) {
    if (!b.native_) sync();
    if (!b.native_) return;
    addForceAtPosition(b, force, zv(b.native_->rigid()->getCenterOfMassPosition()), mode);
}

void PhysicsSystem::addTorque(Rigidbody& b, Vec3 torque, ForceMode mode) {
    if (!b.native_) sync();
    auto* rb = rigidOf(b, b.native_);
    if (!rb || !b.native_->dynamic) return;
    btVector3 t = bt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Inertia plays the part of mass here: with an inertia of 2 about an axis, a wanted 3
        // rad/s² needs a torque of 6. Bullet keeps the inverse tensor, so it is inverted back.
        btMatrix3x3 invI = rb->getInvInertiaTensorWorld();
        t = invI.inverse() * t;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb->applyTorque(t);
    else
        rb->applyTorqueImpulse(t);
}

void PhysicsSystem::move(Rigidbody& b, Vec3 position, Quat rotation) {
    Transform& t = b.transform();
    t.setPosition(position);
    t.setRotation(rotation);
    NativeBody* n = b.native_;
    if (!n || n->dynamic) return;  // a moving body is simply placed there
    // Given in Bullet's frame, at the centre of mass, like the motion target in buildBody.
    n->moveTarget = pose(t.position(), t.rotation()) * n->principal;
    n->moved = true;
    n->lastPosition = t.position();
    n->lastRotation = t.rotation();
}

// The impulse j spins `a` by its inverse inertia times j and `b` the other way by its own, so the
// sum k links j to the relative change. With inverse inertias 1 and 3 about an axis and a change
// of 8, j is 2: `a` gains 2 and `b` loses 6.
void PhysicsSystem::applyRelativeSpin(Rigidbody& a, Rigidbody* b, Vec3 deltaOmega) {
    auto* ra = rigidOf(a, a.native_);
    if (!ra || !a.native_->dynamic) return;
    // A missing, unbuilt or kinematic `b` counts as immovable, and `a` takes the whole change.
    btRigidBody* rb = b && b->native_ && b->native_->dynamic ? b->native_->rigid() : nullptr;
    btMatrix3x3 k = ra->getInvInertiaTensorWorld();
    if (rb) k = k + rb->getInvInertiaTensorWorld();
    // A sum this close to singular has no usable inverse, so neither body is touched.
    if (std::fabs(k.determinant()) < 1e-12f) return;
    btVector3 j = k.inverse() * bt(deltaOmega);
    ra->applyTorqueImpulse(j);
    if (rb) rb->applyTorqueImpulse(-j);
}

}  // namespace zel
