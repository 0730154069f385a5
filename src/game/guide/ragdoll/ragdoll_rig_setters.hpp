#pragma once
// Designer components that set a ragdoll rig's weights, mode and state and its
// puppet behaviour's state when enabled, at once or tweened from the value at
// that moment. Tweens live with the rig (or bone pin) they change; only the pin
// weight setters keep theirs, to kill it when disabled if asked.

#include "engine/ragdoll/puppet_behaviour.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/event.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

#include <optional>
#include <vector>

namespace zel::game {

class PinAnimatorBone;

class SetRagdollRigMappingWeight : public Script {
public:
    static void describe(TypeBuilder<SetRagdollRigMappingWeight>& type);
    Ref<RagdollRig> puppet;
    float mappingWeight = 0;  ///< 0..1; reaching 0 calms the rig.
    float duration = 0.5f;    ///< Seconds; 0 sets at once.
    /// Sets the weight at once, without calming.
    void setMappingWeight(float w);
    /// Active rigs go through one Kinematic frame, which drops the bodies' motion; other modes are left alone.
    static void calm(RagdollRig& rig);

private:
    void onEnable() override;
};

class SetRagdollRigMode : public Script {
public:
    static void describe(TypeBuilder<SetRagdollRigMode>& type);
    Ref<RagdollRig> puppet;
    RagdollMode mode = RagdollMode::Active;

private:
    void onFirstFrame() override;
};

class SetRagdollRigState : public Script {
public:
    static void describe(TypeBuilder<SetRagdollRigState>& type);
    Ref<RagdollRig> puppet;
    RagdollState state = RagdollState::Alive;

private:
    void onFirstFrame() override;
};

class SetPuppetMuscleWeight : public Script {
public:
    static void describe(TypeBuilder<SetPuppetMuscleWeight>& type);
    Ref<RagdollRig> puppet;
    float muscleWeight = 0;  ///< 0..1.
    float duration = 0.5f;
    void setMuscleWeight(float w);

private:
    void onEnable() override;
};

class SetPuppetPinWeight : public TweenKeeper {
public:
    static void describe(TypeBuilder<SetPuppetPinWeight>& type);
    Ref<RagdollRig> puppet;
    float pinWeight = 0;  ///< 0..1.
    float duration = 0.5f;
    bool killTweenWhenDisabled = false;

private:
    bool killsTweensWhenDisabled() const override { return killTweenWhenDisabled; }
    void onEnable() override;
};

class SetPuppetBehaviorMuscleSpring : public Script {
public:
    static void describe(TypeBuilder<SetPuppetBehaviorMuscleSpring>& type);
    Ref<RagdollRig> puppet;
    float muscleSpring = 0;
    float duration = 0.5f;

private:
    void onEnable() override;
};

/// The listed limbs' own mapping weights, and optionally every other muscle's.
class SetPuppetLimbMappingWeight : public Script {
public:
    static void describe(TypeBuilder<SetPuppetLimbMappingWeight>& type);
    Ref<RagdollRig> puppet;
    std::vector<Ref<Rigidbody>> limbs;
    float mappingWeight = 0;
    float allOtherLimbsMappingWeight = 0;
    bool setAllOtherLimbs = true;
    float duration = 0;

private:
    void onEnable() override;
};

/// The listed limbs' own pin weights, and always every other muscle's.
class SetPuppetLimbPinWeight : public Script {
public:
    static void describe(TypeBuilder<SetPuppetLimbPinWeight>& type);
    Ref<RagdollRig> puppet;
    std::vector<Ref<Rigidbody>> limbs;
    float pinWeight = 0;
    float allOtherLimbsPinWeight = 0;
    float duration = 0;

private:
    void onEnable() override;
};

class SetPuppetBehaviorState : public Script {
public:
    static void describe(TypeBuilder<SetPuppetBehaviorState>& type);
    PuppetState state = PuppetState::Puppet;
    Ref<PuppetBehaviour> puppetBehavior;

private:
    void onEnable() override;
};

class SetPinAnimatorBoneWeight : public TweenKeeper {
public:
    static void describe(TypeBuilder<SetPinAnimatorBoneWeight>& type);
    Ref<PinAnimatorBone> bone;
    float pinWeight = 0;
    float duration = 0.5f;
    bool killTweenWhenDisabled = false;

private:
    bool killsTweensWhenDisabled() const override { return killTweenWhenDisabled; }
    void onEnable() override;
};

/// Shows the behaviour's state, for inspection.
class MonitorPuppetBehaviorState : public Script {
public:
    static void describe(TypeBuilder<MonitorPuppetBehaviorState>& type);
    Ref<PuppetBehaviour> puppetBehavior;
    PuppetState state = PuppetState::Puppet;

private:
    void onUpdate() override;
};

/// Fires on entering the desired state, also when the behaviour is in it on the first frame.
class TriggerEventOnPuppetState : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnPuppetState>& type);
    Event<> listeners;
    Ref<PuppetBehaviour> puppet;
    PuppetState desiredState = PuppetState::Puppet;
    std::optional<PuppetState> lastState;  ///< None before the first frame's look.
    bool triggerOnlyOnce = true;

private:
    void onUpdate() override;
};

}  // namespace zel::game
