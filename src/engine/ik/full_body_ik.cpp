/*
 * Gathers a biped's bone transforms into a BipedPose, turns the effector, limb and head settings
 * into BipedGoals, runs solveBiped on them and writes the result back to the scene. Bone
 * references come from the fields or from detectReferences, which matches bone names. Each solve
 * is one pass through gather, goals, solver and write-back. The bone and pose arrays share one
 * slot numbering, so the slot filled in gather is the one written at the end. Limb bends last from
 * pass to pass until a pass is skipped or the component is enabled again, while the rest pose is
 * taken once.
 */
#include "engine/ik/full_body_ik.hpp"

#include "engine/core/log.hpp"
#include "engine/ik/ik_system.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>
#include <string_view>

namespace zel {

void BodyEffector::describe(TypeBuilder<BodyEffector>& type) {
    type.field("position", &BodyEffector::position)
        .field("rotation", &BodyEffector::rotation)
        .field("positionWeight", &BodyEffector::positionWeight)
        .field("rotationWeight", &BodyEffector::rotationWeight)
        .field("target", &BodyEffector::target);
}

// Copies the bone's present world pose into the goal, once; it does not follow the bone
// afterwards. With no bone the old position and rotation stay, but the weights still change. A set
// target overwrites the pinned pose at the next solve.
void BodyEffector::pinToBone(float positionWeight_, float rotationWeight_) {
    if (Transform* b = bone.get()) {
        position = b->position();
        rotation = b->rotation();
    }
    positionWeight = positionWeight_;
    rotationWeight = rotationWeight_;
}

void LimbChain::describe(TypeBuilder<LimbChain>& type) {
    type.field("pull", &LimbChain::pull)
        .field("reach", &LimbChain::reach)
        .field("bendGoal", &LimbChain::bendGoal)
        .field("bendGoalWeight", &LimbChain::bendGoalWeight)
        .field("maintainRotationWeight", &LimbChain::maintainRotationWeight);
}

void FullBodyIK::describe(TypeBuilder<FullBodyIK>& type) {
    type.field("root", &FullBodyIK::root)
        .field("pelvis", &FullBodyIK::pelvis)
        .field("leftThigh", &FullBodyIK::leftThigh)
        .field("leftCalf", &FullBodyIK::leftCalf)
        .field("leftFoot", &FullBodyIK::leftFoot)
        .field("rightThigh", &FullBodyIK::rightThigh)
        .field("rightCalf", &FullBodyIK::rightCalf)
        .field("rightFoot", &FullBodyIK::rightFoot)
        .field("leftUpperArm", &FullBodyIK::leftUpperArm)
        .field("leftForearm", &FullBodyIK::leftForearm)
        .field("leftHand", &FullBodyIK::leftHand)
        .field("rightUpperArm", &FullBodyIK::rightUpperArm)
        .field("rightForearm", &FullBodyIK::rightForearm)
        .field("rightHand", &FullBodyIK::rightHand)
        .field("head", &FullBodyIK::head)
        .field("spine", &FullBodyIK::spine)
        .field("eyes", &FullBodyIK::eyes)
        .field("body", &FullBodyIK::body)
        .field("leftShoulder", &FullBodyIK::leftShoulder)
        .field("rightShoulder", &FullBodyIK::rightShoulder)
        .field("leftThighEffector", &FullBodyIK::leftThighEffector)
        .field("rightThighEffector", &FullBodyIK::rightThighEffector)
        .field("leftHandEffector", &FullBodyIK::leftHandEffector)
        .field("rightHandEffector", &FullBodyIK::rightHandEffector)
        .field("leftFootEffector", &FullBodyIK::leftFootEffector)
        .field("rightFootEffector", &FullBodyIK::rightFootEffector)
        .field("leftArm", &FullBodyIK::leftArm)
        .field("rightArm", &FullBodyIK::rightArm)
        .field("leftLeg", &FullBodyIK::leftLeg)
        .field("rightLeg", &FullBodyIK::rightLeg)
        .field("maintainHeadRotationWeight", &FullBodyIK::maintainHeadRotationWeight)
        .property("weight", &FullBodyIK::weight, &FullBodyIK::setWeight)
        .operation("detectReferences", &FullBodyIK::detectReferences);
}

void FullBodyIK::setWeight(float w) { weight_ = std::clamp(w, 0.0f, 1.0f); }

BodyEffector& FullBodyIK::effector(BodyEffectorType type) {
    // The order must match BodyEffectorType, because the clamped value is the index: -1 gives the
    // body and 12 gives the right foot.
    BodyEffector* all[] = {&body,
                           &leftShoulder,
                           &rightShoulder,
                           &leftThighEffector,
                           &rightThighEffector,
                           &leftHandEffector,
                           &rightHandEffector,
                           &leftFootEffector,
                           &rightFootEffector};
    int i = std::clamp(int(type), 0, kEffectorCount - 1);
    BodyEffector& e = *all[i];
    // Looked up again on each call, so a bone reference that was reassigned is picked up before
    // pinToBone reads it.
    e.bone = boneOf(BodyEffectorType(i));
    return e;
}

LimbChain& FullBodyIK::chain(BodyChainType type) {
    switch (type) {
    case BodyChainType::LeftArm: return leftArm;
    case BodyChainType::RightArm: return rightArm;
    case BodyChainType::LeftLeg: return leftLeg;
    case BodyChainType::RightLeg: return rightLeg;
    }
    // Reached only by a value outside the enum. The caller still gets something writable, and
    // solve, which asks for limbs 0 to 3, does not read it.
    return spareChain_;
}

// A limb's base and tip effectors share one chain: LeftShoulder (1) and LeftHand (5) both map to
// limb 0, the left arm. The body maps to -1 and gets the spare chain.
LimbChain& FullBodyIK::chainOf(BodyEffectorType type) {
    int limb = limbOf(type);
    return limb < 0 ? spareChain_ : chain(BodyChainType(limb));
}

Transform* FullBodyIK::boneOf(BodyEffectorType type) const {
    switch (type) {
    case BodyEffectorType::Body: return pelvis.get();
    case BodyEffectorType::LeftShoulder: return leftUpperArm.get();
    case BodyEffectorType::RightShoulder: return rightUpperArm.get();
    case BodyEffectorType::LeftThigh: return leftThigh.get();
    case BodyEffectorType::RightThigh: return rightThigh.get();
    case BodyEffectorType::LeftHand: return leftHand.get();
    case BodyEffectorType::RightHand: return rightHand.get();
    case BodyEffectorType::LeftFoot: return leftFoot.get();
    case BodyEffectorType::RightFoot: return rightFoot.get();
    }
    return nullptr;
}

namespace {

// The part of a bone's name after its rig's prefix ("rig:LeftHand" -> "LeftHand").
std::string_view plainName(std::string_view name) {
    // The last colon counts, so nested prefixes go too: "a:b:Head" becomes "Head".
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Parents come before their children, so a search through the list meets the bone nearer the root
// first along any one branch.
void collectBones(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.childCount(); ++i) collectBones(t.child(i), out);
}

}  // namespace

void FullBodyIK::detectReferences() {
    std::vector<Transform*> all;
    collectBones(transform(), all);
    auto fill = [&](Ref<Transform>& ref, std::initializer_list<std::string_view> names) {
        if (ref) return;
        // Names are the outer loop, so an earlier name found anywhere beats a later one found
        // higher up. References already set are kept, and the component's own transform is passed
        // over even when its name matches.
        for (std::string_view n : names)
            for (Transform* t : all)
                if (t != &transform() && plainName(t->object().name()) == n) {
                    ref = t;
                    return;
                }
    };
    fill(pelvis, {"Hips", "Pelvis"});
    fill(leftThigh, {"LeftUpLeg", "LeftThigh"});
    fill(leftCalf, {"LeftLeg", "LeftCalf"});
    fill(leftFoot, {"LeftFoot"});
    fill(rightThigh, {"RightUpLeg", "RightThigh"});
    fill(rightCalf, {"RightLeg", "RightCalf"});
    fill(rightFoot, {"RightFoot"});
    fill(leftUpperArm, {"LeftArm", "LeftUpperArm"});
    fill(leftForearm, {"LeftForeArm", "LeftForearm"});
    fill(leftHand, {"LeftHand"});
    fill(rightUpperArm, {"RightArm", "RightUpperArm"});
    fill(rightForearm, {"RightForeArm", "RightForearm"});
    fill(rightHand, {"RightHand"});
    fill(head, {"Head"});
    if (!root) root = &transform();
    // Filled only when the whole list is empty, so a partly filled list is left as it is. The
    // names run from the pelvis upward because gather numbers spine slots in list order and
    // accepts only a lower slot as parent.
    if (spine.empty())
        for (std::string_view n : {"Spine", "Spine1", "Spine2", "Spine3", "Chest", "UpperChest", "Neck"})
            for (Transform* t : all)
                if (plainName(t->object().name()) == n) {
                    spine.emplace_back(t);
                    break;
                }
    if (eyes.empty())
        for (std::string_view n : {"LeftEye", "RightEye"})
            for (Transform* t : all)
                if (plainName(t->object().name()) == n) {
                    eyes.emplace_back(t);
                    break;
                }
}

void FullBodyIK::onEnable() {
    bends_ = {};
    // The first enabling with all needed bones fixes the rest pose, and enabling again later,
    // perhaps in the middle of an animation, does not replace it. The quiet gather raises no
    // warning if references are not filled in yet; solve then takes the rest pose on its first
    // complete pass.
    if (!restTaken_ && gather(false)) {
        rest_ = BipedRest::of(pose_);
        restTaken_ = true;
    }
    IkSystem::of(world()).add(*this);
}
void FullBodyIK::onDisable() { IkSystem::of(world()).remove(*this); }
void FullBodyIK::onDestroy() { IkSystem::of(world()).remove(*this); }

bool FullBodyIK::gather(bool warn) {
    using P = BipedPose;
    bones_.fill(nullptr);
    bones_[P::kPelvis] = pelvis.get();
    int spineCount = 0;
    // Unset entries close up without leaving a gap, and entries beyond kMaxSpine get no slot.
    for (const Ref<Transform>& s : spine)
        if (Transform* t = s.get(); t && spineCount < P::kMaxSpine) bones_[size_t(P::kSpine + spineCount++)] = t;
    bones_[P::kHead] = head.get();
    const Ref<Transform>* limbs[kLimbCount][3] = {{&leftUpperArm, &leftForearm, &leftHand},
                                                  {&rightUpperArm, &rightForearm, &rightHand},
                                                  {&leftThigh, &leftCalf, &leftFoot},
                                                  {&rightThigh, &rightCalf, &rightFoot}};
    for (int l = 0; l < kLimbCount; ++l)
        for (int j = 0; j < 3; ++j) bones_[size_t(P::limbBone(l, j))] = limbs[l][j]->get();
    pose_.spineCount = spineCount;
    for (int i = 0; i < P::kBoneCount; ++i) {
        Transform* t = bones_[size_t(i)];
        pose_.present[size_t(i)] = t != nullptr;
        pose_.parent[size_t(i)] = -1;
        if (!t) continue;
        pose_.position[size_t(i)] = t->position();
        pose_.rotation[size_t(i)] = t->rotation();
        // The nearest ancestor among the solved bones; bones between them ride along rigidly.
        int depth = 0;
        // Climbs until an ancestor has a slot below this one. With an upper arm (slot 8) under an
        // unlisted collar bone under the third spine bone (slot 3), the climb passes the collar
        // bone and stores 3. The depth limit bounds the climb, and a bone without a solved
        // ancestor keeps -1.
        for (Transform* up = t->parent(); up && depth < 64 && pose_.parent[size_t(i)] < 0; up = up->parent(), ++depth)
            for (int j = 0; j < i; ++j)
                if (bones_[size_t(j)] == up) {
                    pose_.parent[size_t(i)] = std::int8_t(j);
                    break;
                }
    }
    // Completeness clears the flag, so a rig that loses a bone later warns once more, while one
    // that stays incomplete warns once rather than on every pass. A quiet gather leaves the flag
    // unset.
    if (pose_.complete()) {
        warned_ = false;
        return true;
    }
    if (warn && !warned_)
        Log::write(LogLevel::Warning, "The full-body solver is missing the pelvis or a limb bone; it does nothing",
                   label());
    warned_ = warned_ || warn;
    return false;
}

void FullBodyIK::solve() {
    // A skipped pass forgets the bends, so that solving resumes from the pose it finds then and
    // not from a side chosen long before.
    if (weight_ <= 0 || !gather()) {
        bends_ = {};
        return;
    }
    for (int i = 0; i < kEffectorCount; ++i) {
        BodyEffector& e = effector(BodyEffectorType(i));
        // The target's pose is stored in the effector itself, so values set by hand are lost while
        // a target is set, and the last target pose remains once it is cleared.
        if (Transform* t = e.target.get()) {
            e.position = t->position();
            e.rotation = t->rotation();
        }
        goals_.effectors[size_t(i)] = {e.position, e.rotation, e.positionWeight, e.rotationWeight};
    }
    for (int l = 0; l < kLimbCount; ++l) {
        const LimbChain& c = chain(BodyChainType(l));
        Transform* goal = c.bendGoal.get();
        goals_.limbs[size_t(l)] = {c.pull,           c.reach,
                                   goal != nullptr,  goal ? goal->position() : Vec3{},
                                   c.bendGoalWeight, c.maintainRotationWeight};
    }
    // The goals persist between passes; without this reset, the weight from an earlier head
    // effector would go on acting after headFor stops returning one.
    goals_.head = {};
    goals_.head.maintainRotationWeight = maintainHeadRotationWeight;
    if (HeadEffector* h = IkSystem::of(world()).headFor(*this)) {
        goals_.head.position = h->transform().position();
        goals_.head.positionWeight = h->positionWeight;
    }
    goals_.weight = weight_;
    // This has to come before solveBiped, which overwrites the pose in place; afterwards the
    // solved pose would be taken for the rest.
    if (!restTaken_) {
        rest_ = BipedRest::of(pose_);
        restTaken_ = true;
    }
    solveBiped(pose_, goals_, &bends_, &rest_);
    // A parent's slot is lower than its child's, so ancestors are written first; turning one later
    // would swing bones already placed. Only the pelvis also gets a position, since the other
    // bones keep their lengths and follow from rotations alone.
    for (int i = 0; i < BipedPose::kBoneCount; ++i) {
        Transform* t = bones_[size_t(i)];
        if (!t) continue;
        if (i == BipedPose::kPelvis)
            writeSolvedBone(*t, pose_.position[0], pose_.rotation[0]);
        else
            writeSolvedBone(*t, pose_.rotation[size_t(i)]);
    }
}

void HeadEffector::describe(TypeBuilder<HeadEffector>& type) {
    type.field("ik", &HeadEffector::ik).field("positionWeight", &HeadEffector::positionWeight);
}

// FullBodyIK holds no reference to its head effector and asks the IkSystem for one in each pass,
// so this registration is what links the two.
void HeadEffector::onEnable() { IkSystem::of(world()).add(*this); }
void HeadEffector::onDisable() { IkSystem::of(world()).remove(*this); }

}  // namespace zel
