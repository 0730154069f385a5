#pragma once
// Freezing and releasing characters: a character stands still (speed 0) while
// the player poses it through the solver, and when the level resolves the
// animation takes over again and the pose fades out. These set, restore, ramp
// and copy animator speeds, switch or swallow root motion, and hand a
// character from animation to the solver and back.

#include "engine/math/ease.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

#include <string>

namespace zel {
class Animator;
class FullBodyIK;
}  // namespace zel

namespace zel::game {

/// Sets the speed at once, or tweens it there (from `optionalFromSpeed` when that is 0 or more).
class SetAnimatorSpeed : public TweenKeeper {
public:
    static void describe(TypeBuilder<SetAnimatorSpeed>& type);
    Ref<Animator> animator;
    float optionalFromSpeed = -1;  ///< Below 0: from the current speed.
    float speed = 0;
    float duration = 0;              ///< Seconds; 0 sets at once.
    bool unassignOnDisable = false;  ///< Put back the speed found when enabled.
    Ease ease = Ease::Linear;
    bool killTweenOnDisable = false;

private:
    void onEnable() override;
    void onDisable() override;
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
    float originalSpeed = 1;
};

class RestoreAnimatorSpeed : public Script {
public:
    static void describe(TypeBuilder<RestoreAnimatorSpeed>& type);
    Ref<Animator> animator;

private:
    void onEnable() override;
};

/// Speed 1 again, the solver's and the ragdoll's hold faded out, and an optional trigger.
class RestoreAnimatorSpeedAndFadeOutIK : public Script {
public:
    static void describe(TypeBuilder<RestoreAnimatorSpeedAndFadeOutIK>& type);
    Ref<Animator> animator;
    std::string animationTrigger;  ///< Empty: none.

private:
    void onEnable() override;
};

/// A speed kept within a range, nudged by events or ramped at a constant rate.
class AnimationSpeedController : public Script {
public:
    static void describe(TypeBuilder<AnimationSpeedController>& type);
    Ref<Animator> animator;
    float minSpeed = 0;
    float maxSpeed = 1;
    float changeSpeedOverTimeAtRate = 0;  ///< Speed units per second.
    float currentSpeed = 0;

    void addSpeed(float by);

private:
    void onEnable() override;
    void onUpdate() override;
};

/// Copies one animator's speed to another every frame.
class SyncAnimatorSpeeds : public Script {
public:
    static void describe(TypeBuilder<SyncAnimatorSpeeds>& type);
    Ref<Animator> from;
    Ref<Animator> to;

private:
    void onUpdate() override;
};

class SetRootMotion : public Script {
public:
    static void describe(TypeBuilder<SetRootMotion>& type);
    Ref<Animator> animator;
    bool rootMotion = false;

private:
    void onEnable() override;
};

/// On the animator's object: the clips' root motion moves nothing while it is there.
class IgnoreAnimationRootMotion : public Script {
public:
    static void describe(TypeBuilder<IgnoreAnimationRootMotion>&) {}

private:
    void onRootMotion() override {}
};

/// On the animator's object: its parent, and so the whole rig, follows the animation's root.
class ManualRootMotion : public Script {
public:
    static void describe(TypeBuilder<ManualRootMotion>& type);
    Ref<Animator> animator;

private:
    void onRootMotion() override;
};

/// Fades the solver in over `duration`, moving it to a destination on the way when one is given.
class TransitionFromAnimationToIK : public Script {
public:
    static void describe(TypeBuilder<TransitionFromAnimationToIK>& type);
    Ref<FullBodyIK> ik;
    Ref<Transform> optionalDestinationTransform;
    float duration = 0.5f;  ///< Seconds.

private:
    void onEnable() override;
};

/// Switches off every full-body solver of the level, inactive ones included.
class DisableAllChildrenIK : public Script {
public:
    static void describe(TypeBuilder<DisableAllChildrenIK>&) {}

private:
    void onEnable() override;
};

}  // namespace zel::game
