#include "engine/animation/bone_pose_ledger.hpp"

#include "engine/animation/animation_system.hpp"
#include "engine/scene/transform.hpp"

namespace zel {

LocalPose LocalPose::of(const Transform& bone) { return {bone.localPosition(), bone.localRotation()}; }

bool LocalPose::same(const LocalPose& o) const {
    return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
           rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
           rotation.w == o.rotation.w;
}

BonePoseLedger& BonePoseLedger::of(World& world) { return AnimationSystem::of(world).ledger(); }

void BonePoseLedger::record(Transform& bone, const LocalPose& before) {
    RefBase key;
    key.assign(&bone);
    auto [it, added] = index_.emplace(key.key(), entries_.size());
    if (added)
        entries_.push_back({bone, before, LocalPose::of(bone)});
    else
        entries_[it->second].written = LocalPose::of(bone);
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
        if (bone && LocalPose::of(*bone).same(e.written)) bone->setLocalPose(e.before.position, e.before.rotation);
    }
    entries_.clear();
    index_.clear();
}

}  // namespace zel
