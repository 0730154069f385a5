/*
 * Decides when the designer triggers invoke their events. The enable-driven ones test their
 * condition inside onEnable, so it is evaluated once per enabling and switching the component off
 * and on tests it again. The counter instead waits for calls to increment, and the rewarded-ad
 * trigger hands two callbacks to the ad manager and fires later, when they are called.
 */
#include "game/scripting/events/event_triggers.hpp"

#include "game/flow/manager/game_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

void ListenersTrigger::describe(TypeBuilder<ListenersTrigger>& type) {
    type.field("listeners", &ListenersTrigger::listeners);
}

void TriggerEvent::describe(TypeBuilder<TriggerEvent>& type) {
    type.field("listener", &TriggerEvent::listener)
        .field("disableThisRightAway", &TriggerEvent::disableThisRightAway)
        .operation("triggerEvent", &TriggerEvent::triggerEvent);
}

void TriggerEvent::onEnable() {
    // Listeners run while the component is still enabled; the switch-off comes after them, and
    // enabling it again fires again.
    listener.invoke();
    if (disableThisRightAway) setEnabled(false);
}

void TriggerEventIfGameJustStarted::describe(TypeBuilder<TriggerEventIfGameJustStarted>& type) {
    type.field("reverse", &TriggerEventIfGameJustStarted::reverse);
}

void TriggerEventIfGameJustStarted::onEnable() {
    if (TavrolinAdManager::Instance->isGameJustStarted() || reverse) listeners.invoke();
}

void TriggerEventOnLevelFailCount::describe(TypeBuilder<TriggerEventOnLevelFailCount>& type) {
    type.field("numberOfLevelFailsInARow", &TriggerEventOnLevelFailCount::numberOfLevelFailsInARow);
}

void TriggerEventOnLevelFailCount::onEnable() {
    // A threshold, not an exact match: with 3 set, enabling at a streak of 3, 4 or 5 fires.
    if (GameManager::Instance->numberOfLevelFailsInARow >= numberOfLevelFailsInARow) listeners.invoke();
}

void TriggerEventOnCount::describe(TypeBuilder<TriggerEventOnCount>& type) {
    type.field("count", &TriggerEventOnCount::count).operation("increment", &TriggerEventOnCount::increment);
}

void TriggerEventOnCount::increment() {
    // With count at 3, the third call fires and the fourth, reaching 4, does not. Nothing resets
    // currentCount, so it does not fire again as calls go on.
    if (++currentCount == count) listeners.invoke();
}

void TriggerEventOnRv::describe(TypeBuilder<TriggerEventOnRv>& type) {
    type.field("successHandler", &TriggerEventOnRv::successHandler)
        .field("closedHandler", &TriggerEventOnRv::closedHandler)
        .field("adPlacement", &TriggerEventOnRv::adPlacement)
        .field("buttonForAdNotFoundFeedback", &TriggerEventOnRv::buttonForAdNotFoundFeedback)
        .field("playHappyVoice", &TriggerEventOnRv::playHappyVoice)
        .operation("showRv", &TriggerEventOnRv::showRv)
        .operation("handleClosed", &TriggerEventOnRv::handleClosed);
}

void TriggerEventOnRv::showRv() {
    // The ad may end after this component's level is gone: the callbacks end with it.
    TavrolinAdManager::Instance->showRewardAd(adPlacement, Callback<>(*this, [this] { handleGranted(); }),
                                              Callback<>(*this, [this] { handleClosed(); }),
                                              buttonForAdNotFoundFeedback.get());
}

void TriggerEventOnRv::handleGranted() {
    // The reward comes first and does not depend on audio; the voice is skipped when there is no
    // AudioManager.
    successHandler.invoke();
    if (playHappyVoice && AudioManager::Instance) AudioManager::Instance->playHappyVoice();
}

}  // namespace zel::game
