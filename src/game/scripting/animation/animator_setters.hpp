#pragma once
// Designer components that drive an animator from the level template: set a
// trigger, a bool, a float or a controller, freeze a clip at a time, or start
// the current clip at a random moment. Each acts when enabled.

#include "engine/math/ease.hpp"
#include "game/scripting/kit/delayed_action.hpp"

#include <string>

namespace zel {
class Animator;
class AnimatorController;
}  // namespace zel

namespace zel::game {

class TriggerAnimation : public Script {
public:
    static void describe(TypeBuilder<TriggerAnimation>& type);
    Ref<Animator> animator;
    std::string triggerName;
    bool turnOnApplyRootMotion = false;
    bool turnOffApplyRootMotion = false;  ///< Wins when both are set.

    void triggerAnimation();

private:
    void onEnable() override { triggerAnimation(); }
};

class DelayedTriggerAnimation : public DelayedAction {
public:
    static void describe(TypeBuilder<DelayedTriggerAnimation>& type);
    Ref<Animator> animator;
    std::string triggerName;
    float delay = 0;  ///< Seconds of game time.

private:
    float nextDelay() override { return delay; }
    void act() override;
};

/// Sets a bool parameter; with `unassignOnDisable`, the opposite when disabled.
class SetAnimationBool : public Script {
public:
    static void describe(TypeBuilder<SetAnimationBool>& type);
    Ref<Animator> animator;
    std::string paramName;
    bool value = false;
    bool turnOnApplyRootMotion = false;
    bool unassignOnDisable = false;

private:
    void onEnable() override;
    void onDisable() override;
};

class SetAnimationController : public Script {
public:
    static void describe(TypeBuilder<SetAnimationController>& type);
    Ref<Animator> animator;
    Ref<AnimatorController> controller;

private:
    void onEnable() override;
};

/// Sets a float parameter at once, or eases it there over `duration` (a tween nobody keeps).
class SetAnimationFloatParameter : public Script {
public:
    static void describe(TypeBuilder<SetAnimationFloatParameter>& type);
    Ref<Animator> animator;
    std::string parameterName;
    float value = 0;
    float duration = 0;  ///< Seconds; 0 sets at once.
    Ease ease = Ease::Linear;

    /// Stores `v` and sets the parameter at once.
    void setValue(float v);

private:
    void onEnable() override;
};

/// Freezes the state `animationName` at normalized time `scale` x `time`.
class SetAnimatorTime : public Script {
public:
    static void describe(TypeBuilder<SetAnimatorTime>& type);
    Ref<Animator> animator;
    std::string animationName;
    float time = 0;
    float scale = 1;

    void setTime(float t);

private:
    void onEnable() override { setTime(time); }
};

/// Restarts the current state of the animator on its own object at a random normalized time.
class PlayAnimationFromRandomTime : public Script {
public:
    static void describe(TypeBuilder<PlayAnimationFromRandomTime>&) {}

private:
    void onCreate() override;
    void onEnable() override;
    Ref<Animator> animator;
};

}  // namespace zel::game
