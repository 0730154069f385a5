/*
 * Hands a character over between full-body IK, a ragdoll and plain animation by switching
 * components on and off and by setting or tweening their weights. The two doSwitch routines spread
 * the change over frames, so that the side taking over is enabled before the other one lets go.
 * The remaining scripts do their work when enabled or on their first frame. They do not call one
 * another; what they share is the solver and the rig they act on. Tweens of weights and effectors
 * are tied to that solver or rig and not to the script that started them.
 */
#include "game/guide/ragdoll/ik_ragdoll_switching.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"

namespace zel::game {

namespace {

constexpr float kIKFadeInSeconds = 0.5f;

/// The solver's overall weight, tweened from its value now; the tween dies with the solver.
Tween tweenWeight(FullBodyIK& ik, float to, float seconds) {
    FullBodyIK* s = &ik;
    return Tweens::to(
        s, [s] { return s->weight(); }, [s](float w) { s->setWeight(w); }, to, seconds);
}

}  // namespace

void SwitchIKToPuppet::describe(TypeBuilder<SwitchIKToPuppet>& type) {
    type.field("ragdollRig", &SwitchIKToPuppet::ragdollRig)
        .field("puppetBehaviour", &SwitchIKToPuppet::puppetBehaviour)
        .field("ik", &SwitchIKToPuppet::ik);
}

// The solver stays enabled through both waits: the rig and its behaviour come on first, the
// behaviour goes to Unpinned a frame later, and the solver is switched off one frame after that.
// Disabling it earlier would leave frames in which the ragdoll is not yet unpinned and no solver
// poses the body.
Routine SwitchIKToPuppet::doSwitch() {
    ragdollRig->setEnabled(true);
    ragdollRig->setMode(RagdollMode::Active);
    puppetBehaviour->setEnabled(true);
    co_await nextFrame();
    puppetBehaviour->setState(PuppetState::Unpinned);
    co_await nextFrame();
    ik->setEnabled(false);
}

void SwitchPuppetToIK::describe(TypeBuilder<SwitchPuppetToIK>& type) {
    type.field("ragdollRig", &SwitchPuppetToIK::ragdollRig)
        .field("puppetBehaviour", &SwitchPuppetToIK::puppetBehaviour)
        .field("ik", &SwitchPuppetToIK::ik);
}

Routine SwitchPuppetToIK::doSwitch() {
    ik->setEnabled(true);
    // tweenWeight starts from the current weight, so this zero is what makes the fade run from 0
    // to 1. It also keeps the newly enabled solver from pulling the body at full strength before
    // the rig has become kinematic.
    ik->setWeight(0);
    ragdollRig->setEnabled(true);
    ragdollRig->setMode(RagdollMode::Kinematic);
    // The behaviour is optional in this direction, while the rig and the solver must be set.
    if (puppetBehaviour) puppetBehaviour->setEnabled(false);
    co_await nextFrame();
    tweenWeight(*ik, 1, kIKFadeInSeconds);
}

void FadeInPuppetMappingWeight::describe(TypeBuilder<FadeInPuppetMappingWeight>& type) {
    type.field("ragdollRig", &FadeInPuppetMappingWeight::ragdollRig)
        .field("mappingWeight", &FadeInPuppetMappingWeight::mappingWeight)
        .field("duration", &FadeInPuppetMappingWeight::duration)
        .field("delay", &FadeInPuppetMappingWeight::delay);
}

void FadeInPuppetMappingWeight::onFirstFrame() {
    RagdollRig* rig = ragdollRig.get();
    if (!rig) throw std::runtime_error("Mapping weight fade " + object().name() + " has no rig");
    // The sequence belongs to the rig and the lambdas capture only the rig pointer, so neither
    // needs this component once the fade has been set up.
    Tweens::sequence(*rig).appendInterval(delay).append(Tweens::to(
        rig, [rig] { return rig->mappingWeight; }, [rig](float w) { rig->mappingWeight = w; }, mappingWeight,
        duration));
}

void FixRootMotionStaticAnimationTransitionPuppetToIK::describe(
    TypeBuilder<FixRootMotionStaticAnimationTransitionPuppetToIK>& type) {
    type.field("puppet", &FixRootMotionStaticAnimationTransitionPuppetToIK::puppet);
}

void FixRootMotionStaticAnimationTransitionPuppetToIK::onEnable() {
    Transform* root = puppet->transform().parent();
    // A puppet without a parent ends in the same error as one whose parent yields no animator.
    Animator* animator = root ? TransformUtils::find<Animator>(root, 5, false) : nullptr;
    if (!animator) throw std::runtime_error("Root-motion fix " + object().name() + " finds no animator");
    Transform& moved = animator->transform();
    Transform* holder = moved.parent();
    // The world pose is read before the root moves, because moving the root carries along whatever
    // hangs below it.
    Vec3 position = moved.position();
    Quat rotation = moved.rotation();
    Vec3 holderPosition = holder ? holder->localPosition() : Vec3::zero();
    Quat holderRotation = holder ? holder->localRotation() : Quat::identity();
    root->setPosition(position);
    root->setRotation(rotation);
    animator->applyRootMotion = false;
    // Kept as designed: with the animator right below the root this puts the root back, so nothing moves.
    if (holder) {
        holder->setLocalPosition(holderPosition);
        holder->setLocalRotation(holderRotation);
    }
}

void TransitionFromIKToHangingRagdoll::describe(TypeBuilder<TransitionFromIKToHangingRagdoll>& type) {
    type.field("ik", &TransitionFromIKToHangingRagdoll::ik)
        .field("configuredJoint", &TransitionFromIKToHangingRagdoll::configuredJoint)
        .field("ragdollRig", &TransitionFromIKToHangingRagdoll::ragdollRig);
}

// There is no fade here: the solver goes off, the joint's object comes on and the three rig
// weights jump to their values within one call.
void TransitionFromIKToHangingRagdoll::onEnable() {
    ik->setEnabled(false);
    configuredJoint->object().setActive(true);
    ragdollRig->mappingWeight = 1;
    ragdollRig->pinWeight = 0;
    ragdollRig->muscleWeight = 1;
}

void TransitionFromIKToAnimation::describe(TypeBuilder<TransitionFromIKToAnimation>& type) {
    type.field("animator", &TransitionFromIKToAnimation::animator)
        .field("ik", &TransitionFromIKToAnimation::ik)
        .field("animatorDestinationTransform", &TransitionFromIKToAnimation::animatorDestinationTransform)
        .field("rotate", &TransitionFromIKToAnimation::rotate)
        .field("duration", &TransitionFromIKToAnimation::duration)
        .field("moveDurationScale", &TransitionFromIKToAnimation::moveDurationScale)
        .field("moveImmediately", &TransitionFromIKToAnimation::moveImmediately)
        .field("targetIKMappingWeight", &TransitionFromIKToAnimation::targetIKMappingWeight);
}

void TransitionFromIKToAnimation::onEnable() {
    if (ik)
        transition();
    else
        start(doTransitionNextFrame());
}

Routine TransitionFromIKToAnimation::doTransitionNextFrame() {
    co_await nextFrame();
    transition();
}

void TransitionFromIKToAnimation::transition() {
    FullBodyIK& solver = *ik;
    // Replaces whatever was assigned to the field with the animator on the solver's own object. If
    // there is none, or no destination, the move is skipped and only the weight is tweened.
    animator = solver.object().getComponent<Animator>();
    if (animatorDestinationTransform && animator) {
        Transform& moved = animator->transform();
        // Only the move is scaled: with duration 2 and moveDurationScale 0.5 it takes 1 second,
        // while the rotation and the weight take 2. The destination's pose is read once, so later
        // motion of that transform is not followed.
        Tweens::move(moved, animatorDestinationTransform->position(),
                     moveImmediately ? 0 : duration * moveDurationScale);
        if (rotate) Tweens::rotate(moved, animatorDestinationTransform->rotation(), duration);
    }
    tweenWeight(solver, targetIKMappingWeight, duration);
}

void MoveEffectorTo::describe(TypeBuilder<MoveEffectorTo>& type) {
    type.field("ik", &MoveEffectorTo::ik)
        .field("effectorType", &MoveEffectorTo::effectorType)
        .field("duration", &MoveEffectorTo::duration);
}

void MoveEffectorTo::onEnable() {
    FullBodyIK* s = ik.get();
    if (!s) throw std::runtime_error("Effector move " + object().name() + " has no solver");
    // Copied to a local so that the lambdas depend on the solver alone and not on this component,
    // which may be gone before the tween ends.
    BodyEffectorType type = effectorType;
    // The goal is this object's position at the moment of enabling. The effector is looked up
    // again at each read and write instead of being held by reference.
    Tweens::to(
        s, [s, type] { return s->effector(type).position; }, [s, type](Vec3 p) { s->effector(type).position = p; },
        transform().position(), duration);
}

void SetIKEffectorTarget::describe(TypeBuilder<SetIKEffectorTarget>& type) {
    type.field("ik", &SetIKEffectorTarget::ik)
        .field("effectorType", &SetIKEffectorTarget::effectorType)
        .field("target", &SetIKEffectorTarget::target);
}

void SetIKEffectorTarget::onEnable() {
    // Points into the solver, so it is valid only as long as the solver lives. Assigning another
    // target to this component later reaches the effector at the next enable.
    effector = &ik->effector(effectorType);
    effector->target = target;
}

}  // namespace zel::game
