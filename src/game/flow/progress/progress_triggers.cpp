/*
 * Polls progress measures, which run from 1 (untouched) to 0 (solved), and turns them into events.
 * The triggers flip the measure to 1 - p, compare it or its speed with their limits and report
 * through setInRange(), which fires only on a change. A composite listens to the triggers it
 * collected, counts those in range and calls its own setInRange(), so a change can climb through
 * nested composites. The listener skips ranges and sends the mapped value itself.
 */
#include "game/flow/progress/progress_triggers.hpp"

#include "engine/scene/clock.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/progress/progress_provider.hpp"

#include <algorithm>

namespace zel::game {

void ProgressTrigger::describe(TypeBuilder<ProgressTrigger>& type) {
    type.field("listeners", &ProgressTrigger::listeners)
        .field("inRange", &ProgressTrigger::inRange)
        .operation("setInRange", &ProgressTrigger::setInRange);
}

// Repeats must be dropped here: a composite adds or subtracts one per event, so a second true from
// the same child would spoil its count. The state is written before the listeners run, so one that
// reads isInRange() sees the new value.
void ProgressTrigger::setInRange(bool b) {
    if (b == inRange) return;
    inRange = b;
    listeners.invoke(b);
}

void ProgressProviderTrigger::describe(TypeBuilder<ProgressProviderTrigger>& type) {
    type.field("progress", &ProgressProviderTrigger::progress)
        .field("progressRange", &ProgressProviderTrigger::progressRange)
        .field("progressProvider", &ProgressProviderTrigger::progressProvider)
        .runTimeField("lastFrameGuideProgress", &ProgressProviderTrigger::lastFrameGuideProgress)
        .field("reverse", &ProgressProviderTrigger::reverse);
}

// The range is tested only when the measure moves, so a change to `progress` or `reverse` shows at
// the next movement.
void ProgressProviderTrigger::onUpdate() {
    if (!progressProvider) return;
    float p = progressProvider->getProgress();
    if (p == lastFrameGuideProgress) return;
    lastFrameGuideProgress = p;
    float done = 1 - p;
    // The upper end is excluded. With progress 0.25 and progressRange 0.5, a measure of 0.5 is
    // inside (done 0.5), while 0.25 is outside (done 0.75). With `reverse` set, the comparison
    // flips both answers.
    setInRange((progress <= done && done < progress + progressRange) != reverse);
}

void ProgressSpeedTrigger::describe(TypeBuilder<ProgressSpeedTrigger>& type) {
    type.field("progressProvider", &ProgressSpeedTrigger::progressProvider)
        .runTimeField("lastTickGuideProgress", &ProgressSpeedTrigger::lastTickGuideProgress)
        .field("accumulatedProgress", &ProgressSpeedTrigger::accumulatedProgress)
        .runTimeField("lastFrameGuideProgress", &ProgressSpeedTrigger::lastFrameGuideProgress)
        .field("maxProgressPerTenthOfSecond", &ProgressSpeedTrigger::maxProgressPerTenthOfSecond);
}

void ProgressSpeedTrigger::onUpdate() {
    if (!progressProvider) return;
    float done = 1 - progressProvider->getProgress();
    if (done == lastFrameGuideProgress) return;
    // Adding differences keeps the sum level with 1 - p when both start at 0: done 0.2 and then
    // 0.5 adds 0.2 and 0.3. A measure that slips back subtracts.
    accumulatedProgress += done - lastFrameGuideProgress;
    lastFrameGuideProgress = done;
}

// Leaves the range at once, without the exit delay, so listeners are not left holding a true.
void ProgressSpeedTrigger::onDisable() {
    cancelExit();
    setInRange(false);
}

Routine ProgressSpeedTrigger::tick() {
    while (true) {
        co_await seconds(kTickSeconds);
        float previous = lastTickGuideProgress;
        lastTickGuideProgress = accumulatedProgress;
        if (previous <= 0) continue;  // nothing achieved yet at the last tick
        // With a limit of 0.05, going from 0.2 to 0.3 within one tick is fast, and 0.3 to 0.32 is
        // not. A first jump from 0 never gets here, but it becomes the baseline for the next tick.
        bool fast = accumulatedProgress - previous > maxProgressPerTenthOfSecond;
        if (fast) {
            // Any burst of speed keeps it in range: a pending exit is called off, in range or not.
            cancelExit();
            setInRange(true);
        } else if (inRange && !runningRoutine) {
            // The handle blocks a second exit, so the delay counts from the first slow tick rather
            // than restarting on each one.
            runningRoutine = start(exitAfterDelay());
        }
    }
}

Routine ProgressSpeedTrigger::exitAfterDelay() {
    co_await seconds(kExitDelay);
    // Cleared before the event, so a listener that disables this trigger does not make
    // cancelExit() stop the routine that is still running.
    runningRoutine = {};
    setInRange(false);
}

void ProgressSpeedTrigger::cancelExit() {
    if (runningRoutine) stop(runningRoutine);
    runningRoutine = {};
}

void CompositeProgressTrigger::describe(TypeBuilder<CompositeProgressTrigger>& type) {
    type.field("triggers", &CompositeProgressTrigger::triggers)
        .field("triggerCount", &CompositeProgressTrigger::triggerCount)
        .field("inRangeTriggerCount", &CompositeProgressTrigger::inRangeTriggerCount)
        .operation("trigger", &CompositeProgressTrigger::trigger);
}

void CompositeProgressTrigger::onCreate() {
    std::vector<ProgressTrigger*> found;
    TransformUtils::findAll<ProgressTrigger>(&transform(), found, 1, false);
    triggers.clear();
    inRangeTriggerCount = 0;
    for (ProgressTrigger* child : found) {
        if (child == this) continue;
        triggers.push_back(child);
        child->listeners.addListener(*this, [this](bool b) { trigger(b); });
        // A child already in range counts from the start, or an AND over it could never hold.
        if (child->inRange) ++inRangeTriggerCount;
    }
    // Must be set before satisfied(), because the AND compares its count with it. The guard below
    // keeps an AND without children out of range, although 0 == 0 would hold.
    triggerCount = int(triggers.size());
    if (inRangeTriggerCount > 0) setInRange(satisfied());
}

// With three children and two in range, a third entering makes 3 and the AND holds. One leaving
// makes 2: the AND drops, while the OR stays true and setInRange() swallows the repeat.
void CompositeProgressTrigger::trigger(bool childInRange) {
    inRangeTriggerCount += childInRange ? 1 : -1;
    setInRange(satisfied());
}

void AndProgressTrigger::describe(TypeBuilder<AndProgressTrigger>& type) {
    type.operation("allInRange", [](AndProgressTrigger& t) { return t.allInRange(); });
}

void OrProgressTrigger::describe(TypeBuilder<OrProgressTrigger>& type) {
    type.operation("someInRange", [](OrProgressTrigger& t) { return t.someInRange(); });
}

void ProgressListener::describe(TypeBuilder<ProgressListener>& type) {
    type.field("listeners", &ProgressListener::listeners)
        .field("progressProvder", &ProgressListener::progressProvder)
        .runTimeField("lastProgress", &ProgressListener::lastProgress)
        .field("offset", &ProgressListener::offset)
        .field("multiplier", &ProgressListener::multiplier)
        .field("ease", &ProgressListener::ease)
        .field("updateType", &ProgressListener::updateType)
        .field("applyTimeScale", &ProgressListener::applyTimeScale);
}

void ProgressListener::onEnable() {
    // One loop at a time: the one started here stops when the listener is disabled.
    if (updateType == UpdateType::EndOfFrame && !endOfFrameLoop) endOfFrameLoop = start(tickAtEndOfFrames());
}

void ProgressListener::onDisable() {
    if (endOfFrameLoop) stop(endOfFrameLoop);
    // An empty handle is what lets the next onEnable() start a new loop.
    endOfFrameLoop = {};
}

void ProgressListener::onUpdate() {
    if (updateType == UpdateType::Update) tick();
}

Routine ProgressListener::tickAtEndOfFrames() {
    while (true) {
        co_await endOfFrame();
        tick();
    }
}

void ProgressListener::tick() {
    if (!enabled() || !progressProvder) return;
    float p = progressProvder->getProgress();
    // Compares the raw measure, before easing. The initial -1 lies outside the usual 0..1, so a
    // first value of 0 or 1 still fires.
    if (p == lastProgress) return;
    lastProgress = p;
    if (ease != Ease::Linear) p = evaluate(ease, p);
    // With offset 2 and multiplier -2, a measure of 1 gives 0 and a measure of 0 gives 2.
    float value = offset + p * multiplier;
    if (applyTimeScale) {
        value *= Clock::deltaTime();
        // Storing the scaled value makes a steady measure differ from it next time: 0.5 at 0.02 s
        // stores 0.01, so 0.5 fires again.
        lastProgress = value;
    }
    listeners.invoke(value);
}

}  // namespace zel::game
