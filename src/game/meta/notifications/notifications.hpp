#pragma once
// Per-level local notifications: the text designers attach to a catalogue entry,
// and the scheduler that the level-complete screen hands it to.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "platform/services.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zel::game {

/// A notification text on a catalogue entry; "#name" tokens stand for emoji.
class ContextualNotification : public Script {
public:
    static void describe(TypeBuilder<ContextualNotification>& type);
    /// Token name to emoji text; names match case-sensitively.
    static const std::map<std::string, std::string, std::less<>> emojiNameMap;

    std::string text;

    /// The text with every token replaced; a token the map lacks logs an error and adds nothing.
    std::string getTextWithEmojis() const;
};

/// The device's notifications as one scheduler sees them: its own channels, and cancelling that leaves the
/// notifications of other channels (the welcome-back one) alone.
class GameNotificationsManager {
public:
    bool isInitialized() const { return !channels_.empty(); }
    /// Registers the channels; the first is the one notifications are created on.
    void initialize(const std::vector<platform::NotificationChannel>& channels);
    /// A blank notification on the first channel.
    platform::LocalNotification createNotification() const;
    /// Its id, or -1 when it could not be scheduled.
    int scheduleNotification(const platform::LocalNotification& notification);
    /// Every pending notification on this manager's channels.
    void cancelAllNotifications();
    void dismissAllNotifications();
    /// The notification that opened the game, handed out once.
    std::optional<platform::LocalNotification> getLastNotification();
    /// `fn` runs for each notification of this manager's channels delivered while the game runs.
    void onNotificationReceived(const Entity& owner, std::function<void(const platform::LocalNotification&)> fn);

private:
    std::vector<platform::NotificationChannel> channels_;
};

/// Schedules the notification of the next level after each completed one, and tells the publisher when the game
/// was opened from a notification, when one is sent and when one arrives while it runs.
class NotificationManager : public Script {
public:
    static void describe(TypeBuilder<NotificationManager>& type);
    static inline Ref<NotificationManager> Instance;
    static constexpr const char* CONFIG_LAST_OPEN_MILLIS = "yrAppLastOpenedNotifMgr";
    static constexpr const char* CONFIG_NUMBER_OF_ISSUED_NOTIFS = "yrAppNumberOfIssuedNotifsMgrCount";
    /// Not the game's name, unlike the welcome-back notification's: players have these texts under this title.
    static constexpr const char* TITLE = "Kestiva";
    static const std::array<const char*, 11> notificationMessages;

    GameNotificationsManager manager;
    std::string notificationEvent = "Notification";
    std::string clickEvent = "Click";
    std::string sendEvent = "Send";
    std::string impressionEvent = "Impression";
    std::string notificationChannelId = "game_channel0";
    std::string notificationChannelName = "Default Game Channel";
    std::string notificationChannelDescription = "Generic notification";
    int hoursSinceLastLaunch = 0;    ///< Measured at initialisation; minutes while the delay is emulated.
    int numberOfIssuedNotifs = 0;    ///< Launches counted, as read at initialisation.
    std::string issuedNotification;  ///< The text of the last notification built.
    bool initialized = false;

    /// `nextText` follows a day later with double notifications on; an empty `text` does nothing.
    void issueContextualNotification(std::string text, std::string nextText);
    void issue(const std::string& text, int days);
    void initialize();
    int getAndUpdateHoursSinceLastLaunch();
    int getNumberOfIssuedNotifcations() const;
    void incrementNumberOfIssuedNotifications();
    void InitManager();
    void GetIntent();
    void OnNotificationReceived(const platform::LocalNotification& notification);
    /// Schedules the built-in text of the launch count in place of a level's; for templates to bind.
    void ScheduleNotifications();
    void CreateNotifications();
    bool didDeliverNotification(int n) const;
    void requestAuthorization();
    Routine doRequestAuthorization();
    static bool isAuthorizationGranted() { return true; }
    static bool wasAuthorizationRejected() { return false; }
    static void setAuthorizationGranted(bool) {}

private:
    void onCreate() override { Instance = this; }
    void onFirstFrame() override;
    void onAppPause(bool paused) override;
    /// False, with notifications switched off until the next start, unless the chosen language is English.
    bool checkLocale();
    void schedule(const std::string& text, double delaySeconds);
    void designEvent(const std::string& action);
};

}  // namespace zel::game
