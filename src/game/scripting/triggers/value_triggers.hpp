#pragma once
// Triggers that hand their listeners a value instead of a bare signal: how far
// a progress measure moved, an eased or oscillating number, a vector, a colour
// from a gradient. Designers drive materials, lights and scales with them.

#include "engine/math/ease.hpp"
#include "engine/math/gradient.hpp"
#include "game/scripting/kit/kept_tweens.hpp"
#include "game/scripting/kit/kit_events.hpp"

namespace zel::game {

class ProgressProvider;

/// Fires when the measure moves by more than a threshold within one window of `period` seconds.
class TriggerEventOnSuddentProgressChange : public Script {  // spelled so in content
public:
    static void describe(TypeBuilder<TriggerEventOnSuddentProgressChange>& type);
    Event<> listeners;
    Ref<ProgressProvider> progressProvider;
    /// Change collected within one window (not per second, whatever the name says); with `respectDirection`
    /// and 0 or less, the signed change must fall below it instead, which is the direction of solving.
    float progressAmountPerSecondToTrigger = 0;
    float cooldownDelay = 0;  ///< Seconds of game time between two firings.
    float period = 0.5f;      ///< Seconds in one window.
    bool respectDirection = false;

private:
    void onEnable() override;
    void onUpdate() override;

    float lastFrameProgress = 0;
    float accumulatedTime = 0;
    float accumulatedProgress = 0;
    float lastTriggerTimestamp = 0;
};

/// Fires once for every step of `progressChangeToTrigger` the measure falls, at most one step a frame.
class TriggerEventOnProgressChange : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnProgressChange>& type);
    Event<> listeners;
    Ref<ProgressProvider> progressProvider;
    float progressChangeToTrigger = 0;
    float minProgressRequiredToTrigger = 0;  ///< Only while the measure lies strictly inside this range.
    float maxProgressRequiredToTrigger = 1;

private:
    void onUpdate() override;

    float lastReportedProgress = 1;
};

/// Emits how far the measure moved since it last moved, times `scale`.
class TriggerEventContinuallyOnProgressChange : public Script {
public:
    static void describe(TypeBuilder<TriggerEventContinuallyOnProgressChange>& type);
    ProgressListenerEvent listeners;
    Ref<ProgressProvider> progressProvider;
    float scale = 1;

private:
    void onUpdate() override;

    float lastProgress = 1;
};

/// Emits a value eased from `from` to `to` each time it is enabled or triggered.
class TriggerEventWithEaseValue : public TweenKeeper {
public:
    static void describe(TypeBuilder<TriggerEventWithEaseValue>& type);
    float from = 0;  ///< Where the next run starts; every emitted value is written back here.
    float to = 1;
    float duration = 0.5f;  ///< Seconds.
    Ease ease = Ease::Linear;
    Ease valueEase = Ease::Linear;  ///< A second shaping of each emitted value; linear leaves it as it is.
    FloatEaseValueEvent listeners;
    bool killTweenOnDisable = false;

    void trigger();
    void setValue(float value);

private:
    void onEnable() override { trigger(); }
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
};

/// While enabled, emits a value rising to 1 and falling to 0 over `duration`, both halves starting at `value`.
class TriggerEventWithOscillatedValue : public Script {
public:
    static void describe(TypeBuilder<TriggerEventWithOscillatedValue>& type);
    float value = 0;
    float duration = 1;  ///< Seconds for one rise and fall.
    FloatEaseValueEvent listeners;

    void setValue(float v) { listeners.invoke(v); }

private:
    void onEnable() override;
    // Every enabling would add another endless sequence; the one running ends here.
    void onDisable() override { oscillation.kill(); }

    Tween oscillation;
};

class TriggerEventVector3 : public Script {
public:
    static void describe(TypeBuilder<TriggerEventVector3>& type);
    EventVector3 listeners;
    Vec3 vector;
    Vec3 offset;

    /// Stores `y` in the vector and emits the vector plus the offset.
    void setY(float y);
};

class TriggerEventWithGradientColor : public Script {
public:
    static void describe(TypeBuilder<TriggerEventWithGradientColor>& type);
    EventColor listeners;
    Gradient gradient;

    /// Emits the gradient's colour at `ratio` (0..1).
    void setValue(float ratio) { listeners.invoke(gradient.evaluate(ratio)); }
};

/// Flips a bool every `durationForEachToggle` × `toggleRateMultiplier` seconds, at once on its first frame.
class ToggleBooleanAtRate : public Script {
public:
    static void describe(TypeBuilder<ToggleBooleanAtRate>& type);
    ToggleBooleanEvent listeners;
    float durationForEachToggle = 0;  ///< Seconds; 0 toggles every frame.

    void toggle();
    void setToggleRateMultiplier(float multiplier) { toggleRateMultiplier = multiplier; }
    bool state() const { return currentBooleanState; }

private:
    void onUpdate() override;

    float accumulatedTime = 0;
    bool currentBooleanState = false;
    float toggleRateMultiplier = 1;
};

/// On its first frame, waits `delays[i]` and then sets `components[i]` to `enabledState[i]`, one after another.
class SequenceToggle : public Script {
public:
    static void describe(TypeBuilder<SequenceToggle>& type);
    std::vector<Ref<Component>> components;
    std::vector<int> enabledState;  ///< 1 enables, 0 disables, one for each component.
    std::vector<float> delays;      ///< Seconds, each before its own switch.
    bool loop = false;              ///< Start over after the last switch, for as long as this component lives.

private:
    void onFirstFrame() override;
    // A looping timetable would otherwise outlive the level that carried it.
    void onDestroy() override { timetable.kill(); }
    void switchAt(size_t index);

    Tween timetable;
};

}  // namespace zel::game
