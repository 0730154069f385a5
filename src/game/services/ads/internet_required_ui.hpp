#pragma once
// The "internet required" screen. It stays up until the device is online again,
// and while it is up the touch reader may refuse touch-downs.

#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

namespace zel {
class Button;
}

namespace zel::game {

class InternetRequiredUI : public UIManager {
public:
    static void describe(TypeBuilder<InternetRequiredUI>& type);

    static constexpr float kWatchPeriod = 0.5f;  ///< Seconds of game time between reachability checks.

    Ref<Button> offlineChallengeButton;  ///< "play offline challenge"; hidden on the first frame.
    /// From a screen's first frame until a screen sees the network again.
    static inline bool isInternetRequiredUiDisplayed = false;

    void handleOfflineChallengeButtonClick();

protected:
    void onFirstFrame() override;

private:
    Routine watchReachability();
};

}  // namespace zel::game
