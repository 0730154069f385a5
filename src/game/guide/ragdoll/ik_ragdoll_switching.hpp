#pragma once
// Hands a character between its full-body solver, its ragdoll and its
// animation, and sets solver effectors from the level. Tweens live with the
// solver or rig they change.

#include "engine/ik/full_body_ik.hpp"
#include "engine/ragdoll/puppet_behaviour.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel {
class Animator;
}

namespace zel::game {

/// From its first frame: the rig goes active and limp, then the solver lets go.
class SwitchIKToPuppet : public Script {
public:
    static void describe(TypeBuilder<SwitchIKToPuppet>& type);
    Ref<RagdollRig> ragdollRig;
    Ref<PuppetBehaviour> puppetBehaviour;
    Ref<FullBodyIK> ik;

private:
    void onFirstFrame() override { start(doSwitch()); }
    Routine doSwitch();
};

/// From its first frame: the rig goes kinematic and the solver fades in over half a second.
class SwitchPuppetToIK : public Script {
public:
    static void describe(TypeBuilder<SwitchPuppetToIK>& type);
    Ref<RagdollRig> ragdollRig;
    Ref<PuppetBehaviour> puppetBehaviour;  ///< Optional.
    Ref<FullBodyIK> ik;

private:
    void onFirstFrame() override { start(doSwitch()); }
    Routine doSwitch();
};

class FadeInPuppetMappingWeight : public Script {
public:
    static void describe(TypeBuilder<FadeInPuppetMappingWeight>& type);
    Ref<RagdollRig> ragdollRig;
    float mappingWeight = 1;  ///< 0..1.
    float duration = 1;       ///< Seconds.
    float delay = 0.5f;       ///< Seconds before the fade.

private:
    void onFirstFrame() override;
};

/// Moves the character's root to where root motion took the animator, leaving the animator's parent in place.
class FixRootMotionStaticAnimationTransitionPuppetToIK : public Script {
public:
    static void describe(TypeBuilder<FixRootMotionStaticAnimationTransitionPuppetToIK>& type);
    Ref<RagdollRig> puppet;

private:
    void onEnable() override;
};

/// The character hangs as a free ragdoll from a joint.
class TransitionFromIKToHangingRagdoll : public Script {
public:
    static void describe(TypeBuilder<TransitionFromIKToHangingRagdoll>& type);
    Ref<FullBodyIK> ik;
    Ref<Transform> configuredJoint;  ///< Activated.
    Ref<RagdollRig> ragdollRig;

private:
    void onEnable() override;
};

/// Fades the solver out into the animation, optionally moving the animator onto a destination.
class TransitionFromIKToAnimation : public Script {
public:
    static void describe(TypeBuilder<TransitionFromIKToAnimation>& type);
    Ref<Animator> animator;  ///< Taken from the solver's object.
    Ref<FullBodyIK> ik;      ///< Code that adds this may fill it within a frame.
    Ref<Transform> animatorDestinationTransform;
    bool rotate = false;
    float duration = 0.5f;           ///< Seconds of the fade (and of the turn).
    float moveDurationScale = 0.5f;  ///< The move takes this share of `duration`.
    bool moveImmediately = false;
    float targetIKMappingWeight = 0;  ///< The solver's weight at the end, 0..1.

private:
    void onEnable() override;
    Routine doTransitionNextFrame();
    void transition();
};

/// Tweens an effector's target position to this object's place.
class MoveEffectorTo : public Script {
public:
    static void describe(TypeBuilder<MoveEffectorTo>& type);
    Ref<FullBodyIK> ik;
    BodyEffectorType effectorType = BodyEffectorType::Body;
    float duration = 0;  ///< Seconds.

private:
    void onEnable() override;
};

/// Gives an effector a target transform to follow.
class SetIKEffectorTarget : public Script {
public:
    static void describe(TypeBuilder<SetIKEffectorTarget>& type);
    Ref<FullBodyIK> ik;
    BodyEffectorType effectorType = BodyEffectorType::Body;
    Ref<Transform> target;

private:
    void onEnable() override;
    BodyEffector* effector = nullptr;  ///< Inside `ik`; read only while it lives.
};

}  // namespace zel::game
