/*
 * Turns progress measures, tweens and timers into values or signals for listeners. The progress
 * triggers poll their provider every frame and compare it with a remembered value, so what they
 * emit depends on when that memory is updated. The tween-based ones build their animation on
 * enabling, on the first frame or on request, and send each step through a method of their own.
 * The vector trigger emits when called, and the toggle counts frame time itself.
 */
#include "game/scripting/triggers/value_triggers.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/progress/progress_provider.hpp"

#include <cmath>
#include <stdexcept>

namespace zel::game {

void TriggerEventOnSuddentProgressChange::describe(TypeBuilder<TriggerEventOnSuddentProgressChange>& type) {
    using T = TriggerEventOnSuddentProgressChange;
    type.field("listeners", &T::listeners)
        .field("progressProvider", &T::progressProvider)
        .field("progressAmountPerSecondToTrigger", &T::progressAmountPerSecondToTrigger)
        .field("cooldownDelay", &T::cooldownDelay)
        .field("period", &T::period)
        .field("respectDirection", &T::respectDirection);
}

// The window starts from the measure as it stands, so enabling never looks like a jump.
void TriggerEventOnSuddentProgressChange::onEnable() { lastFrameProgress = progressProvider->getProgress(); }

// Without `respectDirection`, moves back and forth add up: +0.15 and then -0.1 in one window
// collect 0.25, which passes a threshold of 0.2. With it they collect only 0.05 and nothing fires.
void TriggerEventOnSuddentProgressChange::onUpdate() {
    float progress = progressProvider->getProgress();
    float change = progress - lastFrameProgress;
    lastFrameProgress = progress;
    accumulatedTime += Clock::deltaTime();
    accumulatedProgress += respectDirection ? change : std::fabs(change);
    // The overshoot is carried over to keep the windows evenly spaced: with a period of 0.5, a
    // time of 0.52 leaves 0.02. The change added just above is dropped along with the old window.
    if (accumulatedTime > period) {
        accumulatedTime -= period;
        accumulatedProgress = 0;
    }
    float threshold = progressAmountPerSecondToTrigger;
    // The condition reads as (no direction, or a positive threshold) ? above : below. With
    // direction and a threshold of -0.2, a collected -0.25 fires and +0.25 does not.
    bool sudden =
        !respectDirection || threshold > 0 ? accumulatedProgress > threshold : accumulatedProgress < threshold;
    // The collected change is kept during the cooldown, so a jump can still fire afterwards if its
    // window has not run out. The timestamp starts at 0, so the first firing also waits until game
    // time exceeds the cooldown.
    if (!sudden || !(Clock::time() - lastTriggerTimestamp > cooldownDelay)) return;
    accumulatedTime = 0;
    accumulatedProgress = 0;
    lastTriggerTimestamp = Clock::time();
    listeners.invoke();
}

void TriggerEventOnProgressChange::describe(TypeBuilder<TriggerEventOnProgressChange>& type) {
    using T = TriggerEventOnProgressChange;
    type.field("listeners", &T::listeners)
        .field("progressProvider", &T::progressProvider)
        .field("progressChangeToTrigger", &T::progressChangeToTrigger)
        .field("minProgressRequiredToTrigger", &T::minProgressRequiredToTrigger)
        .field("maxProgressRequiredToTrigger", &T::maxProgressRequiredToTrigger);
}

// Only falls count: a player undoing progress must not set it firing every frame with its marker running away.
void TriggerEventOnProgressChange::onUpdate() {
    float progress = progressProvider->getProgress();
    // Both bounds are exclusive, so with the default maximum a measure of exactly 1 is outside.
    // The marker stands still out here, and a fall made outside the range is reported after
    // re-entry, one step a frame.
    if (!(progress > minProgressRequiredToTrigger && progress < maxProgressRequiredToTrigger)) return;
    if (!(lastReportedProgress - progress > progressChangeToTrigger)) return;
    // Moves by one step and not to the current measure, so no part of a fall is lost. With a step
    // of 0.1, a drop from 1 to 0.75 fires on two frames, leaving the marker at 0.9 and then 0.8;
    // the remaining 0.05 waits. A rise never lifts the marker, so falling over the same ground
    // again does not fire again.
    lastReportedProgress -= progressChangeToTrigger;
    listeners.invoke();
}

void TriggerEventContinuallyOnProgressChange::describe(TypeBuilder<TriggerEventContinuallyOnProgressChange>& type) {
    using T = TriggerEventContinuallyOnProgressChange;
    type.field("listeners", &T::listeners).field("progressProvider", &T::progressProvider).field("scale", &T::scale);
}

void TriggerEventContinuallyOnProgressChange::onUpdate() {
    float progress = progressProvider->getProgress();
    // The remembered value is left alone here, so changes too small to notice add up until they
    // count. It starts at 1: a measure of 0.6 on the first frame emits 0.4 times `scale`.
    if (math::approximately(progress, lastProgress)) return;
    listeners.invoke(std::fabs(lastProgress - progress) * scale);
    lastProgress = progress;
}

void TriggerEventWithEaseValue::describe(TypeBuilder<TriggerEventWithEaseValue>& type) {
    using T = TriggerEventWithEaseValue;
    type.field("from", &T::from)
        .field("to", &T::to)
        .field("duration", &T::duration)
        .field("ease", &T::ease)
        .field("valueEase", &T::valueEase)
        .field("listeners", &T::listeners)
        .field("killTweenOnDisable", &T::killTweenOnDisable)
        .operation("trigger", &T::trigger)
        .operation("setValue", &T::setValue);
}

// The tween targets this component, so it ends with it and never writes to a component that is gone.
void TriggerEventWithEaseValue::trigger() {
    // The getter reads `from` and the setter writes it back through setValue, so a run that is cut
    // short resumes from where it stopped. After a full run `from` equals `to`, and another
    // trigger covers no distance unless `from` is set anew.
    keep(Tweens::to(
             this, [this] { return from; }, [this](float v) { setValue(v); }, to, duration))
        .ease(ease);
}

// Content relies on the shaping as it stands: it pulls the value toward `to` by the curve at the value itself.
void TriggerEventWithEaseValue::setValue(float value) {
    // The unshaped value is stored, so the shaping never feeds back into the next run. With `to`
    // at 1 and a curve that gives 0.25 at 0.5, a value of 0.5 is emitted as 0.5 + 0.5 * 0.25 =
    // 0.625.
    from = value;
    listeners.invoke(valueEase == Ease::Linear ? value : value + (to - value) * evaluate(valueEase, value));
}

void TriggerEventWithOscillatedValue::describe(TypeBuilder<TriggerEventWithOscillatedValue>& type) {
    using T = TriggerEventWithOscillatedValue;
    type.field("value", &T::value)
        .field("duration", &T::duration)
        .field("listeners", &T::listeners)
        .operation("setValue", &T::setValue);
}

// Both halves start from `value`, not from where the other half ended; content relies on it.
void TriggerEventWithOscillatedValue::onEnable() {
    oscillation.kill();
    float half = duration / 2;
    auto emit = [this](float v) { setValue(v); };
    Sequence swing = Tweens::sequence(*this);
    // With `value` 0.3 and `duration` 1, the output climbs from 0.3 to 1 in half a second, jumps
    // back to 0.3, and sinks to 0 in the other half. Emitting leaves `value` itself unchanged, so
    // each loop repeats the same path.
    swing.append(Tweens::value(this, value, 1, half, emit)).append(Tweens::value(this, value, 0, half, emit));
    oscillation = swing.loops(-1);
}

void TriggerEventVector3::describe(TypeBuilder<TriggerEventVector3>& type) {
    using T = TriggerEventVector3;
    type.field("listeners", &T::listeners)
        .field("vector", &T::vector)
        .field("offset", &T::offset)
        .operation("setY", &T::setY);
}

// The offset is added only to what is emitted, so repeated calls do not pile it up. A vector of
// (1, 0, 2) with offset (0, 1, 0) emits (1, 4, 2) for a `y` of 3.
void TriggerEventVector3::setY(float y) {
    vector.y = y;
    listeners.invoke(vector + offset);
}

void TriggerEventWithGradientColor::describe(TypeBuilder<TriggerEventWithGradientColor>& type) {
    using T = TriggerEventWithGradientColor;
    type.field("listeners", &T::listeners).field("gradient", &T::gradient).operation("setValue", &T::setValue);
}

void ToggleBooleanAtRate::describe(TypeBuilder<ToggleBooleanAtRate>& type) {
    using T = ToggleBooleanAtRate;
    type.field("listeners", &T::listeners)
        .field("durationForEachToggle", &T::durationForEachToggle)
        .operation("toggle", &T::toggle)
        .operation("setToggleRateMultiplier", &T::setToggleRateMultiplier);
}

void ToggleBooleanAtRate::toggle() {
    // Flipped before the listeners run, so state() already gives them the new value; the first
    // toggle emits true.
    currentBooleanState = !currentBooleanState;
    listeners.invoke(currentBooleanState);
}

// At most one toggle a frame: a deficit larger than one period is carried into the next frames.
void ToggleBooleanAtRate::onUpdate() {
    accumulatedTime -= Clock::deltaTime();
    if (accumulatedTime >= 0) return;
    // Adding the period, instead of setting it, keeps the overshoot and so the average rate. With
    // a period of 1 and frames of 0.25, the first frame goes to -0.25, refills to 0.75 and
    // toggles; the next toggle comes four frames later. A multiplier of 2 doubles the wait, and a
    // new one counts from the next refill.
    accumulatedTime += durationForEachToggle * toggleRateMultiplier;
    toggle();
}

void SequenceToggle::describe(TypeBuilder<SequenceToggle>& type) {
    using T = SequenceToggle;
    type.field("components", &T::components)
        .field("enabledState", &T::enabledState)
        .field("delays", &T::delays)
        .field("loop", &T::loop);
}

void SequenceToggle::onFirstFrame() {
    // Checked up front because the callbacks index these lists later, long after this method has
    // returned. Surplus states and delays are ignored.
    if (enabledState.size() < components.size() || delays.size() < components.size())
        throw std::runtime_error("SequenceToggle needs a state and a delay for each of its components");
    Sequence switches = Tweens::sequence(*this);
    // Delays add up along the sequence: 1 and 2 switch the first component after 1 second and the
    // second after 3. The index is captured by value, since the loop is over by the time a
    // callback runs.
    for (size_t i = 0; i < components.size(); ++i)
        switches.appendInterval(delays[i]).appendCallback(*this, [this, i] { switchAt(i); });
    // Kept in either case so that onDestroy can end it; when looping, the first delay is waited
    // out again after the last switch.
    timetable = loop ? switches.loops(-1) : switches;
}

void SequenceToggle::switchAt(size_t index) { components[index]->setEnabled(enabledState[index] != 0); }

}  // namespace zel::game
