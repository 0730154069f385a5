#pragma once
// The welcome-back reward: a player back after a long time away gets a pop-up
// with coins, and one re-engagement notification at a time is kept scheduled,
// a day further off for each one the player answered.

#include "engine/assets/data_asset.hpp"
#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <array>
#include <string>

namespace zel::game {

class SeasonalRewardModal;
class CurrencyAnimation;
class CurrencyPanel;

/// Asked by the game manager at start; it never holds the first level back.
class SeasonalRewardModel : public DataAsset {
public:
    static void describe(TypeBuilder<SeasonalRewardModel>& type);
    // "Millis" is a name old saves carry: the value is whole hours (minutes while the delay is emulated).
    static constexpr const char* CONFIG_LAST_OPEN_MILLIS = "zvAppLastOpenedMillis";
    static constexpr const char* CONFIG_NOTIFICATION_ID = "zvNotificationId";
    static constexpr const char* CONFIG_NOTIFICATION_INITIALIZED = "zvNotificationsInited";
    static constexpr const char* CONFIG_ISSUED_NOTIFICATION_COUNT = "zvIssuedNotificationCount";
    static constexpr const char* CONFIG_ATTEMP_COUNT = "zvIosAttemptCount";
    static constexpr const char* CHANNEL_ID = "zelvoria_notif";
    static constexpr const char* TITLE = "Zelvoria";

    Ref<SeasonalRewardModal> modalTemplate;
    std::string welcomeBackPersistenceKey;     ///< The stored flag that the pop-up was shown.
    int scheduledDelayBeforeNotification = 0;  ///< Hours (minutes while emulated) of the last one scheduled.
    int hoursSinceLastLaunch = 0;              ///< Measured at this start.
    const std::array<std::string, 5> notificationMessages;

    SeasonalRewardModel();

    /// Always false: the first level loads under the pop-up.
    bool interceptInitialization();
    int getHoursSinceLastLaunch();
    double getEpochHours();
    bool tryShowRegularWelcomeBackModal();
    Routine doEvaluateSeasonalNotification(int hoursSinceLastLaunch);
    int getIssuedNotificationCount() const;
    int getCurrentNotificationId() const;
    int getAttemptCount() const;
    bool wasWelcomeBackShown() const;
    void handleWelcomeBackShown();
    Routine doClearNotification();
    void requestAuthorization(float delay);
    Routine doRequestAuthorization(float delay);
    static bool isAuthorizationGranted() { return true; }
    static void setAuthorizationGranted(bool) {}

private:
    void issueNotification(int hoursSinceLastLaunch);
    void issueNotification(const std::string& message);
    /// Cancels the last one scheduled and answers the issued count, raised when it counts.
    int clearNotification(int hoursSinceLastLaunch);
};

/// The welcome-back pop-up; its play button pays once and closes it.
class SeasonalRewardModal : public Script {
public:
    static void describe(TypeBuilder<SeasonalRewardModal>& type);
    static constexpr int REWARD = 200;
    static constexpr int FLYING_COINS = 50;

    Ref<CurrencyAnimation> currencyAnimation;
    Ref<Transform> playButton;
    Ref<CurrencyPanel> currencyPanel;
    bool clicked = false;
    Ref<Image> bg;
    Ref<Transform> modalPanel;

    void handlePlayClick();
    Routine advance();
};

}  // namespace zel::game
