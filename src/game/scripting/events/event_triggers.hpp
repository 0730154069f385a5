#pragma once
// Designer event triggers fired by the component's own life (enabled,
// disabled, destroyed), by a count, by the player's fail streak, or by a
// rewarded ad. Designers chain any other kit component to them.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/transform.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {

/// A trigger with one plain `listeners` event; most of the family share it.
class ListenersTrigger : public Script {
public:
    static void describe(TypeBuilder<ListenersTrigger>& type);
    Event<> listeners;
};

/// Fires `listener` when enabled, and when `triggerEvent` is called.
class TriggerEvent : public Script {
public:
    static void describe(TypeBuilder<TriggerEvent>& type);
    Event<> listener;
    bool disableThisRightAway = false;
    /// Fires without disabling itself.
    void triggerEvent() { listener.invoke(); }

private:
    void onEnable() override;
};

/// Fires when disabled, also when its object is deactivated or destroyed while it is enabled.
class TriggerEventOnDisable : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnDisable>&) {}

private:
    void onDisable() override { listeners.invoke(); }
};

/// Fires when disabled, like `TriggerEventOnDisable`; content relies on that reading of its name.
class TriggerEventOnCrossLine : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnCrossLine>&) {}

private:
    void onDisable() override { listeners.invoke(); }
};

class TriggerEventOnDestroy : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnDestroy>&) {}

private:
    void onDestroy() override { listeners.invoke(); }
};

/// Fires when enabled while the game has just started, and always with `reverse`; content relies on that.
class TriggerEventIfGameJustStarted : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventIfGameJustStarted>& type);
    bool reverse = false;

private:
    void onEnable() override;
};

/// Fires when enabled once the player has failed the current level this many times in a row.
class TriggerEventOnLevelFailCount : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnLevelFailCount>& type);
    int numberOfLevelFailsInARow = 0;

private:
    void onEnable() override;
};

/// Fires once, at the increment that makes the count equal `count`; a count of 0 never fires.
class TriggerEventOnCount : public ListenersTrigger {
public:
    static void describe(TypeBuilder<TriggerEventOnCount>& type);
    int count = 0;
    void increment();

private:
    int currentCount = 0;
};

/// Asks for a rewarded ad when enabled; the grant fires `successHandler`, the closing `closedHandler`.
class TriggerEventOnRv : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnRv>& type);
    Event<> successHandler;
    Event<> closedHandler;
    TavrolinAdManager::RewardAdPlacement adPlacement = TavrolinAdManager::RewardAdPlacement::VIPLevel;
    Ref<Transform> buttonForAdNotFoundFeedback;
    bool playHappyVoice = false;

    void showRv();
    void handleClosed() { closedHandler.invoke(); }

private:
    void onEnable() override { showRv(); }
    void handleGranted();
};

}  // namespace zel::game
