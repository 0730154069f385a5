#pragma once
// Switching components and objects some time after being fired: after a
// delay, a random delay or some frames, for a limited time, or over and over
// at random intervals. Designers stagger a level's reactions with these.

#include "game/scripting/kit/delayed_action.hpp"
#include "game/scripting/kit/frame_wait.hpp"
#include "game/scripting/kit/targets.hpp"

namespace zel::game {

/// Switches `component` and then `additionalComponents` after `delay`.
class DelayedComponentSwitch : public DelayedAction, public ComponentTargets {
public:
    static void describe(TypeBuilder<DelayedComponentSwitch>& type);
    float delay = 0.5f;  ///< Seconds of game time.
    bool disableThisWhenFinished = false;

private:
    float nextDelay() override { return delay; }
    bool disablesWhenFinished() const override { return disableThisWhenFinished; }
};

class DelayedEnable : public DelayedComponentSwitch {
public:
    static void describe(TypeBuilder<DelayedEnable>&) {}

private:
    void act() override { setTargetsEnabled(true); }
};

class DelayedDisable : public DelayedComponentSwitch {
public:
    static void describe(TypeBuilder<DelayedDisable>&) {}

private:
    void act() override { setTargetsEnabled(false); }
};

/// `sceneObject` and then `additionalObjects` become active.
class DelayedEnableSceneObject : public DelayedAction, public ObjectTargets {
public:
    static void describe(TypeBuilder<DelayedEnableSceneObject>& type);
    float delay = 0.5f;  ///< Seconds of game time.

private:
    float nextDelay() override { return delay; }
    void act() override { setTargetsActive(true, PrimaryTarget::Required); }
};

class DelayedDisableSceneObject : public DelayedAction {
public:
    static void describe(TypeBuilder<DelayedDisableSceneObject>& type);
    float delay = 0.5f;  ///< Seconds of game time.
    Ref<Object> sceneObject;
    bool disableThisWhenFinished = false;

private:
    float nextDelay() override { return delay; }
    void act() override { sceneObject->setActive(false); }
    bool disablesWhenFinished() const override { return disableThisWhenFinished; }
};

/// Waits a delay drawn between the two bounds at each enabling.
class RandomDelayedEnableSceneObject : public DelayedAction, public ObjectTargets {
public:
    static void describe(TypeBuilder<RandomDelayedEnableSceneObject>& type);
    float minDelay = 0.5f;  ///< Seconds.
    float maxDelay = 0.5f;

private:
    float nextDelay() override;
    void act() override { setTargetsActive(true, PrimaryTarget::Required); }
};

class EnableOnFrameUpdate : public FrameWaitAction {
public:
    static void describe(TypeBuilder<EnableOnFrameUpdate>& type);
    Ref<Component> component;

private:
    void act() override { component->setEnabled(true); }
};

class EnableSceneObjectOnFrameUpdate : public FrameWaitAction {
public:
    static void describe(TypeBuilder<EnableSceneObjectOnFrameUpdate>& type);
    std::vector<Ref<Object>> objects;

private:
    void act() override { setAllActive(objects, true); }
};

/// Sets `obj` to `initialEnabledState` at once on enabling, and to the opposite once the wait is over.
class ToggleEnabledStateOnFrameUpdate : public FrameWaitAction {
public:
    static void describe(TypeBuilder<ToggleEnabledStateOnFrameUpdate>& type);
    Ref<Object> obj;
    bool initialEnabledState = false;

private:
    void beforeWait() override { obj->setActive(initialEnabledState); }
    void act() override { obj->setActive(!initialEnabledState); }
};

/// Deactivates its own object `duration` seconds after each enabling.
class EnableForDuration : public Script {
public:
    static void describe(TypeBuilder<EnableForDuration>& type);
    float duration = 0;  ///< Seconds of game time.

private:
    void onCreate() override { isEnabled = false; }
    void onEnable() override;
    void onUpdate() override;

    double enableStartTime = 0;
    bool isEnabled = false;
};

/// Flips its target after each random wait, for as long as it stays enabled; a derived toggler says what a
/// flip is.
class RandomRateToggle : public Script {
public:
    float randomMinRangeDelay = 0;  ///< Seconds.
    float randomMaxRangeDelay = 0;

protected:
    virtual void flip() = 0;

private:
    void onEnable() override { start(doToggle()); }
    void onDisable() override { stopAllRoutines(); }
    Routine doToggle();
};

class ToggleSceneObjectAtRandomRate : public RandomRateToggle {
public:
    static void describe(TypeBuilder<ToggleSceneObjectAtRandomRate>& type);
    Ref<Object> component;  ///< The object to flip; named so in content.

private:
    void flip() override;
};

class ToggleComponentAtRandomRate : public RandomRateToggle {
public:
    static void describe(TypeBuilder<ToggleComponentAtRandomRate>& type);
    Ref<Component> component;

private:
    void flip() override { component->setEnabled(!component->enabled()); }
};

}  // namespace zel::game
