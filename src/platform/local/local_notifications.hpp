#pragma once
// The desktop's local notifications: the schedule is a text file in the data
// folder, so that ids, channels and status outlast a restart, and what falls
// due by the wall clock is delivered, with a log line, when the game starts or
// while it runs.

#include "platform/platform.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace zel::platform {

class LocalNotifications : public Notifications {
public:
    static constexpr const char* kFileName = "notifications.txt";
    /// Delivered notifications kept once off the screen; older ones are forgotten.
    static constexpr size_t kKeptDismissed = 50;

    /// Reads the schedule of `dataFolder` (none when empty: nothing is kept) and delivers, without a received
    /// event, what fell due while the game was closed.
    LocalNotifications(Platform& platform, std::filesystem::path dataFolder);

    void registerChannel(const NotificationChannel& channel) override;
    bool hasChannel(const std::string& id) const override;
    int send(const LocalNotification& notification) override;
    NotificationStatus status(int id) const override;
    void cancel(int id) override;
    void cancelAllPending(const std::string& channel) override;
    void dismissAllDisplayed() override;
    std::optional<LocalNotification> takeOpeningNotification() override;
    bool isAuthorized() const override { return true; }
    void requestAuthorization() override;

    /// Delivers what is due by the wall clock; a received event for each.
    void update();
    /// The game was opened by tapping notification `id`; false when no delivered notification has that id.
    bool openFrom(int id);

    /// Every notification kept, in the order sent.
    const std::vector<LocalNotification>& schedule() const { return schedule_; }
    /// Whether a delivered notification still shows on the screen.
    bool isDisplayed(int id) const;
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void read();
    void write() const;
    /// Marks what is due as delivered; answers the newly delivered.
    std::vector<LocalNotification> deliverDue();
    LocalNotification* find(int id);

    Platform& platform_;
    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> schedule_;
    std::vector<int> displayed_;  ///< Ids of delivered notifications still on the screen.
    int nextId_ = 1;
    std::optional<LocalNotification> opening_;
};

/// "2027-01-03 14:05:09" for local seconds since 1970.
std::string localTimeText(double localSeconds);

}  // namespace zel::platform
