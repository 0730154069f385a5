// Keeping the library's world up to date with the scene: components that came, went or changed, and transforms
// written since the last step.

#include "engine/physics/joint.hpp"
#include "engine/physics/physics_native.hpp"

#include <algorithm>

namespace zel {

using namespace detail;

// The result is cached on the collider and looked up again only when the key or the epoch differs.
// bodyChanged and bodyRemoved raise the epoch, which covers a body that comes or goes on an
// unchanged line of ancestors.
Rigidbody* PhysicsSystem::bodyAbove(Collider& c) {
    // Walking up for a body means a type test per component; the line of ancestors is cheap to compare.
    std::uintptr_t key = 0;
    // Multiplying before each xor makes order count: the same ancestors in another order give
    // another key.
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

// Clearing owner_ keeps colliders from pointing at a body that is gone; the next sync finds them
// another body above or builds them a lone object.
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

// The body must already have its native. The library's pose is the transform's times principal,
// which writeBack undoes with the inverse.
void PhysicsSystem::teleport(Rigidbody& b) {
    NativeBody& n = *b.native_;
    Transform& t = b.transform();
    btTransform w = pose(t.position(), t.rotation()) * n.principal;
    n.rigid()->setWorldTransform(w);
    // The library works out a kinematic body's speed from the pose before, so both poses are set
    // alike and the jump adds none.
    n.rigid()->setInterpolationWorldTransform(w);
    n.motion.target = w;
    n.moved = false;
    n.lastPosition = t.position();
    n.lastRotation = t.rotation();
}

// Colliders go before bodies because their pass sets rebuild_ flags that the body pass acts on and
// clears.
void PhysicsSystem::sync() {
    Impl& m = *impl_;
    // Which body each collider joins can change with any re-parenting or enabling.
    // A setter may have named a component that has not been enabled yet: only live ones take part.
    auto stale = [](auto& r) { return !r || !r->activeAndEnabled(); };
    if (std::any_of(m.colliders.begin(), m.colliders.end(), stale)) {
        // A copy is walked because colliderRemoved erases from m.colliders.
        for (auto& r : std::vector<Ref<Collider>>(m.colliders))
            if (r && !r->activeAndEnabled()) colliderRemoved(*r);
        std::erase_if(m.colliders, [](auto& r) { return !r; });
    }
    if (std::any_of(m.bodies.begin(), m.bodies.end(), stale)) {
        // Done before the collider pass: bodyRemoved raises the epoch, so bodyAbove looks again
        // there.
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
            // Both sides need new shapes: a collider re-parented from body A to body B leaves A's
            // and joins B's.
            if (c->owner_) c->owner_->rebuild_ = true;
            if (owner) owner->rebuild_ = true;
            c->owner_ = owner;
        }
        if (owner) {
            destroyLone(*c);
            continue;
        }
        // A changed layer or scale, or another body above a trigger, calls for a new lone object;
        // a changed pose does not, as it is set further down.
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
                // The distance is squared, so 1e-10 stands for a shift of 1e-5 units.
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
        // writeBack and teleport record the pose they leave, so a difference means the transform
        // was written since.
        if (!same(b->transform().position(), n.lastPosition) || !same(b->transform().rotation(), n.lastRotation))
            teleport(*b);
    }
    for (auto& ref : m.joints)
        if (Joint* j = ref.get(); j && !j->native_) buildJoint(*j);
    for (auto& n : m.loneNatives) n->object->setWorldTransform(colliderPose(*n->collider));
    if (m.resort) {
        // writeBack needs parents before nested bodies; the stable sort keeps bodies of equal
        // depth in their order.
        std::stable_sort(m.bodyNatives.begin(), m.bodyNatives.end(),
                         [](auto& a, auto& b) { return a->depth < b->depth; });
        m.resort = false;
    }
}

}  // namespace zel
