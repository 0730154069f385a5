#pragma once
// Components that play animations by themselves or on a button: a random
// animation loop, a purchase cheer, legacy clips, reactions to the clip now
// playing, and two endless scale effects.

#include "engine/math/range.hpp"
#include "engine/scene/event.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

#include <string>
#include <vector>

namespace zel {
class Animator;
class LegacyAnimation;
}  // namespace zel

namespace zel::game {

/// Sets random triggers for ever: one animation, "CombatIdle" once its clip has played, a random pause, the next.
class TriggerRandomAnimations : public TweenKeeper {
public:
    struct RandomAnimation {
        static void describe(TypeBuilder<RandomAnimation>& type);
        std::string animationName;  ///< The clip whose length the animation lasts.
        std::string triggerName;
        FloatRange delayBeforeNext;  ///< Seconds of pause after it.
        float duration = 0;          ///< The clip's length, filled when the component is enabled.
    };

    static void describe(TypeBuilder<TriggerRandomAnimations>& type);
    std::vector<RandomAnimation> animations;
    Ref<Animator> animator;
    Event<> animationPlayedListeners;

private:
    void onEnable() override;
    bool killsTweensWhenDisabled() const override { return true; }
    void playNextAnimation();
};

/// A button plays `onPurchasedTrigger` on one of the characters, picked at random.
class PlayCharacterAnimation : public Script {
public:
    static void describe(TypeBuilder<PlayCharacterAnimation>& type);
    std::vector<Ref<Animator>> characterAnimators;
    std::string onPurchasedTrigger;

    void Button_PlayOnPurchasedAnimation();
};

class PlayLegacyAnimation : public Script {
public:
    static void describe(TypeBuilder<PlayLegacyAnimation>& type);
    Ref<LegacyAnimation> animation;
    std::string clipName;  ///< "name" in content.
    float speed = 1;

private:
    void onEnable() override;
};

/// Enables `component` when the current clip is `animationName` (with `reverse`, when it is not); never disables.
class EnableOnMatchingAnimation : public Script {
public:
    static void describe(TypeBuilder<EnableOnMatchingAnimation>& type);
    Ref<Animator> animator;
    std::string animationName;
    Ref<Component> component;
    bool reverse = false;

private:
    void onEnable() override;
};

/// Hides its object once the animator on it reaches the state "AniEnd".
class AniEnd : public Script {
public:
    static void describe(TypeBuilder<AniEnd>&) {}

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Ref<Animator> animator;
};

/// Kept for the templates that carry it; it copies nothing.
class CloneAnimation : public Script {
public:
    static void describe(TypeBuilder<CloneAnimation>& type);
    std::string myInputFieldPath;
    std::string myInputFieldName;
    Ref<Component> myPSC;

    void CloneCurrentAnimation() {}
};

/// Pulses its object's scale to a goal and back, from its first frame until it is destroyed.
class ScalePulse : public Script {
public:
    static void describe(TypeBuilder<ScalePulse>&) {}

protected:
    virtual Vec3 pulseScale() const = 0;
    virtual float halfPeriod() const = 0;  ///< Seconds each way.
    virtual Ease pulseEase() const = 0;

private:
    void onFirstFrame() override;
    void onDestroy() override { pulse.kill(); }
    Sequence pulse;
};

class StretchAnimation : public ScalePulse {
public:
    static void describe(TypeBuilder<StretchAnimation>& type);
    Vec3 endScale;

private:
    Vec3 pulseScale() const override { return endScale; }
    float halfPeriod() const override { return 0.5f; }
    Ease pulseEase() const override { return Ease::Unset; }
};

class StretchScaleAnimationEffect : public ScalePulse {
public:
    static void describe(TypeBuilder<StretchScaleAnimationEffect>& type);
    Vec3 stretchedScale;

private:
    Vec3 pulseScale() const override { return stretchedScale; }
    float halfPeriod() const override { return 1; }
    Ease pulseEase() const override { return Ease::InOutSine; }
};

}  // namespace zel::game
