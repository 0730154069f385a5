/*
 * Supplies the timing behind actions that switch components and objects later than the moment they
 * are enabled. Delay classes only answer how long to wait and what to do then, and leave the
 * waiting to their shared base. EnableForDuration instead compares the clock with a stored start
 * time on its updates, and the random togglers run a coroutine that waits and flips in turn. The
 * describe functions expose the tunable fields by name.
 */
#include "game/scripting/actions/timed_actions.hpp"

#include "engine/scene/clock.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

// DelayedEnable and DelayedDisable add no fields of their own: everything they can be tuned by is
// described here.
void DelayedComponentSwitch::describe(TypeBuilder<DelayedComponentSwitch>& type) {
    type.field("delay", &DelayedComponentSwitch::delay);
    ComponentTargets::describe(type);
    type.field("disableThisWhenFinished", &DelayedComponentSwitch::disableThisWhenFinished);
}

void DelayedEnableSceneObject::describe(TypeBuilder<DelayedEnableSceneObject>& type) {
    type.field("delay", &DelayedEnableSceneObject::delay);
    ObjectTargets::describe(type, "sceneObject");
}

// Takes a single object with no additional ones, but unlike DelayedEnableSceneObject it can
// disable itself when finished.
void DelayedDisableSceneObject::describe(TypeBuilder<DelayedDisableSceneObject>& type) {
    type.field("delay", &DelayedDisableSceneObject::delay)
        .field("sceneObject", &DelayedDisableSceneObject::sceneObject)
        .field("disableThisWhenFinished", &DelayedDisableSceneObject::disableThisWhenFinished);
}

void RandomDelayedEnableSceneObject::describe(TypeBuilder<RandomDelayedEnableSceneObject>& type) {
    type.field("minDelay", &RandomDelayedEnableSceneObject::minDelay)
        .field("maxDelay", &RandomDelayedEnableSceneObject::maxDelay);
    ObjectTargets::describe(type, "sceneObject");
}

float RandomDelayedEnableSceneObject::nextDelay() { return RandomUtils::getRange(minDelay, maxDelay); }

void EnableOnFrameUpdate::describe(TypeBuilder<EnableOnFrameUpdate>& type) {
    type.field("component", &EnableOnFrameUpdate::component);
}

void EnableSceneObjectOnFrameUpdate::describe(TypeBuilder<EnableSceneObjectOnFrameUpdate>& type) {
    type.field("objects", &EnableSceneObjectOnFrameUpdate::objects);
}

void ToggleEnabledStateOnFrameUpdate::describe(TypeBuilder<ToggleEnabledStateOnFrameUpdate>& type) {
    type.field("obj", &ToggleEnabledStateOnFrameUpdate::obj)
        .field("initialEnabledState", &ToggleEnabledStateOnFrameUpdate::initialEnabledState);
}

void EnableForDuration::describe(TypeBuilder<EnableForDuration>& type) {
    type.field("duration", &EnableForDuration::duration);
}

// Enabling again restarts the count from the present moment; time left over from an earlier
// enabling is not carried on.
void EnableForDuration::onEnable() {
    enableStartTime = Clock::timeAsDouble();
    isEnabled = true;
}

void EnableForDuration::onUpdate() {
    // Enabled at 12.0 with a duration of 3, it returns at 14.9 and goes on at 15.0. A duration of
    // 0 ends at the first update.
    if (!isEnabled || Clock::timeAsDouble() - enableStartTime < double(duration)) return;
    isEnabled = false;
    object().setActive(false);
}

// Waits before the first flip, so the target keeps its state at enabling for one whole delay. The
// loop has no exit of its own: stopAllRoutines in onDisable ends it, and the target stays as the
// last flip left it.
Routine RandomRateToggle::doToggle() {
    while (true) {
        co_await seconds(RandomUtils::getRange(randomMinRangeDelay, randomMaxRangeDelay));
        flip();
    }
}

void ToggleSceneObjectAtRandomRate::describe(TypeBuilder<ToggleSceneObjectAtRandomRate>& type) {
    type.field("component", &ToggleSceneObjectAtRandomRate::component)
        .field("randomMinRangeDelay", &ToggleSceneObjectAtRandomRate::randomMinRangeDelay)
        .field("randomMaxRangeDelay", &ToggleSceneObjectAtRandomRate::randomMaxRangeDelay);
}

// Inverts the state found now, not a remembered one, so a switch made elsewhere between two flips
// is inverted too.
void ToggleSceneObjectAtRandomRate::flip() { component->setActive(!component->activeSelf()); }

void ToggleComponentAtRandomRate::describe(TypeBuilder<ToggleComponentAtRandomRate>& type) {
    type.field("component", &ToggleComponentAtRandomRate::component)
        .field("randomMinRangeDelay", &ToggleComponentAtRandomRate::randomMinRangeDelay)
        .field("randomMaxRangeDelay", &ToggleComponentAtRandomRate::randomMaxRangeDelay);
}

}  // namespace zel::game
