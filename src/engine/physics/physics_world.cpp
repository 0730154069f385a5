// The physics world and its step: the library's world, the parts a step is taken in, and the poses written back
// to the scene.

#include "engine/physics/joint.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_native.hpp"

#include <algorithm>

namespace zel {

using namespace detail;

namespace {

// Each step is taken in this many parts: a doll swung round fast by one hand opened its shoulder by a tenth of
// its height in whole steps, and one jerked across a metre three times a second by 8% in quarter steps.
constexpr int kSubsteps = 8;
// A doll led slowly or hanging still keeps together in half as many parts, at half the cost. Anything faster
// than this (a body, or a kinematic body's move) takes the full count, and keeps it a while: a doll swung back
// and forth strains hardest where the swing turns and it is slowest.
constexpr int kCalmSubsteps = 4;
constexpr float kCalmSpeed = 2.5f;  // metres per second; an end 0.1 m from the centre counts for a spin
constexpr int kBriskHoldSteps = 30;

}  // namespace

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {
    for (int layer = 0; layer < 32; ++layer) collisionMatrix_[layer] = PhysicsLayers::defaultMatrixRow(layer);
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
