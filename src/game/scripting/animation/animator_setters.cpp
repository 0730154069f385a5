/*
 * Writes triggers, parameters, controllers and playback positions to an animator on behalf of
 * level content. Most components make their change at once when enabled or when an operation is
 * called, and the float setter can spread it over time with a tween. Few changes are undone: apart
 * from the optional reset in SetAnimationBool, the animator keeps what it was given.
 */
#include "game/scripting/animation/animator_setters.hpp"

#include "engine/animation/animator.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

void TriggerAnimation::describe(TypeBuilder<TriggerAnimation>& type) {
    type.field("animator", &TriggerAnimation::animator)
        .field("triggerName", &TriggerAnimation::triggerName)
        .field("turnOnApplyRootMotion", &TriggerAnimation::turnOnApplyRootMotion)
        .field("turnOffApplyRootMotion", &TriggerAnimation::turnOffApplyRootMotion)
        .operation("triggerAnimation", &TriggerAnimation::triggerAnimation);
}

// Root motion is left alone when neither flag is set. With both set it ends up off, since the
// turn-off flag is applied last.
void TriggerAnimation::triggerAnimation() {
    animator->setTrigger(triggerName);
    if (turnOnApplyRootMotion) animator->applyRootMotion = true;
    if (turnOffApplyRootMotion) animator->applyRootMotion = false;
}

void DelayedTriggerAnimation::describe(TypeBuilder<DelayedTriggerAnimation>& type) {
    type.field("animator", &DelayedTriggerAnimation::animator)
        .field("triggerName", &DelayedTriggerAnimation::triggerName)
        .field("delay", &DelayedTriggerAnimation::delay);
}

void DelayedTriggerAnimation::act() { animator->setTrigger(triggerName); }

void SetAnimationBool::describe(TypeBuilder<SetAnimationBool>& type) {
    type.field("animator", &SetAnimationBool::animator)
        .field("paramName", &SetAnimationBool::paramName)
        .field("value", &SetAnimationBool::value)
        .field("turnOnApplyRootMotion", &SetAnimationBool::turnOnApplyRootMotion)
        .field("unassignOnDisable", &SetAnimationBool::unassignOnDisable);
}

void SetAnimationBool::onEnable() {
    animator->setBool(paramName, value);
    if (turnOnApplyRootMotion) animator->applyRootMotion = true;
}

void SetAnimationBool::onDisable() {
    // Writes the opposite of `value`, not what the parameter held before enabling: with `value`
    // true it becomes false here even if it was true all along. Root motion switched on by
    // onEnable stays on.
    if (unassignOnDisable) animator->setBool(paramName, !value);
}

void SetAnimationController::describe(TypeBuilder<SetAnimationController>& type) {
    type.field("animator", &SetAnimationController::animator).field("controller", &SetAnimationController::controller);
}

void SetAnimationController::onEnable() { animator->setController(controller); }

void SetAnimationFloatParameter::describe(TypeBuilder<SetAnimationFloatParameter>& type) {
    type.field("animator", &SetAnimationFloatParameter::animator)
        .field("parameterName", &SetAnimationFloatParameter::parameterName)
        .field("value", &SetAnimationFloatParameter::value)
        .field("duration", &SetAnimationFloatParameter::duration)
        .field("ease", &SetAnimationFloatParameter::ease)
        .operation("setValue", &SetAnimationFloatParameter::setValue);
}

// Takes effect at once whatever `duration` is, and stores the number so that the next enabling
// aims for it too.
void SetAnimationFloatParameter::setValue(float v) {
    value = v;
    animator->setFloat(parameterName, v);
}

void SetAnimationFloatParameter::onEnable() {
    // Zero means no tween: the value is there as soon as the component is enabled. Otherwise the
    // parameter moves from its current value, so one at 0.2 with a `value` of 1 and a `duration`
    // of 2 covers that gap in two seconds.
    if (duration == 0) {
        animator->setFloat(parameterName, value);
        return;
    }
    // The tween targets the animator and dies with it, so the setter may hold it plainly.
    Animator* a = &*animator;
    // A local copy lets the tween's functions hold the name themselves and not reach back into
    // this component while they run.
    std::string name = parameterName;
    Tweens::to(
        a, [a, name] { return a->getFloat(name); }, [a, name](float v) { a->setFloat(name, v); }, value, duration)
        .ease(ease);
}

void SetAnimatorTime::describe(TypeBuilder<SetAnimatorTime>& type) {
    type.field("animator", &SetAnimatorTime::animator)
        .field("animationName", &SetAnimatorTime::animationName)
        .field("time", &SetAnimatorTime::time)
        .field("scale", &SetAnimatorTime::scale)
        .operation("setTime", &SetAnimatorTime::setTime);
}

// `scale` converts the caller's unit into the position that play takes: `t` of 3 with a scale of
// 0.1 starts at 0.3. The unscaled number is what `time` keeps.
void SetAnimatorTime::setTime(float t) {
    time = t;
    animator->play(animationName, scale * t);
    // Holds the pose at that position, so that further calls move the animation and not the
    // passing of time.
    animator->speed = 0;
}

// The animator has to sit on this script's own object, and onEnable relies on this lookup having
// been made.
void PlayAnimationFromRandomTime::onCreate() { animator = object().getComponent<Animator>(); }

void PlayAnimationFromRandomTime::onEnable() {
    // Replays the state the animator is already in by its own hash, so no state name has to be set
    // up. The random start keeps characters that share a clip from moving in step.
    animator->play(animator->currentState().fullPathHash, RandomUtils::getRange(0.0f, 1.0f));
}

}  // namespace zel::game
