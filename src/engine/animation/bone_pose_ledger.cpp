/*
 * Remembers, per bone, the local pose before the first recorded write and the one after the last,
 * and puts the former back on request. The setters read the old pose, write the bone, then record,
 * in that order. record() files the entry through find(), which keeps a hash table of indices into
 * the entry list. restore() ends the cycle by emptying both.
 */
#include "engine/animation/bone_pose_ledger.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace zel {

LocalPose LocalPose::of(const Transform& bone) { return {bone.localPosition(), bone.localRotation()}; }

bool LocalPose::same(const LocalPose& o) const {
    return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
           rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
           rotation.w == o.rotation.w;
}

BonePoseLedger& BonePoseLedger::of(World& world) { return AnimationSystem::of(world).ledger(); }

// Linear probing needs a free slot to stop at, so the table is kept at most half full. Its size
// starts at 64 and doubles, staying a power of two as the mask requires. A newly added entry
// already holds the current pose as `written`, so nullptr tells the caller that nothing is left to
// update.
BonePoseLedger::Entry* BonePoseLedger::find(std::uint64_t key, bool add, Transform& bone, const LocalPose& before) {
    if (table_.size() < (entries_.size() + 1) * 2) {
        // Grow and re-file every entry; only when more bones are written than ever before.
        table_.assign(std::max<size_t>(64, table_.size() * 2), 0);
        for (size_t i = 0; i < entries_.size(); ++i) {
            size_t mask = table_.size() - 1;
            size_t h = size_t(entries_[i].bone.key() * 0x9E3779B97F4A7C15ull) & mask;
            while (table_[h]) h = (h + 1) & mask;
            table_[h] = std::uint32_t(i + 1);
        }
    }
    size_t mask = table_.size() - 1;
    for (size_t h = size_t(key * 0x9E3779B97F4A7C15ull) & mask;; h = (h + 1) & mask) {
        if (!table_[h]) {
            if (!add) return nullptr;
            entries_.push_back({bone, before, LocalPose::of(bone)});
            table_[h] = std::uint32_t(entries_.size());
            return nullptr;
        }
        Entry& e = entries_[table_[h] - 1];
        if (e.bone.key() == key) return &e;
    }
}

void BonePoseLedger::record(Transform& bone, const LocalPose& before) {
    RefBase key;
    key.assign(&bone);
    if (Entry* e = find(key.key(), true, bone, before)) e->written = LocalPose::of(bone);
}

void BonePoseLedger::setLocalRotation(Transform& bone, Quat rotation) {
    LocalPose before = LocalPose::of(bone);
    bone.setLocalRotation(rotation);
    record(bone, before);
}

void BonePoseLedger::setLocalPose(Transform& bone, Vec3 position, Quat rotation) {
    LocalPose before = LocalPose::of(bone);
    bone.setLocalPose(position, rotation);
    record(bone, before);
}

void BonePoseLedger::restore() {
    for (const Entry& e : entries_) {
        Transform* bone = e.bone.get();
        // `before` goes back only if the bone still holds exactly `written`; destroyed bones are
        // skipped.
        if (bone && LocalPose::of(*bone).same(e.written)) bone->setLocalPose(e.before.position, e.before.rotation);
    }
    entries_.clear();
    std::fill(table_.begin(), table_.end(), 0u);
}

}  // namespace zel
