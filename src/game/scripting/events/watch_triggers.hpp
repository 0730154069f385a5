#pragma once
// Triggers that watch the scene every frame: two objects coming close or
// drifting apart, and lists of components or objects all switching state.
// The list watchers fire once in the component's life; an empty list is
// satisfied at once.

#include "game/scripting/events/event_triggers.hpp"

#include <vector>

namespace zel::game {

/// Fires once when `objA` comes closer than `distance` to `optionalVicinityTarget` (or `objB`), or on `pickUp`.
class TriggerEventWhenDistanceClose : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventWhenDistanceClose>& type);
    Ref<Transform> objA;
    Ref<Transform> objB;
    Ref<Transform> optionalVicinityTarget;
    float distance = 0;  ///< World units.
    bool ignoreX = false, ignoreY = false, ignoreZ = false;
    void pickUp();

private:
    void onUpdate() override;
    bool pickedUp = false;
};

/// Fires when the two are farther apart than `distance`, over all three axes.
class TriggerEventOnDistanceExceeded : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnDistanceExceeded>& type);
    Ref<Transform> objA;
    Ref<Transform> objB;
    float distance = 0;  ///< World units.
    bool fireOnlyOnce = true;
    bool fired = false;
    float lastDistance = 0;  ///< Measured every frame, also after firing.

private:
    void onUpdate() override;
};

/// Fires once, in the first frame in which `isSatisfied` holds.
class OneShotWatcher : public ListenersTrigger {
public:
    static void describe(TypeBuilder<OneShotWatcher>&) {}

protected:
    virtual bool isSatisfied() const = 0;

private:
    void onUpdate() override;
    bool triggered = false;
};

class ComponentsWatcher : public OneShotWatcher {
public:
    static void describe(TypeBuilder<ComponentsWatcher>& type);
    std::vector<Ref<Component>> components;

protected:
    bool allEnabled(bool on) const;
};

class TriggerEventWhenAllComponentsDisabled : public ComponentsWatcher {
public:
    static void describe(TypeBuilder<TriggerEventWhenAllComponentsDisabled>&) {}

private:
    bool isSatisfied() const override { return allEnabled(false); }
};

class TriggerEventWhenComponentsEnabled : public ComponentsWatcher {
public:
    static void describe(TypeBuilder<TriggerEventWhenComponentsEnabled>&) {}

private:
    bool isSatisfied() const override { return allEnabled(true); }
};

/// Watches whether objects are active in the hierarchy (their own flag and all their parents').
class ObjectsWatcher : public OneShotWatcher {
public:
    static void describe(TypeBuilder<ObjectsWatcher>& type);
    std::vector<Ref<Object>> objects;

protected:
    bool allActive(bool active) const;
};

class TriggerEventWhenAllObjectsInactive : public ObjectsWatcher {
public:
    static void describe(TypeBuilder<TriggerEventWhenAllObjectsInactive>&) {}

private:
    bool isSatisfied() const override { return allActive(false); }
};

class TriggerEventWhenObjectsActive : public ObjectsWatcher {
public:
    static void describe(TypeBuilder<TriggerEventWhenObjectsActive>&) {}

private:
    bool isSatisfied() const override { return allActive(true); }
};

}  // namespace zel::game
