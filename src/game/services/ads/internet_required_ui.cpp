/*
 * Keeps a blocking screen up while the device is offline, by polling reachability from a routine
 * started on the first frame. The screen leaves in one of two ways: the poll sees the network, or
 * the challenge button is pressed. A shared static flag tells other code that the screen is up.
 */
#include "game/services/ads/internet_required_ui.hpp"

#include "engine/canvas/button.hpp"
#include "engine/core/log.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/packs/challenges.hpp"
#include "platform/platform.hpp"

namespace zel::game {

void InternetRequiredUI::describe(TypeBuilder<InternetRequiredUI>& type) {
    type.field("offlineChallengeButton", &InternetRequiredUI::offlineChallengeButton)
        .operation("handleOfflineChallengeButtonClick", &InternetRequiredUI::handleOfflineChallengeButtonClick);
}

void InternetRequiredUI::onFirstFrame() {
    isInternetRequiredUiDisplayed = true;
    start(watchReachability());
    if (offlineChallengeButton) offlineChallengeButton->object().setActive(false);
    UIManager::onFirstFrame();
}

Routine InternetRequiredUI::watchReachability() {
    while (true) {
        // Waits before the first check, so even a device that is already online sees the screen
        // for at least half a second of game time.
        co_await seconds(kWatchPeriod);
        if (platform::Platform::current().device().isInternetReachable()) break;
    }
    isInternetRequiredUiDisplayed = false;
    hideAndDestroy();
}

void InternetRequiredUI::handleOfflineChallengeButtonClick() {
    // One press starts one challenge; the button stays pressable while the screen fades.
    if (!inputEnabled) return;
    // Cleared before anything else, so a second press during the fade returns at the check above.
    inputEnabled = false;
    hideAndDestroy();
    ChallengesLevelPackManager* challenges = ChallengesLevelPackManager::Instance.get();
    if (!challenges || !challenges->crateChallengeLevelDefinition) {
        logError("No crate challenge to start");
        return;
    }
    // The screen is already on its way out here; without a game manager it closes and no challenge
    // starts.
    if (GameManager::Instance)
        GameManager::Instance->transitionToNextLevel(true, true, challenges->crateChallengeLevelDefinition.get());
}

}  // namespace zel::game
