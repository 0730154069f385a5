/*
 * Puts designer values onto a ragdoll rig, its single muscles, its puppet behaviour or a bone pin
 * when a component is enabled or reaches its first frame. The weight setters choose by their
 * duration between a plain write and a tween from the present value, and the tween belongs to the
 * object being changed, not to the component that asked for it. The pin weight setters for the rig
 * and for a bone also keep their tween, so that disabling can end it. Mapping weight has an extra
 * step: an Active rig brought to 0 passes through one Kinematic frame. The last two components
 * work the other way round and poll a behaviour's state on every update.
 */
#include "game/guide/ragdoll/ragdoll_rig_setters.hpp"

#include "engine/physics/rigidbody.hpp"
#include "game/guide/pins/pin_animator_bone.hpp"

#include <algorithm>

namespace zel::game {

namespace {

/// A float of the rig, tweened from its value now; the tween dies with the rig.
Tween tweenRig(RagdollRig& rig, float RagdollRig::*value, float to, float seconds) {
    // The member pointer picks the field, so this one helper serves the mapping, muscle and pin
    // weights and the muscle spring. The lambdas hold a plain pointer to the rig, which is enough
    // because the rig also owns the tween.
    RagdollRig* r = &rig;
    return Tweens::to(
        r, [r, value] { return r->*value; }, [r, value](float v) { r->*value = v; }, to, seconds);
}

/// One muscle's own weight, tweened the same way.
Tween tweenMuscle(RagdollRig& rig, size_t muscle, float Muscle::*value, float to, float seconds) {
    RagdollRig* r = &rig;
    // The muscle is looked up by index at every step, as a pointer into the vector would dangle if
    // the list were reallocated. An index past the end reads as 0 and writes nothing.
    auto get = [r, muscle, value] { return muscle < r->muscles.size() ? r->muscles[muscle].*value : 0.0f; };
    auto set = [r, muscle, value](float v) {
        if (muscle < r->muscles.size()) r->muscles[muscle].*value = v;
    };
    return Tweens::to(r, get, set, to, seconds);
}

// Muscles are matched by their rigidbody, so the order of the limbs does not matter, repeats
// change nothing and a limb without a muscle in this rig is ignored. With muscles A, B and C,
// limbs holding only B, listed 1 and others 0.2, B goes to 1 while A and C go to 0.2, or keep
// their values if setOthers is false.
void setMuscles(RagdollRig& rig, const std::vector<Ref<Rigidbody>>& limbs, float Muscle::*value, float listed,
                bool setOthers, float others, float seconds) {
    for (size_t i = 0; i < rig.muscles.size(); ++i) {
        const Ref<Rigidbody>& body = rig.muscles[i].rigidbody;
        // A muscle without a body counts as unlisted, even when the list contains an empty entry.
        bool inList = body && std::find(limbs.begin(), limbs.end(), body) != limbs.end();
        if (!inList && !setOthers) continue;
        float to = inList ? listed : others;
        // Tweened muscles each get their own tween from their own present value, so they start
        // apart but arrive after the same time.
        if (seconds == 0)
            rig.muscles[i].*value = to;
        else
            tweenMuscle(rig, i, value, to, seconds);
    }
}

// The rig comes in as a Ref by value because a coroutine keeps its parameters across the wait. The
// Ref is tested again afterwards, since the rig may be gone by the next frame.
Routine calmRig(Ref<RagdollRig> rig) {
    rig->setMode(RagdollMode::Kinematic);
    co_await nextFrame();
    // Kept as designed: Active again, whatever was set meanwhile.
    if (rig) rig->setMode(RagdollMode::Active);
}

}  // namespace

void SetRagdollRigMappingWeight::describe(TypeBuilder<SetRagdollRigMappingWeight>& type) {
    type.field("puppet", &SetRagdollRigMappingWeight::puppet)
        .field("mappingWeight", &SetRagdollRigMappingWeight::mappingWeight)
        .field("duration", &SetRagdollRigMappingWeight::duration)
        .operation("setMappingWeight", &SetRagdollRigMappingWeight::setMappingWeight);
}

// The mode test matters because calmRig ends in Active whatever it began in: without it, a rig
// held Kinematic on purpose would be switched to Active.
void SetRagdollRigMappingWeight::calm(RagdollRig& rig) {
    // On the rig, so that it outlives this setter.
    if (rig.mode() == RagdollMode::Active) rig.start(calmRig(&rig));
}

void SetRagdollRigMappingWeight::onEnable() {
    RagdollRig& rig = *puppet;
    // Only exactly 0 calms; 0.01 does not. This choice and the tween's goal are both fixed here,
    // so changing mappingWeight while the tween runs affects neither.
    bool calming = mappingWeight == 0;
    if (duration == 0) {
        rig.mappingWeight = mappingWeight;
        if (calming) calm(rig);
        return;
    }
    RagdollRig* r = &rig;
    // The callback is appended after the tween, so the rig turns Kinematic only once the fade to 0
    // is over. It captures just the rig and calls a static method, so nothing in the sequence
    // depends on this component still existing.
    Sequence s = Tweens::sequence(rig);
    s.append(tweenRig(rig, &RagdollRig::mappingWeight, mappingWeight, duration));
    if (calming) s.appendCallback(rig, [r] { calm(*r); });
}

// The component's own field is updated too, so that the next enable goes to w and not back to the
// earlier setting.
void SetRagdollRigMappingWeight::setMappingWeight(float w) {
    mappingWeight = w;
    puppet->mappingWeight = w;
}

void SetRagdollRigMode::describe(TypeBuilder<SetRagdollRigMode>& type) {
    type.field("puppet", &SetRagdollRigMode::puppet).field("mode", &SetRagdollRigMode::mode);
}

// Happens once, on the first frame, so enabling the component again does not set the mode again,
// unlike the weight setters, which act on every enable.
void SetRagdollRigMode::onFirstFrame() { puppet->setMode(mode); }

void SetRagdollRigState::describe(TypeBuilder<SetRagdollRigState>& type) {
    type.field("puppet", &SetRagdollRigState::puppet).field("state", &SetRagdollRigState::state);
}

void SetRagdollRigState::onFirstFrame() { puppet->setState(state); }

void SetPuppetMuscleWeight::describe(TypeBuilder<SetPuppetMuscleWeight>& type) {
    type.field("puppet", &SetPuppetMuscleWeight::puppet)
        .field("muscleWeight", &SetPuppetMuscleWeight::muscleWeight)
        .field("duration", &SetPuppetMuscleWeight::duration)
        .operation("setMuscleWeight", &SetPuppetMuscleWeight::setMuscleWeight);
}

// The tween is not kept, so once begun it goes on to its goal even if this component is disabled.
void SetPuppetMuscleWeight::onEnable() {
    if (duration == 0)
        puppet->muscleWeight = muscleWeight;
    else
        tweenRig(*puppet, &RagdollRig::muscleWeight, muscleWeight, duration);
}

void SetPuppetMuscleWeight::setMuscleWeight(float w) {
    muscleWeight = w;
    puppet->muscleWeight = w;
}

void SetPuppetPinWeight::describe(TypeBuilder<SetPuppetPinWeight>& type) {
    type.field("puppet", &SetPuppetPinWeight::puppet)
        .field("pinWeight", &SetPuppetPinWeight::pinWeight)
        .field("duration", &SetPuppetPinWeight::duration)
        .field("killTweenWhenDisabled", &SetPuppetPinWeight::killTweenWhenDisabled);
}

// Only the tween needs keeping, as the immediate write leaves nothing to stop. With
// killTweenWhenDisabled on, disabling partway leaves the rig's pin weight at whatever value it had
// reached.
void SetPuppetPinWeight::onEnable() {
    if (duration == 0)
        puppet->pinWeight = pinWeight;
    else
        keep(tweenRig(*puppet, &RagdollRig::pinWeight, pinWeight, duration));
}

void SetPuppetBehaviorMuscleSpring::describe(TypeBuilder<SetPuppetBehaviorMuscleSpring>& type) {
    type.field("puppet", &SetPuppetBehaviorMuscleSpring::puppet)
        .field("muscleSpring", &SetPuppetBehaviorMuscleSpring::muscleSpring)
        .field("duration", &SetPuppetBehaviorMuscleSpring::duration);
}

// A negative duration also sets the spring at once here, while the weight setters compare with
// exactly 0.
void SetPuppetBehaviorMuscleSpring::onEnable() {
    if (duration <= 0)
        puppet->muscleSpring = muscleSpring;
    else
        tweenRig(*puppet, &RagdollRig::muscleSpring, muscleSpring, duration);
}

void SetPuppetLimbMappingWeight::describe(TypeBuilder<SetPuppetLimbMappingWeight>& type) {
    type.field("puppet", &SetPuppetLimbMappingWeight::puppet)
        .field("limbs", &SetPuppetLimbMappingWeight::limbs)
        .field("mappingWeight", &SetPuppetLimbMappingWeight::mappingWeight)
        .field("allOtherLimbsMappingWeight", &SetPuppetLimbMappingWeight::allOtherLimbsMappingWeight)
        .field("setAllOtherLimbs", &SetPuppetLimbMappingWeight::setAllOtherLimbs)
        .field("duration", &SetPuppetLimbMappingWeight::duration);
}

// With setAllOtherLimbs off, allOtherLimbsMappingWeight goes unused and unlisted muscles keep
// their weights. With it on, an empty list sends the whole rig to the others' weight.
void SetPuppetLimbMappingWeight::onEnable() {
    setMuscles(*puppet, limbs, &Muscle::mappingWeight, mappingWeight, setAllOtherLimbs, allOtherLimbsMappingWeight,
               duration);
}

void SetPuppetLimbPinWeight::describe(TypeBuilder<SetPuppetLimbPinWeight>& type) {
    type.field("puppet", &SetPuppetLimbPinWeight::puppet)
        .field("limbs", &SetPuppetLimbPinWeight::limbs)
        .field("pinWeight", &SetPuppetLimbPinWeight::pinWeight)
        .field("allOtherLimbsPinWeight", &SetPuppetLimbPinWeight::allOtherLimbsPinWeight)
        .field("duration", &SetPuppetLimbPinWeight::duration);
}

// The others are written without a choice, so a muscle left out of limbs does not stay as it was
// but goes to allOtherLimbsPinWeight, 0 unless set.
void SetPuppetLimbPinWeight::onEnable() {
    setMuscles(*puppet, limbs, &Muscle::pinWeight, pinWeight, true, allOtherLimbsPinWeight, duration);
}

void SetPuppetBehaviorState::describe(TypeBuilder<SetPuppetBehaviorState>& type) {
    type.field("state", &SetPuppetBehaviorState::state)
        .field("puppetBehavior", &SetPuppetBehaviorState::puppetBehavior);
}

void SetPuppetBehaviorState::onEnable() { puppetBehavior->setState(state); }

void SetPinAnimatorBoneWeight::describe(TypeBuilder<SetPinAnimatorBoneWeight>& type) {
    type.field("bone", &SetPinAnimatorBoneWeight::bone)
        .field("pinWeight", &SetPinAnimatorBoneWeight::pinWeight)
        .field("duration", &SetPinAnimatorBoneWeight::duration)
        .field("killTweenWhenDisabled", &SetPinAnimatorBoneWeight::killTweenWhenDisabled);
}

void SetPinAnimatorBoneWeight::onEnable() {
    PinAnimatorBone* pin = bone.get();
    // An unassigned bone is reported here with the object's name, before the lambdas below would
    // use a null pointer.
    if (!pin) throw std::runtime_error("Pin weight setter " + object().name() + " has no bone pin");
    if (duration == 0) {
        pin->weight = pinWeight;
        return;
    }
    // Owned by the pin and also kept by this component, so the tween ends with the pin or, when
    // asked, with the disabling.
    keep(Tweens::to(
        pin, [pin] { return pin->weight; }, [pin](float w) { pin->weight = w; }, pinWeight, duration));
}

void MonitorPuppetBehaviorState::describe(TypeBuilder<MonitorPuppetBehaviorState>& type) {
    type.field("puppetBehavior", &MonitorPuppetBehaviorState::puppetBehavior)
        .field("state", &MonitorPuppetBehaviorState::state);
}

// A one-way copy: a value typed into state is overwritten on the next update and never reaches the
// behaviour.
void MonitorPuppetBehaviorState::onUpdate() { state = puppetBehavior->state(); }

void TriggerEventOnPuppetState::describe(TypeBuilder<TriggerEventOnPuppetState>& type) {
    type.field("listeners", &TriggerEventOnPuppetState::listeners)
        .field("puppet", &TriggerEventOnPuppetState::puppet)
        .field("desiredState", &TriggerEventOnPuppetState::desiredState)
        .field("triggerOnlyOnce", &TriggerEventOnPuppetState::triggerOnlyOnce);
}

// Fires on the change into the desired state, not while it lasts. An empty lastState differs from
// every state, so starting in the desired one counts as entering it. With triggerOnlyOnce off, the
// run desired, desired, other, desired fires on the first and fourth updates.
void TriggerEventOnPuppetState::onUpdate() {
    PuppetState s = puppet->state();
    if (s == desiredState && lastState != s) {
        listeners.invoke();
        if (triggerOnlyOnce) setEnabled(false);
    }
    // Recorded even when the component has just disabled itself, so enabling it again with the
    // state unchanged does not fire a second time.
    lastState = s;
}

}  // namespace zel::game
