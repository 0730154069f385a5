/*
 * Keeps lists of registered solvers, chains and head targets and runs the solve phase over them.
 * The lists hold plain pointers and own nothing, so an object has to be removed before it dies.
 * Adding a listed object again changes nothing, and neither does removing one that is not listed.
 * Bones are written through writeSolvedBone, which sets the world pose and records the local pose
 * from before.
 */
#include "engine/ik/ik_system.hpp"

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/ik/fabrik_chain.hpp"
#include "engine/ik/full_body_ik.hpp"

#include <algorithm>

namespace zel {

namespace {

template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Counts the transform itself, so a root gives 1 and null gives 0, which sorts a chain without a
// base bone first.
int depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

}  // namespace

IkSystem& IkSystem::of(World& world) {
    if (auto* s = world.system<IkSystem>()) return *s;
    return world.addSystem(std::make_unique<IkSystem>());
}

void IkSystem::add(FullBodyIK& solver) {
    if (std::find(solvers_.begin(), solvers_.end(), &solver) == solvers_.end()) solvers_.push_back(&solver);
}
void IkSystem::remove(FullBodyIK& solver) { removeFrom(solvers_, &solver); }
void IkSystem::add(FabrikChain& chain) {
    if (std::find(chains_.begin(), chains_.end(), &chain) == chains_.end()) chains_.push_back(&chain);
}
void IkSystem::remove(FabrikChain& chain) { removeFrom(chains_, &chain); }
void IkSystem::add(HeadEffector& head) {
    if (std::find(heads_.begin(), heads_.end(), &head) == heads_.end()) heads_.push_back(&head);
}
void IkSystem::remove(HeadEffector& head) { removeFrom(heads_, &head); }

HeadEffector* IkSystem::headFor(const FullBodyIK& solver) const {
    for (HeadEffector* h : heads_)
        if (h->ik.get() == &solver && h->activeAndEnabled()) return h;
    return nullptr;
}

// The insertion sort reorders chains_ itself, so later frames start from a list that is already
// nearly sorted. Its strict comparison keeps chains of equal depth in their relative order.
void IkSystem::solve(World&) {
    for (size_t i = 0; i < solvers_.size(); ++i)
        if (solvers_[i]->activeAndEnabled()) solvers_[i]->solve();
    // Chains nearer the root first, so that a chain hanging from another sees its parent solved.
    for (size_t i = 1; i < chains_.size(); ++i)
        for (size_t j = i; j > 0 && depth(chains_[j]->baseBone()) < depth(chains_[j - 1]->baseBone()); --j)
            std::swap(chains_[j], chains_[j - 1]);
    for (size_t i = 0; i < chains_.size(); ++i)
        if (chains_[i]->activeAndEnabled()) chains_[i]->solve();
}

void writeSolvedBone(Transform& bone, Quat rotation) {
    // Read before the bone is written, because the ledger needs the pose being replaced.
    LocalPose before = LocalPose::of(bone);
    bone.setRotation(rotation);
    BonePoseLedger::of(bone.world()).record(bone, before);
}

void writeSolvedBone(Transform& bone, Vec3 position, Quat rotation) {
    LocalPose before = LocalPose::of(bone);
    bone.setPosition(position);
    bone.setRotation(rotation);
    BonePoseLedger::of(bone.world()).record(bone, before);
}

}  // namespace zel
