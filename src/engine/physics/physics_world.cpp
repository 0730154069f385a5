// The simulation behind the physics components. Everything of the physics library
// lives in this file: the scene is the truth, and `sync` brings the library's
// world up to date with it before each step and each cast.

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace zel {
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

}  // namespace detail

using namespace detail;

namespace {

constexpr float kContactDistance = 0.005f;  // a point this close counts as touching
// Each step is taken in this many parts: a doll swung round fast by one hand opened its shoulder by a tenth of
// its height in whole steps, and one jerked across a metre three times a second by 8% in quarter steps.
constexpr int kSubsteps = 8;
// A doll led slowly or hanging still keeps together in half as many parts, at half the cost. Anything faster
// than this (a body, or a kinematic body's move) takes the full count, and keeps it a while: a doll swung back
// and forth strains hardest where the swing turns and it is slowest.
constexpr int kCalmSubsteps = 4;
constexpr float kCalmSpeed = 2.5f;  // metres per second; an end 0.1 m from the centre counts for a spin
constexpr int kBriskHoldSteps = 30;
constexpr float kFarRay = 1e5f;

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

Rigidbody* liveBodyAbove(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (size_t i = 0; i < t->object().componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&t->object().component(i)); rb && rb->activeAndEnabled()) return rb;
    return nullptr;
}

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

/// The collider's shape with its world scale baked in; `offset` is its centre in scaled local units.
std::unique_ptr<btCollisionShape> makeShape(Collider& c, Vec3 scale, bool moving, NativeObject& owner) {
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
        return std::make_unique<btBoxShape>(bt(Vec3::scale(box->size(), scale) * 0.5f));
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction(), 0, 2);
        float across = axis == 0   ? std::max(scale.y, scale.z)
                       : axis == 1 ? std::max(scale.x, scale.z)
                                   : std::max(scale.x, scale.y);
        float r = cap->radius() * across;
        float h = std::max(cap->height() * scale[axis] - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    if (auto* mc = dynamic_cast<MeshCollider*>(&c); mc && mc->mesh) {
        const Mesh& mesh = *mc->mesh;
        if (moving) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (Vec3 p : mesh.positions) hull->addPoint(bt(Vec3::scale(p, scale)), false);
            hull->recalcLocalAabb();
            return hull;
        }
        owner.triangles = std::make_unique<btTriangleMesh>();
        for (auto& sub : mesh.submeshes)
            for (size_t i = 0; i + 2 < sub.size(); i += 3) {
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

/// Bullet's contact and pair pools, sized for a toy and its few props (its own default holds thousands, made and
/// touched up front); past them it takes what more it needs from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

struct PhysicsSystem::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<Ref<Rigidbody>> bodies;  // in the order they joined; parents first after `sortBodies`
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Joint>> joints;
    std::vector<std::unique_ptr<NativeBody>> bodyNatives;
    std::vector<std::unique_ptr<NativeObject>> loneNatives;
    std::vector<std::unique_ptr<NativeJoint>> jointNatives;
    std::vector<NativeJoint*> torn;  // scratch for closing torn joints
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

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {
    std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), 0xffffffffu);
    impl_->filter.system = this;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setGravity(bt(gravity_));
    // Short steps push harder out of shallow overlaps: keep that push out of the bodies' velocities, or a box
    // landing on the floor hops.
    impl_->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

PhysicsSystem::~PhysicsSystem() { releaseAll(); }

int PhysicsSystem::bodyCount() const { return impl_->world.getNumCollisionObjects(); }

int PhysicsSystem::jointCount() const { return impl_->world.getNumConstraints(); }

PhysicsSystem& PhysicsSystem::of(World& world) {
    if (auto* s = world.system<PhysicsSystem>()) return *s;
    return world.addSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::shutdown(World&) { releaseAll(); }

void PhysicsSystem::releaseAll() {
    Impl& m = *impl_;
    for (auto& j : m.jointNatives) m.world.removeConstraint(j->constraint.get());
    m.jointNatives.clear();
    for (auto& b : m.bodyNatives) m.world.removeRigidBody(b->rigid());
    for (auto& o : m.loneNatives) m.world.removeCollisionObject(o->object.get());
    for (auto& r : m.bodies)
        if (r) r->native_ = nullptr;
    for (auto& r : m.colliders)
        if (r) r->native_ = nullptr, r->owner_ = nullptr;
    for (auto& r : m.joints)
        if (r) r->native_ = nullptr;
    m.bodyNatives.clear();
    m.loneNatives.clear();
}

// Building the library's objects ----------------------------------------------

namespace {

bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return pose(t.transformPoint(c.center()), t.rotation());
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

float volumeOf(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = hi - lo;
    return std::max(float(e.x() * e.y() * e.z()), 1e-9f);
}

float dampingOf(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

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
        btTransform rel = toBody * colliderPose(*c);
        c->childIndex_ = int(n->children.size());
        n->compound->addChildShape(rel, shape.get());
        n->children.push_back(c);
        n->childPoses.push_back(rel);
        n->childScales.push_back(scale);
        masses.push_back(volumeOf(*shape));
        volume += masses.back();
        n->shapes.push_back(std::move(shape));
    }
    float mass = std::max(b.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = n->compound.get();
    if (n->children.empty()) {
        n->shapes.push_back(std::make_unique<btEmptyShape>());
        shape = n->shapes.back().get();
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
    } else if (n->dynamic) {
        for (auto& w : masses) w = w / volume * mass;
        btTransform principal;
        n->compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // The library's body frame sits at the centre of mass; our transform stays where it was.
        btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < n->compound->getNumChildShapes(); ++i)
            n->compound->updateChildTransform(i, toPrincipal * n->compound->getChildTransform(i), false);
        n->compound->recalculateLocalAabb();
        n->principal = principal;
    }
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
    int c = int(b.constraints_);
    rb->setLinearFactor(btVector3(c & 2 ? 0 : 1, c & 4 ? 0 : 1, c & 8 ? 0 : 1));
    rb->setAngularFactor(btVector3(c & 16 ? 0 : 1, c & 32 ? 0 : 1, c & 64 ? 0 : 1));
    if (!b.useGravity_) rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setUserPointer(n.get());
    m.world.addRigidBody(rb.get(), 1, -1);
    // Adding a body overwrites its gravity with the world's.
    rb->setGravity(b.useGravity_ && n->dynamic ? bt(gravity_) : btVector3(0, 0, 0));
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
    n->body = c.trigger_ ? liveBodyAbove(c) : nullptr;
    n->layer = c.object().layer();
    n->scale = absScale(c.transform().lossyScale());
    auto shape = makeShape(c, n->scale, n->body != nullptr, *n);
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

// Joints --------------------------------------------------------------------

namespace {

// The library measures joint angles with the opposite sign to ours.
constexpr float kAngleSign = -1;
constexpr float kRad = 3.14159265358979f / 180;
constexpr float kJointErp = 0.9f;
constexpr int kJointIterations = 35;

Quat frameOf(Vec3 axis, Vec3 secondary) {
    Vec3 x = axis.normalized();
    if (x.lengthSquared() == 0) x = Vec3::right();
    Vec3 y = Vec3::projectOnPlane(secondary, x).normalized();
    if (y.lengthSquared() == 0)
        y = std::fabs(x.y) < 0.9f ? Vec3::projectOnPlane(Vec3::up(), x).normalized()
                                  : Vec3::projectOnPlane(Vec3::forward(), x).normalized();
    return Quat::lookRotation(Vec3::cross(x, y), y);
}

void setMotion(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float lo, float hi) {
    if (motion == JointMotion::Locked)
        c.setLimit(axis, 0, 0);
    else if (motion == JointMotion::Limited)
        c.setLimit(axis, lo, hi);
    else
        c.setLimit(axis, 1, -1);
}

void setDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& d, float target) {
    if (d.positionSpring <= 0 && d.positionDamper <= 0) return;
    c.enableSpring(axis, true);
    // Left to limit itself, the library quietly softens stiff springs: a limb sagged under them.
    c.setStiffness(axis, d.positionSpring, false);
    c.setDamping(axis, d.positionDamper, false);
    c.setEquilibriumPoint(axis, target);
}

/// Springs have no force limit of their own: soften each capped drive so that its spring's pull at the
/// present stretch stays within the drive's maximum force.
void limitDriveForces(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    const JointDrive* drives[6] = {&j.xDrive,        &j.yDrive,         &j.zDrive,
                                   &j.angularXDrive, &j.angularYZDrive, &j.angularYZDrive};
    bool any = false;
    for (const JointDrive* d : drives) any = any || (d->positionSpring > 0 && d->maximumForce < 1e30f);
    if (!any) return;
    c.calculateTransforms();
    for (int axis = 0; axis < 6; ++axis) {
        const JointDrive& d = *drives[axis];
        if (d.positionSpring <= 0 || d.maximumForce >= 1e30f) continue;
        float at = axis < 3 ? c.getRelativePivotPosition(axis) : c.getAngle(axis - 3);
        float rest = axis < 3 ? c.getTranslationalLimitMotor()->m_equilibriumPoint[axis]
                              : c.getRotationalLimitMotor(axis - 3)->m_equilibriumPoint;
        float stretch = std::fabs(at - rest);
        float limit = std::max(d.maximumForce, 0.0f);
        // The damper weakens with the spring, or it alone would hold what the spring may not.
        float share = stretch * d.positionSpring > limit ? limit / (stretch * d.positionSpring) : 1;
        c.setStiffness(axis, d.positionSpring * share, false);
        c.setDamping(axis, d.positionDamper * share, false);
    }
}

void configure(btGeneric6DofSpring2Constraint& c, Joint& j) {
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
        JointMotion lin[3] = {cj->xMotion, cj->yMotion, cj->zMotion};
        for (int i = 0; i < 3; ++i) setMotion(c, i, lin[i], -cj->linearLimit, cj->linearLimit);
        float lowX = kAngleSign > 0 ? cj->lowAngularXLimit : -cj->highAngularXLimit;
        float highX = kAngleSign > 0 ? cj->highAngularXLimit : -cj->lowAngularXLimit;
        // The middle axis of the library's angles turns at most a quarter.
        float y = std::min(std::fabs(cj->angularYLimit), 89.0f);
        setMotion(c, 3, cj->angularXMotion, lowX * kRad, highX * kRad);
        setMotion(c, 4, cj->angularYMotion, -y * kRad, y * kRad);
        setMotion(c, 5, cj->angularZMotion, -std::fabs(cj->angularZLimit) * kRad, std::fabs(cj->angularZLimit) * kRad);
        const JointDrive* linear[3] = {&cj->xDrive, &cj->yDrive, &cj->zDrive};
        for (int i = 0; i < 3; ++i) setDrive(c, i, *linear[i], cj->targetPosition[i]);
        float degrees;
        Vec3 axis;
        cj->targetRotation.normalized().toAngleAxis(degrees, axis);
        if (degrees > 180) degrees -= 360;
        Vec3 turn = axis * (degrees * kRad * kAngleSign);
        setDrive(c, 3, cj->angularXDrive, turn.x);
        setDrive(c, 4, cj->angularYZDrive, turn.y);
        setDrive(c, 5, cj->angularYZDrive, turn.z);
    } else if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        for (int i = 0; i < 3; ++i) c.setLimit(i, 0, 0);
        c.setLimit(4, 0, 0);
        c.setLimit(5, 0, 0);
        float lo = kAngleSign > 0 ? h->minLimit : -h->maxLimit;
        float hi = kAngleSign > 0 ? h->maxLimit : -h->minLimit;
        setMotion(c, 3, h->useLimits ? JointMotion::Limited : JointMotion::Free, lo * kRad, hi * kRad);
        if (h->useMotor) {
            c.enableMotor(3, true);
            c.setTargetVelocity(3, h->motorTargetVelocity * kRad * kAngleSign);
            c.setMaxMotorForce(3, h->motorForce);
        }
    }
}

}  // namespace

void PhysicsSystem::buildJoint(Joint& j) {
    Impl& m = *impl_;
    Rigidbody* own = j.getComponent<Rigidbody>();
    if (!own || !own->native_) return;
    Rigidbody* other = j.connectedBody.get();
    if (!j.connectedBody.empty() && (!other || !other->native_ || other == own)) return;
    Vec3 secondary = Vec3::up();
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) secondary = cj->secondaryAxis;
    Quat frame = frameOf(j.axis, secondary);
    Transform& ta = own->transform();
    btTransform ownLocal = pose(ta.rotation().inverse() * (ta.transformPoint(j.anchor) - ta.position()), frame);
    btTransform otherLocal;
    if (other) {
        Transform& tb = other->transform();
        otherLocal = pose(tb.rotation().inverse() * (tb.transformPoint(j.connectedAnchor) - tb.position()),
                          j.restRotation_ * frame);
    } else {
        otherLocal = pose(j.connectedAnchor, j.restRotation_ * frame);
    }
    auto n = std::make_unique<NativeJoint>();
    n->joint = &j;
    n->own = own;
    n->connected = other;
    btTransform frameOwn = own->native_->principal.inverse() * ownLocal;
    if (other) {
        btTransform frameOther = other->native_->principal.inverse() * otherLocal;
        n->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*other->native_->rigid(),
                                                                         *own->native_->rigid(), frameOther, frameOwn);
    } else {
        n->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(btTypedConstraint::getFixedBody(),
                                                                         *own->native_->rigid(), otherLocal, frameOwn);
    }
    configure(*n->constraint, j);
    // Hold the anchors together firmly, and give joints more solver passes than contacts: with the defaults a
    // doll swung about by one hand stretched a tenth of its height apart. At 35 passes a part, one jerked across
    // a metre three times a second opens by 1.2 to 1.6 cm (1.0 cm at 50, 1.7 cm at 30); the passes are most of a
    // step's cost.
    for (int axis = 0; axis < 3; ++axis) {
        n->constraint->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
        n->constraint->setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
    }
    n->constraint->setOverrideNumSolverIterations(kJointIterations);
    m.world.addConstraint(n->constraint.get(), !j.enableCollision);
    j.native_ = n.get();
    m.jointNatives.push_back(std::move(n));
}

void PhysicsSystem::destroyJoint(Joint& j) {
    Impl& m = *impl_;
    NativeJoint* n = j.native_;
    if (!n) return;
    m.world.removeConstraint(n->constraint.get());
    j.native_ = nullptr;
    std::erase_if(m.jointNatives, [n](auto& p) { return p.get() == n; });
}

void PhysicsSystem::detachJointsOf(Rigidbody& b) {
    std::vector<Joint*> touching;
    for (auto& n : impl_->jointNatives)
        if (n->own == &b || n->connected == &b) touching.push_back(n->joint);
    for (Joint* j : touching) destroyJoint(*j);
}

float PhysicsSystem::jointGap(const Joint& j) const {
    if (!j.native_) return 0;
    auto& c = *j.native_->constraint;
    c.calculateTransforms();
    return float((c.getCalculatedTransformA().getOrigin() - c.getCalculatedTransformB().getOrigin()).length());
}

// Keeping up with the scene ---------------------------------------------------------

Rigidbody* PhysicsSystem::bodyAbove(Collider& c) {
    // Walking up for a body means a type test per component; the line of ancestors is cheap to compare.
    std::uintptr_t key = 0;
    for (Transform* t = &c.transform(); t; t = t->parent()) key = key * 1000003u ^ reinterpret_cast<std::uintptr_t>(t);
    if (key != c.chainKey_ || c.bodiesEpoch_ != bodiesEpoch_) {
        c.chainKey_ = key;
        c.bodiesEpoch_ = bodiesEpoch_;
        c.above_ = liveBodyAbove(c);
    }
    return c.above_;
}

void PhysicsSystem::bodyChanged(Rigidbody& b) {
    ++bodiesEpoch_;
    auto& list = impl_->bodies;
    if (std::find(list.begin(), list.end(), &b) == list.end()) list.emplace_back(&b);
    b.rebuild_ = true;
}

void PhysicsSystem::bodyRemoved(Rigidbody& b) {
    ++bodiesEpoch_;
    destroyBody(b);
    std::erase(impl_->bodies, Ref<Rigidbody>(&b));
    for (auto& c : impl_->colliders)
        if (c && c->owner_ == &b) c->owner_ = nullptr;
}

void PhysicsSystem::colliderChanged(Collider& c) {
    auto& list = impl_->colliders;
    if (std::find(list.begin(), list.end(), &c) == list.end()) list.emplace_back(&c);
    if (c.owner_) c.owner_->rebuild_ = true;
    destroyLone(c);
}

void PhysicsSystem::colliderRemoved(Collider& c) {
    if (c.owner_) c.owner_->rebuild_ = true;
    c.owner_ = nullptr;
    destroyLone(c);
    std::erase(impl_->colliders, Ref<Collider>(&c));
}

void PhysicsSystem::jointChanged(Joint& j) {
    auto& list = impl_->joints;
    if (std::find(list.begin(), list.end(), &j) == list.end()) list.emplace_back(&j);
    destroyJoint(j);
}

void PhysicsSystem::jointRemoved(Joint& j) {
    destroyJoint(j);
    std::erase(impl_->joints, Ref<Joint>(&j));
}

void PhysicsSystem::teleport(Rigidbody& b) {
    NativeBody& n = *b.native_;
    Transform& t = b.transform();
    btTransform w = pose(t.position(), t.rotation()) * n.principal;
    n.rigid()->setWorldTransform(w);
    n.rigid()->setInterpolationWorldTransform(w);
    n.motion.target = w;
    n.moved = false;
    n.lastPosition = t.position();
    n.lastRotation = t.rotation();
}

void PhysicsSystem::sync() {
    Impl& m = *impl_;
    // Which body each collider joins can change with any re-parenting or enabling.
    // A setter may have named a component that has not been enabled yet: only live ones take part.
    auto stale = [](auto& r) { return !r || !r->activeAndEnabled(); };
    if (std::any_of(m.colliders.begin(), m.colliders.end(), stale)) {
        for (auto& r : std::vector<Ref<Collider>>(m.colliders))
            if (r && !r->activeAndEnabled()) colliderRemoved(*r);
        std::erase_if(m.colliders, [](auto& r) { return !r; });
    }
    if (std::any_of(m.bodies.begin(), m.bodies.end(), stale)) {
        for (auto& r : std::vector<Ref<Rigidbody>>(m.bodies))
            if (r && !r->activeAndEnabled()) bodyRemoved(*r);
        std::erase_if(m.bodies, [](auto& r) { return !r; });
    }
    for (auto& ref : m.colliders) {
        Collider* c = ref.get();
        if (!c) continue;
        Rigidbody* above = bodyAbove(*c);
        Rigidbody* owner = c->trigger_ ? nullptr : above;
        if (owner != c->owner_) {
            if (c->owner_) c->owner_->rebuild_ = true;
            if (owner) owner->rebuild_ = true;
            c->owner_ = owner;
        }
        if (owner) {
            destroyLone(*c);
            continue;
        }
        if (NativeObject* n = c->native_;
            n && (n->layer != c->object().layer() || !same(n->scale, absScale(c->transform().lossyScale())) ||
                  (n->trigger && n->body != above)))
            destroyLone(*c);
        if (!c->native_) buildLone(*c);
    }
    for (auto& ref : m.bodies) {
        Rigidbody* b = ref.get();
        if (!b) continue;
        if (NativeBody* n = b->native_; n && !b->rebuild_) {
            if (n->layer != b->object().layer()) b->rebuild_ = true;
            for (size_t i = 0; i < n->children.size() && !b->rebuild_; ++i) {
                Collider& c = *n->children[i];
                if (!same(n->childScales[i], absScale(c.transform().lossyScale()))) b->rebuild_ = true;
                if (&c.object() == &b->object()) continue;
                btTransform rel =
                    pose(b->transform().position(), b->transform().rotation()).inverse() * colliderPose(c);
                if ((rel.getOrigin() - n->childPoses[i].getOrigin()).length2() > 1e-10f) b->rebuild_ = true;
            }
        }
        if (b->rebuild_) destroyBody(*b);
        b->rebuild_ = false;
        if (!b->native_) {
            buildBody(*b);
            continue;
        }
        NativeBody& n = *b->native_;
        if (!same(b->transform().position(), n.lastPosition) || !same(b->transform().rotation(), n.lastRotation))
            teleport(*b);
    }
    for (auto& ref : m.joints)
        if (Joint* j = ref.get(); j && !j->native_) buildJoint(*j);
    for (auto& n : m.loneNatives) n->object->setWorldTransform(colliderPose(*n->collider));
    if (m.resort) {
        std::stable_sort(m.bodyNatives.begin(), m.bodyNatives.end(),
                         [](auto& a, auto& b) { return a->depth < b->depth; });
        m.resort = false;
    }
}

int PhysicsSystem::partsFor(float dt) {
    float fastest = 0;
    for (auto& n : impl_->bodyNatives) {
        if (n->moved) {
            btVector3 way = n->moveTarget.getOrigin() - n->rigid()->getWorldTransform().getOrigin();
            fastest = std::max(fastest, float(way.length()) / dt);
        } else if (n->dynamic) {
            btRigidBody& rb = *n->rigid();
            fastest =
                std::max(fastest, float(rb.getLinearVelocity().length() + rb.getAngularVelocity().length() * 0.1f));
        }
    }
    if (fastest > kCalmSpeed) briskSteps_ = kBriskHoldSteps;
    if (briskSteps_ == 0) return kCalmSubsteps;
    --briskSteps_;
    return kSubsteps;
}

void PhysicsSystem::physicsStep(World&, float dt) {
    sync();
    int parts = lastParts_ = partsFor(dt);
    float h = dt / float(parts);
    // Pushes given for the step last through every part of it; the library forgets them after each.
    for (auto& n : impl_->bodyNatives) {
        n->stepStart = n->rigid()->getWorldTransform();
        n->stepForce = n->rigid()->getTotalForce();
        n->stepTorque = n->rigid()->getTotalTorque();
    }
    for (int k = 0; k < parts; ++k) {
        for (auto& drive : drives_) drive(h);
        for (auto& n : impl_->jointNatives)
            if (auto* cj = n->joint ? dynamic_cast<ConfigurableJoint*>(n->joint) : nullptr)
                limitDriveForces(*n->constraint, *cj);
        // A moved kinematic body takes each part where it was, moving at the speed that reaches its share of the
        // way; the library works that speed out from the pose before. Placed at the goal first, it pulled its
        // joints a step too far.
        float f = float(k + 1) / float(parts);
        for (auto& n : impl_->bodyNatives) {
            if (k > 0 && n->dynamic) {
                n->rigid()->applyCentralForce(n->stepForce);
                n->rigid()->applyTorque(n->stepTorque);
            }
            if (!n->moved) continue;
            btTransform from = n->rigid()->getWorldTransform();
            btTransform& to = n->partTarget;
            to.setOrigin(n->stepStart.getOrigin().lerp(n->moveTarget.getOrigin(), f));
            to.setRotation(n->stepStart.getRotation().slerp(n->moveTarget.getRotation(), f));
            btTransform back;
            back.setOrigin(from.getOrigin() * 2 - to.getOrigin());
            back.setBasis((to.getBasis() * from.getBasis().transpose()).transpose() * from.getBasis());
            n->rigid()->setInterpolationWorldTransform(back);
            n->motion.target = from;
        }
        impl_->world.stepSimulation(h, 0);
        for (auto& n : impl_->bodyNatives)
            if (n->moved) {
                n->rigid()->setWorldTransform(n->partTarget);
                n->rigid()->setInterpolationWorldTransform(n->partTarget);
                n->motion.target = n->partTarget;
            }
    }
    for (auto& n : impl_->bodyNatives) n->moved = false;
    closeTornJoints();
    writeBack();
}

namespace {

// A joint still this far open after a step is one the solver cannot close: a body that will not give pulls
// against another (a finger drags a hand out of reach of a body pinned to its pose). Solved harder it only
// strains, so it is put back together; a joint that merely flexes stays the solver's.
constexpr float kTornGap = 0.02f;

bool holdsTogether(const Joint& j) {
    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j))
        return cj->xMotion == JointMotion::Locked && cj->yMotion == JointMotion::Locked &&
               cj->zMotion == JointMotion::Locked;
    return dynamic_cast<const HingeJoint*>(&j) != nullptr;
}

}  // namespace

void PhysicsSystem::closeTornJoints() {
    Impl& m = *impl_;
    m.torn.clear();
    bool any = false;
    for (auto& n : m.jointNatives) {
        NativeBody* own = n->own ? n->own->native_ : nullptr;
        if (!own || !own->dynamic || !n->joint || !holdsTogether(*n->joint)) continue;
        btGeneric6DofSpring2Constraint& c = *n->constraint;
        c.calculateTransforms();
        any = any ||
              (c.getCalculatedTransformA().getOrigin() - c.getCalculatedTransformB().getOrigin()).length() > kTornGap;
        m.torn.push_back(n.get());
    }
    if (!any) return;
    // Outward from the bodies above, so that a torn chain closes link by link toward its free end, and what hangs
    // from a body put back comes with it.
    std::stable_sort(m.torn.begin(), m.torn.end(),
                     [](NativeJoint* a, NativeJoint* b) { return a->own->native_->depth < b->own->native_->depth; });
    m.closed.clear();
    for (NativeJoint* n : m.torn) {
        btGeneric6DofSpring2Constraint& c = *n->constraint;
        btRigidBody& other = c.getRigidBodyA();
        bool carried = std::find(m.closed.begin(), m.closed.end(), &other) != m.closed.end();
        c.calculateTransforms();
        btVector3 to = c.getCalculatedTransformA().getOrigin();
        btVector3 from = c.getCalculatedTransformB().getOrigin();
        btVector3 gap = to - from;
        if (!carried && gap.length() <= kTornGap) continue;
        btRigidBody* body = n->own->native_->rigid();
        btTransform w = body->getWorldTransform();
        w.setOrigin(w.getOrigin() + gap);
        body->setWorldTransform(w);
        body->setInterpolationWorldTransform(w);
        m.closed.push_back(body);
        // And no longer drifting apart: the part of the anchors' relative speed that opened the joint goes.
        if (gap.length2() < 1e-12f) continue;
        btVector3 dir = gap.normalized();
        btVector3 otherSpeed = other.getVelocityInLocalPoint(to - other.getCenterOfMassPosition());
        btVector3 speed = body->getVelocityInLocalPoint(to - body->getCenterOfMassPosition());
        btScalar apart = (speed - otherSpeed).dot(dir);
        if (apart < 0) body->setLinearVelocity(body->getLinearVelocity() - dir * apart);
    }
}

// In as many parts as the last real step, so that the comparison is of the same simulation.
void PhysicsSystem::simulateOnly(float dt) {
    for (int k = 0; k < lastParts_; ++k) impl_->world.stepSimulation(dt / float(lastParts_), 0);
}

void PhysicsSystem::writeBack() {
    // Parents first, so that a nested body lands where the library put it.
    for (auto& n : impl_->bodyNatives) {
        if (!n->dynamic) continue;
        btTransform w = n->rigid()->getWorldTransform() * n->principal.inverse();
        Transform& t = n->body->transform();
        Vec3 p = zv(w.getOrigin());
        Quat q = zq(w.getRotation());
        // One write, so that the descendants are brought up to date once.
        if (Transform* up = t.parent())
            t.setLocalPose(up->inverseTransformPoint(p), up->rotation().inverse() * q);
        else
            t.setLocalPose(p, q);
        n->lastPosition = t.position();
        n->lastRotation = t.rotation();
    }
}

void PhysicsSystem::setGravity(Vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(bt(g));
    for (auto& n : impl_->bodyNatives)
        if (n->dynamic && n->body->useGravity_) n->rigid()->setGravity(bt(g));
}

void PhysicsSystem::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMask::valid(a) || !LayerMask::valid(b)) return;
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore)
            collisionMatrix_[x] &= ~(1u << y);
        else
            collisionMatrix_[x] |= 1u << y;
    }
    // Pairs already found were let through by the old matrix.
    for (auto& ref : impl_->bodies)
        if (ref) ref->rebuild_ = true;
    for (auto& ref : impl_->colliders)
        if (ref) destroyLone(*ref);
}

// Contacts and triggers -----------------------------------------------------------

namespace {

Collider* colliderOf(const NativeObject& n, int index) {
    if (n.collider) return n.collider;
    if (index >= 0 && size_t(index) < n.children.size()) return n.children[size_t(index)];
    return n.children.empty() ? nullptr : n.children.front();
}

enum class Phase { Begin, Stay, End };

void deliver(Collider& self, Collider& other, bool trigger, Phase phase, const Contact& contact) {
    std::vector<Ref<Component>> targets;
    auto add = [&](Object& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) targets.emplace_back(&o.component(i));
    };
    add(self.object());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->object() != &self.object()) add(rb->object());
    Ref<Collider> otherRef(&other);
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !otherRef) continue;
        if (trigger) {
            if (phase == Phase::Begin) ComponentHooks::triggerBegin(*c, other);
            if (phase == Phase::Stay) ComponentHooks::triggerStay(*c, other);
            if (phase == Phase::End) ComponentHooks::triggerEnd(*c, other);
        } else {
            if (phase == Phase::Begin) ComponentHooks::contactBegin(*c, contact);
            if (phase == Phase::Stay) ComponentHooks::contactStay(*c, contact);
            if (phase == Phase::End) ComponentHooks::contactEnd(*c, contact);
        }
    }
}

}  // namespace

Vec3 pointVelocity(const btCollisionObject* o, const btVector3& at) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    return rb ? zv(rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition())) : Vec3::zero();
}

void PhysicsSystem::gatherContacts() {
    Impl& m = *impl_;
    for (auto& p : m.pairs) p.seen = false;
    int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* man = m.dispatcher.getManifoldByIndexInternal(i);
        auto* na = static_cast<NativeObject*>(man->getBody0()->getUserPointer());
        auto* nb = static_cast<NativeObject*>(man->getBody1()->getUserPointer());
        if (!na || !nb) continue;
        for (int k = 0; k < man->getNumContacts(); ++k) {
            // The broad phase only knows boxes; a pair touches when it has a real point.
            const btManifoldPoint& pt = man->getContactPoint(k);
            if (pt.getDistance() > kContactDistance) continue;
            Collider* ca = colliderOf(*na, pt.m_index0);
            Collider* cb = colliderOf(*nb, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            if (!layersCollide(ca->object().layer(), cb->object().layer())) continue;
            Impl::Pair* pair = nullptr;
            for (auto& p : m.pairs)
                if ((p.a == ca && p.b == cb) || (p.a == cb && p.b == ca)) pair = &p;
            if (!pair) {
                m.pairs.emplace_back();
                pair = &m.pairs.back();
                pair->a = Ref<Collider>(ca);
                pair->b = Ref<Collider>(cb);
                pair->trigger = ca->trigger_ || cb->trigger_;
                pair->fresh = true;
            }
            if (!pair->seen) {
                pair->onA = Contact{};
                pair->onB = Contact{};
                pair->deepest = 1e30f;
                pair->seen = true;
            }
            bool swapped = pair->a == cb;
            Contact& onA = swapped ? pair->onB : pair->onA;
            Contact& onB = swapped ? pair->onA : pair->onB;
            Vec3 normal = zv(pt.m_normalWorldOnB);
            Vec3 impulse = normal * float(pt.getAppliedImpulse());
            if (pt.getDistance() < pair->deepest) {
                pair->deepest = pt.getDistance();
                Vec3 velA = pointVelocity(man->getBody0(), pt.m_positionWorldOnA);
                Vec3 velB = pointVelocity(man->getBody1(), pt.m_positionWorldOnB);
                onA.point = zv(pt.m_positionWorldOnA);
                onB.point = zv(pt.m_positionWorldOnB);
                onA.normal = normal;
                onB.normal = -normal;
                onA.relativeVelocity = velA - velB;
                onB.relativeVelocity = velB - velA;
            }
            onA.impulse += impulse;
            onB.impulse -= impulse;
            ++onA.pointCount;
            ++onB.pointCount;
        }
    }
}

void PhysicsSystem::afterPhysicsStep(World&) {
    Impl& m = *impl_;
    gatherContacts();
    struct Event {
        Ref<Collider> a, b;
        bool trigger;
        Phase phase;
        Contact onA, onB;
    };
    std::vector<Event> events;
    std::vector<Impl::Pair> kept;
    for (auto& p : m.pairs) {
        if (!p.seen) {
            events.push_back({p.a, p.b, p.trigger, Phase::End, p.onA, p.onB});
            continue;
        }
        events.push_back({p.a, p.b, p.trigger, p.fresh ? Phase::Begin : Phase::Stay, p.onA, p.onB});
        p.fresh = false;
        kept.push_back(p);
    }
    m.pairs = std::move(kept);
    // Callbacks may deactivate, re-parent or change layers: each reads its colliders afresh.
    for (Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        e.onA.thisCollider = a;
        e.onA.collider = b;
        e.onA.rigidbody = b->attachedRigidbody();
        deliver(*a, *b, e.trigger, e.phase, e.onA);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        e.onB.thisCollider = b;
        e.onB.collider = a;
        e.onB.rigidbody = a->attachedRigidbody();
        deliver(*b, *a, e.trigger, e.phase, e.onB);
    }
}

// Casts -------------------------------------------------------------------------------

namespace {

struct NearestHit : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    btVector3 direction;
    Collider* collider = nullptr;
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* n = static_cast<NativeObject*>(r.m_collisionObject->getUserPointer());
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = n ? colliderOf(*n, n->collider ? -1 : child) : nullptr;
        if (!c || !mask.contains(c->object().layer())) return m_closestHitFraction;
        btVector3 nrm = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A ray that starts inside a collider does not hit it on the way out.
        if (r.m_hitFraction <= 0 || nrm.dot(direction) > 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = nrm;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !(maxDistance > 0)) return false;
    sync();
    impl_->world.updateAabbs();
    float length = std::min(maxDistance, kFarRay);
    NearestHit cb;
    cb.mask = mask;
    cb.direction = bt(dir);
    impl_->world.rayTest(bt(origin), bt(origin + dir * length), cb);
    if (!cb.collider) return false;
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = zv(cb.normal.normalized());
    hit.collider = cb.collider;
    return true;
}

// Bodies ------------------------------------------------------------------------------

namespace {
btRigidBody* rigidOf(const Rigidbody& b, const NativeBody* n) {
    (void)b;
    return n ? n->rigid() : nullptr;
}
}  // namespace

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
    if (!b.native_) sync();
    auto* rb = rigidOf(b, b.native_);
    if (!rb || !b.native_->dynamic) return;
    btVector3 f = bt(force);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= btScalar(b.mass_);
    btVector3 rel = bt(position) - rb->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        rb->applyForce(f, rel);
    else
        rb->applyImpulse(f, rel);
}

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
    n->moveTarget = pose(t.position(), t.rotation()) * n->principal;
    n->moved = true;
    n->lastPosition = t.position();
    n->lastRotation = t.rotation();
}

void PhysicsSystem::applyRelativeSpin(Rigidbody& a, Rigidbody* b, Vec3 deltaOmega) {
    auto* ra = rigidOf(a, a.native_);
    if (!ra || !a.native_->dynamic) return;
    btRigidBody* rb = b && b->native_ && b->native_->dynamic ? b->native_->rigid() : nullptr;
    btMatrix3x3 k = ra->getInvInertiaTensorWorld();
    if (rb) k = k + rb->getInvInertiaTensorWorld();
    if (std::fabs(k.determinant()) < 1e-12f) return;
    btVector3 j = k.inverse() * bt(deltaOmega);
    ra->applyTorqueImpulse(j);
    if (rb) rb->applyTorqueImpulse(-j);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// The current world's settings ---------------------------------------------------------

Vec3 Physics::gravity() { return PhysicsSystem::of(World::current()).gravity(); }
void Physics::setGravity(Vec3 g) { PhysicsSystem::of(World::current()).setGravity(g); }
bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    return PhysicsSystem::of(World::current()).raycast(origin, direction, hit, maxDistance, mask);
}
void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem::of(World::current()).ignoreLayerCollision(a, b, ignore);
}
bool Physics::getIgnoreLayerCollision(int a, int b) { return !PhysicsSystem::of(World::current()).layersCollide(a, b); }

}  // namespace zel
