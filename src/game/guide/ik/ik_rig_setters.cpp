/*
 * Small scripts that push a value into an IK rig, a head effector or a chain solver when they are
 * enabled. Most go through tweenFloat, which takes a function reaching one float in the target and
 * either writes it or hands a getter and setter to the tween engine. Weights that sit behind
 * accessor methods are tweened directly, and a few settings are plain writes. Effector and limb
 * numbers that come from content pass through checked() before the scripts use them on the rig.
 * The target reference must be assigned before enabling, except for the chain solver and guide
 * point lists, which skip empty entries.
 */
#include "game/guide/ik/ik_rig_setters.hpp"

#include "engine/tween/tween.hpp"
#include "game/guide/ik/ik_guide_point.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace zel::game {

namespace {

/// Tweens the float that `access` reaches in `target` to `to` over `duration` seconds, or with `atOnceWhenZero`
/// writes it straight away for a duration of 0. The tween holds the target, never the part of it that
/// `access` picks (an effector or a limb of a rig), and dies with the target.
template <class T, class Access>
void tweenFloat(const Ref<T>& target, Access access, float to, float duration, bool atOnceWhenZero = true) {
    // A copy of the reference for the closures to keep. The parameter usually refers to a field of
    // the setter, which may be gone while the tween still runs.
    Ref<T> t = target;
    // The part is looked up again through the target on each read and write, so no pointer into
    // the rig is kept between frames.
    auto get = [t, access] { return access(*t); };
    auto set = [t, access](float v) { access(*t) = v; };
    // Only an exact 0 takes the direct path, and then no tween is created. With the flag off, even
    // a 0 goes through the tween engine.
    if (atOnceWhenZero && duration == 0)
        set(to);
    else
        Tweens::to(&*t, get, set, to, duration);
}

// Templates store enumerations as numbers, so a value may lie outside the list; the rig would quietly take
// the nearest effector or a spare chain.
BodyEffectorType checked(BodyEffectorType type) {
    // Valid numbers run from 0 to kEffectorCount - 1, so both -1 and kEffectorCount itself throw.
    if (int(type) < 0 || int(type) >= kEffectorCount)
        throw std::runtime_error(fmt::format("No IK effector of type {}", int(type)));
    return type;
}

BodyChainType checked(BodyChainType type) {
    if (int(type) < 0 || int(type) >= kLimbCount)
        throw std::runtime_error(fmt::format("No IK limb of type {}", int(type)));
    return type;
}

// The member pointer picks which float of the limb to change, so one helper serves both the
// rotation and the bend goal weights.
void setOrTweenLimb(const Ref<FullBodyIK>& rig, BodyChainType limb, float LimbChain::*field, float to, float duration) {
    tweenFloat(
        rig, [limb, field](FullBodyIK& ik) -> float& { return ik.chain(limb).*field; }, to, duration);
}

// The effector counterpart of setOrTweenLimb. It does not check the type itself; callers pass it
// through checked() first.
void setOrTweenEffector(const Ref<FullBodyIK>& rig, BodyEffectorType type, float BodyEffector::*field, float to,
                        float duration) {
    tweenFloat(
        rig, [type, field](FullBodyIK& ik) -> float& { return ik.effector(type).*field; }, to, duration);
}

}  // namespace

// A listed effector can still give null if the rig has no bone assigned there, so callers need to
// test the result in either case.
Transform* IKUtils::getBoneReferenceForEffector(const FullBodyIK& rig, BodyEffectorType effector) {
    switch (effector) {
    case BodyEffectorType::Body: return rig.root.get();
    case BodyEffectorType::LeftShoulder: return rig.leftUpperArm.get();
    case BodyEffectorType::RightShoulder: return rig.rightUpperArm.get();
    case BodyEffectorType::LeftThigh: return rig.leftThigh.get();
    case BodyEffectorType::RightThigh: return rig.rightThigh.get();
    case BodyEffectorType::LeftHand: return rig.leftHand.get();
    case BodyEffectorType::RightHand: return rig.rightHand.get();
    case BodyEffectorType::LeftFoot: return rig.leftFoot.get();
    case BodyEffectorType::RightFoot: return rig.rightFoot.get();
    }
    // Reached when the number matches none of the listed effectors.
    return nullptr;
}

void SetIKBoneWeight::describe(TypeBuilder<SetIKBoneWeight>& type) {
    type.field("ik", &SetIKBoneWeight::ik)
        .field("effectorType", &SetIKBoneWeight::effectorType)
        .field("duration", &SetIKBoneWeight::duration)
        .field("positionWeight", &SetIKBoneWeight::positionWeight);
}

void SetIKBoneWeight::onEnable() {
    // The type is checked while the arguments are built, so a bad number throws here, on enabling,
    // and not later inside a running tween.
    setOrTweenEffector(ik, checked(effectorType), &BodyEffector::positionWeight, positionWeight, duration);
}

void SetIKBoneRotationWeight::describe(TypeBuilder<SetIKBoneRotationWeight>& type) {
    type.field("ik", &SetIKBoneRotationWeight::ik)
        .field("effectorType", &SetIKBoneRotationWeight::effectorType)
        .field("duration", &SetIKBoneRotationWeight::duration)
        .field("rotationWeight", &SetIKBoneRotationWeight::rotationWeight);
}

void SetIKBoneRotationWeight::onEnable() {
    setOrTweenEffector(ik, checked(effectorType), &BodyEffector::rotationWeight, rotationWeight, duration);
}

void SetIKHeadPositionWeight::describe(TypeBuilder<SetIKHeadPositionWeight>& type) {
    type.field("ik", &SetIKHeadPositionWeight::ik)
        .field("duration", &SetIKHeadPositionWeight::duration)
        .field("positionWeight", &SetIKHeadPositionWeight::positionWeight);
}

void SetIKHeadPositionWeight::onEnable() {
    // The target here is the head effector itself and not the body rig, so the tween lives and
    // dies with that effector.
    tweenFloat(
        ik, [](HeadEffector& head) -> float& { return head.positionWeight; }, positionWeight, duration);
}

void SetIKMaintainHeadRotation::describe(TypeBuilder<SetIKMaintainHeadRotation>& type) {
    type.field("ik", &SetIKMaintainHeadRotation::ik)
        .field("duration", &SetIKMaintainHeadRotation::duration)
        .field("value", &SetIKMaintainHeadRotation::value);
}

void SetIKMaintainHeadRotation::onEnable() {
    // This weight belongs to the rig as a whole, so there is no effector or limb number to check.
    tweenFloat(
        ik, [](FullBodyIK& rig) -> float& { return rig.maintainHeadRotationWeight; }, value, duration);
}

void SetIKMaintainLimbRotation::describe(TypeBuilder<SetIKMaintainLimbRotation>& type) {
    type.field("ik", &SetIKMaintainLimbRotation::ik)
        .field("limb", &SetIKMaintainLimbRotation::limb)
        .field("duration", &SetIKMaintainLimbRotation::duration)
        .field("value", &SetIKMaintainLimbRotation::value);
}

void SetIKMaintainLimbRotation::onEnable() {
    setOrTweenLimb(ik, checked(limb), &LimbChain::maintainRotationWeight, value, duration);
}

void SetIKBendGoal::describe(TypeBuilder<SetIKBendGoal>& type) {
    type.field("ik", &SetIKBendGoal::ik)
        .field("limb", &SetIKBendGoal::limb)
        .field("bendGoal", &SetIKBendGoal::bendGoal)
        .field("weight", &SetIKBendGoal::weight)
        .field("duration", &SetIKBendGoal::duration);
}

void SetIKBendGoal::onEnable() {
    // The goal is written before the weight starts to move, so the blend already pulls toward the
    // new goal. An empty bendGoal is written as well, replacing the old one. Since checked() has
    // passed here, the next line can use the limb as it is.
    ik->chain(checked(limb)).bendGoal = bendGoal;
    setOrTweenLimb(ik, limb, &LimbChain::bendGoalWeight, weight, duration);
}

void SetIKMappingWeight::describe(TypeBuilder<SetIKMappingWeight>& type) {
    type.field("ik", &SetIKMappingWeight::ik)
        .field("mappingWeight", &SetIKMappingWeight::mappingWeight)
        .field("duration", &SetIKMappingWeight::duration);
}

void SetIKMappingWeight::onEnable() {
    // The weight is reached through weight() and setWeight(), which tweenFloat cannot use because
    // it needs a reference to a float. A duration of 0 therefore has no direct write here and is
    // left to the tween engine.
    Ref<FullBodyIK> rig = ik;
    Tweens::to(
        &*rig, [rig] { return rig->weight(); }, [rig](float v) { rig->setWeight(v); }, mappingWeight, duration);
}

void SetFABRIKMappingWeight::describe(TypeBuilder<SetFABRIKMappingWeight>& type) {
    type.field("fabrik", &SetFABRIKMappingWeight::fabrik)
        .field("mappingWeight", &SetFABRIKMappingWeight::mappingWeight)
        .field("duration", &SetFABRIKMappingWeight::duration)
        .field("additionalFabriks", &SetFABRIKMappingWeight::additionalFabriks);
}

void SetFABRIKMappingWeight::onEnable() {
    // Joins the main chain and the extra ones so that a single loop treats them alike. A chain
    // listed twice gets two tweens toward the same value.
    std::vector<Ref<FabrikChain>> chains{fabrik};
    chains.insert(chains.end(), additionalFabriks.begin(), additionalFabriks.end());
    for (const Ref<FabrikChain>& chain : chains) {
        if (!chain) continue;
        // Each pair of closures holds its own reference, because the local list is gone when this
        // method returns while the tweens run on.
        Ref<FabrikChain> c = chain;
        Tweens::to(
            c.get(), [c] { return c->weight(); }, [c](float v) { c->setWeight(v); }, mappingWeight, duration);
    }
}

void SetIKArmReach::describe(TypeBuilder<SetIKArmReach>& type) {
    type.field("ik", &SetIKArmReach::ik).field("reach", &SetIKArmReach::reach);
}

void SetIKArmReach::onEnable() {
    // The arms are found through their hand effectors. The value is written directly, with no
    // blend.
    ik->chainOf(BodyEffectorType::LeftHand).reach = reach;
    ik->chainOf(BodyEffectorType::RightHand).reach = reach;
}

void SetIKEffectorReach::describe(TypeBuilder<SetIKEffectorReach>& type) {
    type.field("ik", &SetIKEffectorReach::ik)
        .field("reach", &SetIKEffectorReach::reach)
        .field("duration", &SetIKEffectorReach::duration)
        .field("effectors", &SetIKEffectorReach::effectors);
}

void SetIKEffectorReach::onEnable() {
    // Each entry is checked when its turn comes, so a bad number stops the loop after the earlier
    // entries have started their tweens. Passing false sends even a duration of 0 through the
    // tween engine.
    for (BodyEffectorType e : effectors) {
        BodyEffectorType type = checked(e);
        tweenFloat(
            ik, [type](FullBodyIK& rig) -> float& { return rig.chainOf(type).reach; }, reach, duration, false);
    }
}

void SetIKPull::describe(TypeBuilder<SetIKPull>& type) {
    type.field("ik", &SetIKPull::ik).field("chainType", &SetIKPull::chainType).field("pull", &SetIKPull::pull);
}

// A direct write with no way back: disabling the script leaves the new pull in place.
void SetIKPull::onEnable() { ik->chain(checked(chainType)).pull = pull; }

void ClearBendGoals::describe(TypeBuilder<ClearBendGoals>& type) {
    type.field("ik", &ClearBendGoals::ik).field("delay", &ClearBendGoals::delay);
}

Routine ClearBendGoals::doClear() {
    // The rig reference is read after the wait, so the rig assigned at that moment is the one that
    // changes.
    co_await seconds(delay);
    for (BodyChainType limb :
         {BodyChainType::LeftArm, BodyChainType::LeftLeg, BodyChainType::RightArm, BodyChainType::RightLeg})
        ik->chain(limb).bendGoal = {};
}

void ResetIKGuidePoints::describe(TypeBuilder<ResetIKGuidePoints>& type) {
    type.field("guidePoints", &ResetIKGuidePoints::guidePoints);
}

void ResetIKGuidePoints::onEnable() {
    // Loops over a copy of the list, so a reset that changes guidePoints cannot invalidate the
    // loop. Empty entries are skipped.
    for (const Ref<IKGuidePoint>& point : std::vector<Ref<IKGuidePoint>>(guidePoints))
        if (point) point->reset();
}

}  // namespace zel::game
