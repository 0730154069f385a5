#pragma once
// What the physics sources share about the library's side of the simulation; private to this folder, and the one
// header that may include the library: the scene is the truth, and `sync` brings the library's world up to date
// with it before each step and each cast.

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zel {

class ConfigurableJoint;

namespace detail {

// Our numbers are left-handed and pass straight through: the library's algebra does not care.
inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 zv(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat zq(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform pose(Vec3 p, Quat q) { return btTransform(bt(q), bt(p)); }

/// Hands the library the pose of a kinematic body, so that it works out the body's velocity.
struct BodyMotion : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = target; }
    void setWorldTransform(const btTransform&) override {}
};

/// One collision object of ours: a body with its colliders, or a lone static or trigger collider.
struct NativeObject {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btTriangleMesh> triangles;
    Rigidbody* body = nullptr;            // the body it is, or the body a trigger moves with
    Collider* collider = nullptr;         // a lone collider
    std::vector<Collider*> children;      // a body's colliders by shape slot
    std::vector<btTransform> childPoses;  // their poses relative to the body's transform, for change checks
    std::vector<Vec3> childScales;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    Vec3 scale = Vec3::one();
};

struct NativeBody : NativeObject {
    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    BodyMotion motion;
    btTransform principal = btTransform::getIdentity();  // the library's body frame relative to the transform
    Vec3 lastPosition;
    Quat lastRotation;
    bool moved = false;  // a kinematic move is waiting for the step
    btTransform moveTarget;
    btTransform stepStart, partTarget;  // where a step began, and where a moved body ends the present part of it
    btVector3 stepForce, stepTorque;
    int depth = 0;
};

struct NativeJoint {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Joint* joint = nullptr;
    Rigidbody* own = nullptr;
    Rigidbody* connected = nullptr;
};

/// Lets the broad phase pair only what can meet: not two still things, a body's own colliders, or layers the
/// collision matrix keeps apart.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsSystem* system = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<NativeObject*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b = static_cast<NativeObject*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return true;
        if (!(a->dynamic || b->dynamic || a->trigger || b->trigger)) return false;
        if (a->body && a->body == b->body) return false;
        return system->layersCollide(a->layer, b->layer);
    }
};

/// Bullet's contact and pair pools, sized for a toy and its few props (its own default holds thousands, made and
/// touched up front); past them it takes what more it needs from the heap.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

inline Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

inline bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

inline btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return pose(t.transformPoint(c.center()), t.rotation());
}

/// The nearest enabled body on the collider's object or above it.
Rigidbody* liveBodyAbove(const Collider& c);

/// Springs have no force limit of their own: soften each capped drive so that its spring's pull at the
/// present stretch stays within the drive's maximum force.
void limitDriveForces(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j);

}  // namespace detail

struct PhysicsSystem::Impl {
    btDefaultCollisionConfiguration config{detail::poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    detail::PairFilter filter;

    std::vector<Ref<Rigidbody>> bodies;  // in the order they joined; parents first after `sortBodies`
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Joint>> joints;
    std::vector<std::unique_ptr<detail::NativeBody>> bodyNatives;
    std::vector<std::unique_ptr<detail::NativeObject>> loneNatives;
    std::vector<std::unique_ptr<detail::NativeJoint>> jointNatives;
    std::vector<detail::NativeJoint*> torn;  // scratch for closing torn joints
    std::vector<btRigidBody*> closed;
    bool dirty = true;
    bool resort = true;

    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        Contact onA, onB;
        bool seen = false;
        bool fresh = false;
        float deepest = 0;
    };
    std::vector<Pair> pairs;
};

}  // namespace zel
