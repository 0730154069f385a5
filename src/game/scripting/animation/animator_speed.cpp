/*
 * Small scripts change an animator's speed or root motion, or shift a character between its clips
 * and a full-body solver. Most act in onEnable on a referenced component; the ones with onUpdate
 * or onRootMotion keep writing while they run. Animator speed is shared state with no owner here,
 * so when several scripts drive one animator the last write stands. Gradual changes are handed to
 * tweens that read and write the target through closures. The hand-back to animation instead adds
 * helper components, found by type name and filled through their field descriptions.
 */
#include "game/scripting/animation/animator_speed.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"

#include <algorithm>
#include <stdexcept>

namespace zel::game {

namespace {

/// Tweens an animator's speed; the tween dies with the animator.
Tween tweenSpeed(Animator& animator, float to, float seconds) {
    // The closures outlive this call, so they copy the pointer; capturing the local by reference
    // would leave them dangling on return.
    Animator* a = &animator;
    return Tweens::to(
        a, [a] { return a->speed; }, [a](float v) { a->speed = v; }, to, seconds);
}

/// Adds a component by its type's name and sets fields through its description. The hand-over helpers
/// live with the ragdoll scripting; a build without them skips the hand-over and answers false.
bool addDescribed(Object& object, const char* typeName, std::initializer_list<std::pair<const char*, Value>> fields) {
    const TypeInfo* type = Types::find(typeName);
    // An unknown or abstract type ends the call before anything is added to the object.
    if (!type || type->isAbstract()) return false;
    Component& added = object.addComponent(*type);
    for (const auto& [name, value] : fields) {
        // A missing type is tolerated, but a field that is unknown or refuses its value throws, so
        // a renamed field in a helper shows up at once.
        const FieldInfo* field = type->findField(name);
        if (!field || !field->set(&added, value))
            throw std::runtime_error(fmt::format("{} has no field {} to set", typeName, name));
    }
    return true;
}

}  // namespace

// The strings are lookup keys: code such as addDescribed finds fields by these names, so renaming
// one affects whoever uses it.
void SetAnimatorSpeed::describe(TypeBuilder<SetAnimatorSpeed>& type) {
    type.field("animator", &SetAnimatorSpeed::animator)
        .field("optionalFromSpeed", &SetAnimatorSpeed::optionalFromSpeed)
        .field("speed", &SetAnimatorSpeed::speed)
        .field("duration", &SetAnimatorSpeed::duration)
        .field("unassignOnDisable", &SetAnimatorSpeed::unassignOnDisable)
        .field("ease", &SetAnimatorSpeed::ease)
        .field("killTweenOnDisable", &SetAnimatorSpeed::killTweenOnDisable);
}

void SetAnimatorSpeed::onEnable() {
    // Saved before anything is written. Taken after the optional start speed, it would make
    // onDisable put back that start value instead of the speed found.
    originalSpeed = animator->speed;
    if (duration == 0) {
        animator->speed = speed;
        return;
    }
    // The tween is given a target but no start value, so the start has to be in the animator
    // first. With 0.5 here, a speed of 0 and a linear duration of 2 s, the animator runs at 0.25
    // after one second.
    if (optionalFromSpeed >= 0) animator->speed = optionalFromSpeed;
    keep(tweenSpeed(*animator, speed, duration).ease(ease));
}

void SetAnimatorSpeed::onDisable() {
    // Kill before restoring: a tween flagged to die must not write over the speed put back below.
    killTweensIfFlagged();
    if (unassignOnDisable) animator->speed = originalSpeed;
}

void RestoreAnimatorSpeed::describe(TypeBuilder<RestoreAnimatorSpeed>& type) {
    type.field("animator", &RestoreAnimatorSpeed::animator);
}

// The speed becomes 1 whatever it was before; nothing is remembered or put back on disable.
void RestoreAnimatorSpeed::onEnable() { animator->speed = 1; }

void RestoreAnimatorSpeedAndFadeOutIK::describe(TypeBuilder<RestoreAnimatorSpeedAndFadeOutIK>& type) {
    type.field("animator", &RestoreAnimatorSpeedAndFadeOutIK::animator)
        .field("animationTrigger", &RestoreAnimatorSpeedAndFadeOutIK::animationTrigger);
}

// The helpers are added to this script's object, not to the animator's. A character without a
// solver or a ragdoll rig skips that step and still gets its speed and trigger.
void RestoreAnimatorSpeedAndFadeOutIK::onEnable() {
    Animator& a = *animator;
    a.speed = 1;
    // The fade-out enables itself as it is added, before its solver is set, so it starts a frame later.
    if (FullBodyIK* ik = a.object().getComponent<FullBodyIK>())
        addDescribed(object(), "TransitionFromIKToAnimation",
                     {{"animator", Value(RefBase(Ref<Animator>(a)))}, {"ik", Value(RefBase(Ref<FullBodyIK>(ik)))}});
    // The search starts at the animator's parent and goes one level down, so it can find a rig
    // that sits beside the animator.
    if (RagdollRig* rig = TransformUtils::find<RagdollRig>(a.transform().parent(), 1))
        addDescribed(object(), "FadeInPuppetMappingWeight",
                     {{"ragdollRig", Value(RefBase(Ref<RagdollRig>(rig)))}, {"mappingWeight", Value(0.0f)}});
    if (!animationTrigger.empty()) a.setTrigger(animationTrigger);
}

void AnimationSpeedController::describe(TypeBuilder<AnimationSpeedController>& type) {
    type.field("animator", &AnimationSpeedController::animator)
        .field("minSpeed", &AnimationSpeedController::minSpeed)
        .field("maxSpeed", &AnimationSpeedController::maxSpeed)
        .field("changeSpeedOverTimeAtRate", &AnimationSpeedController::changeSpeedOverTimeAtRate)
        .field("currentSpeed", &AnimationSpeedController::currentSpeed)
        .operation("addSpeed", &AnimationSpeedController::addSpeed);
}

// The stored speed is applied as it stands; minSpeed and maxSpeed come into play in addSpeed.
void AnimationSpeedController::onEnable() { animator->speed = currentSpeed; }

// Events and the ramp both come through here, so they share one stored speed and one range. With a
// range of 0 to 1, 0.9 plus 0.3 gives 1.2 and is stored as 1; the excess is not carried over.
void AnimationSpeedController::addSpeed(float by) {
    // The minimum first, then the maximum: with the two crossed, the maximum wins.
    currentSpeed = std::min(std::max(currentSpeed + by, minSpeed), maxSpeed);
    animator->speed = currentSpeed;
}

void AnimationSpeedController::onUpdate() {
    // At a rate of 0 the animator is left alone between events, so a speed set elsewhere survives.
    // A rate of 0.5 with a 0.02 s frame adds 0.01.
    if (changeSpeedOverTimeAtRate != 0) addSpeed(changeSpeedOverTimeAtRate * Clock::deltaTime());
}

void SyncAnimatorSpeeds::describe(TypeBuilder<SyncAnimatorSpeeds>& type) {
    type.field("from", &SyncAnimatorSpeeds::from).field("to", &SyncAnimatorSpeeds::to);
}

// Any other speed written to `to` lasts until the next update. A change to `from` made after this
// update arrives one frame later.
void SyncAnimatorSpeeds::onUpdate() { to->speed = from->speed; }

void SetRootMotion::describe(TypeBuilder<SetRootMotion>& type) {
    type.field("animator", &SetRootMotion::animator).field("rootMotion", &SetRootMotion::rootMotion);
}

// The flag stays as set when this script is disabled.
void SetRootMotion::onEnable() { animator->applyRootMotion = rootMotion; }

void ManualRootMotion::describe(TypeBuilder<ManualRootMotion>& type) {
    type.field("animator", &ManualRootMotion::animator);
}

void ManualRootMotion::onRootMotion() {
    Transform* parent = transform().parent();
    if (!parent) throw std::runtime_error("ManualRootMotion needs a parent to move");
    // The parent takes the root's absolute position, not an added step, so other movement of the
    // parent is overwritten. Its rotation is untouched.
    parent->setPosition(animator->rootPosition());
}

void TransitionFromAnimationToIK::describe(TypeBuilder<TransitionFromAnimationToIK>& type) {
    type.field("ik", &TransitionFromAnimationToIK::ik)
        .field("optionalDestinationTransform", &TransitionFromAnimationToIK::optionalDestinationTransform)
        .field("duration", &TransitionFromAnimationToIK::duration);
}

void TransitionFromAnimationToIK::onEnable() {
    FullBodyIK* solver = &*ik;
    // The move takes half the fade: with 0.5 s the solver is in place after 0.25 s, before its
    // weight reaches 1. The destination is read once, so later movement of it is not followed.
    if (optionalDestinationTransform)
        Tweens::move(solver->transform(), optionalDestinationTransform->position(), duration * 0.5f);
    // The fade starts from the weight the solver has now, so a partly faded solver carries on
    // without a jump.
    Tweens::to(
        solver, [solver] { return solver->weight(); }, [solver](float w) { solver->setWeight(w); }, 1.0f, duration);
}

void DisableAllChildrenIK::onEnable() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) throw std::runtime_error("DisableAllChildrenIK found no level above it");
    std::vector<FullBodyIK*> solvers;
    // The search goes 15 levels below the level's root, which bounds how deep a solver may sit.
    TransformUtils::findAll<FullBodyIK>(&level->transform(), solvers, 15, true);
    // Just the solver components are disabled; their objects stay active.
    for (FullBodyIK* solver : solvers) solver->setEnabled(false);
}

}  // namespace zel::game
