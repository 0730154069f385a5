// Contacts and triggers reported to the components after each step, and ray casts.

#include "engine/physics/physics_native.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel {

using namespace detail;

namespace {

constexpr float kContactDistance = 0.005f;  // a point this close counts as touching
// Caps the cast, so that an infinite maxDistance still gives the library a finite end point.
constexpr float kFarRay = 1e5f;

}  // namespace

// Contacts and triggers -----------------------------------------------------------

namespace {

// A lone object answers with its own collider and ignores the index; a body looks the index up
// among its shape slots. An index out of range falls back to the first child, and a body without
// children gives null.
Collider* colliderOf(const NativeObject& n, int index) {
    if (n.collider) return n.collider;
    if (index >= 0 && size_t(index) < n.children.size()) return n.children[size_t(index)];
    return n.children.empty() ? nullptr : n.children.front();
}

enum class Phase { Begin, Stay, End };

// Tells every component on self's object, and on its body's object when that is a different one;
// without that check, components beside the body would hear each event twice. The targets are
// gathered as Refs before the first hook runs, because a hook may remove components or the other
// collider, so both are tested again before each call.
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

// Anything that is not a rigid body counts as standing still. The library wants the point as an
// offset from the centre of mass, hence the subtraction.
Vec3 pointVelocity(const btCollisionObject* o, const btVector3& at) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    return rb ? zv(rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition())) : Vec3::zero();
}

// Folds the library's contact points into one record per pair of colliders. Pairs still unseen at
// the end have parted, which afterPhysicsStep reads as their End.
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
            // The broad phase compares one layer per native object, while a body's colliders may
            // sit on objects with layers of their own, so the colliders' layers are tested here.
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
            // Cleared at the pair's first point in this step, not for all pairs up front: a pair
            // that has parted keeps its last touching contact, and its End event carries that.
            if (!pair->seen) {
                pair->onA = Contact{};
                pair->onB = Contact{};
                pair->deepest = 1e30f;
                pair->seen = true;
            }
            // The library may list the two bodies in the opposite order to the stored pair; the
            // data then changes sides, so onA below belongs to body 0 of the manifold whichever
            // side of the pair that is.
            bool swapped = pair->a == cb;
            Contact& onA = swapped ? pair->onB : pair->onA;
            Contact& onB = swapped ? pair->onA : pair->onB;
            // The library's normal points from B towards A, so the impulse along it is what A
            // receives, and B gets the negative.
            Vec3 normal = zv(pt.m_normalWorldOnB);
            Vec3 impulse = normal * float(pt.getAppliedImpulse());
            // Point, normal and velocity come from the deepest point, while impulses and the count
            // add up over all of them. With distances -0.01 and then -0.03, the second replaces
            // the first and pointCount is 2.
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

// Turns the pair records into events, then delivers them. A pair touching for three steps and then
// parting gives Begin, Stay, Stay, End, and is dropped, so a later touch begins anew.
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
    // The list is settled before any callback runs, and the events hold their own copies.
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
        // Side A's callbacks may have destroyed either collider, so both are fetched again before
        // B is told.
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

// Keeps the nearest acceptable hit. Returning the old fraction turns a hit down without shortening
// the ray, so colliders behind it can still be found.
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

// Leaves hit untouched when it returns false. The negated comparison also turns away a NaN
// distance. Poses and boxes are refreshed first, or the ray would be tested against where things
// used to be.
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
    // The fraction is of the capped length: 0.25 of a 10 unit ray is 2.5.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = zv(cb.normal.normalized());
    hit.collider = cb.collider;
    return true;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
}  // namespace zel
