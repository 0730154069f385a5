#include "game/services/ads/internet_required_ui.hpp"

#include "engine/canvas/button.hpp"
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
        co_await seconds(kWatchPeriod);
        if (platform::Platform::current().device().isInternetReachable()) break;
    }
    isInternetRequiredUiDisplayed = false;
    hideAndDestroy();
}

// The offline challenge belongs to the challenge pack; without it the button only closes the screen.
void InternetRequiredUI::handleOfflineChallengeButtonClick() { hideAndDestroy(); }

}  // namespace zel::game
