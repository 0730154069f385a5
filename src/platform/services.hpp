#pragma once
// The outside services the game talks to, each a small interface. Their events
// are Signals: listeners are owned and end with their owner. Every event is
// queued and delivered at the start of a frame, never inside the call that
// caused it, so a caller may finish what it was doing first.

#include "engine/scene/event.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zel::platform {

/// What a failed ad load or show reports.
struct AdError {
    int code = 0;
    std::string message;
    /// The text form the game logs and reports: "3: No ad to show".
    std::string text() const { return std::to_string(code) + ": " + message; }
};

enum class BannerSize { Smart, Standard };
enum class BannerPosition { Bottom, Top };

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial(const std::string& placement) = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    /// Asks the network to check its own integration and log what it finds.
    virtual void validateIntegration() = 0;

    Signal<> interstitialReady;
    Signal<const AdError&> interstitialLoadFailed;
    Signal<> interstitialOpened;
    Signal<const AdError&> interstitialShowFailed;
    Signal<> interstitialClosed;
    Signal<> rewardedOpened;
    Signal<const std::string&> rewardedClicked;  ///< Placement.
    Signal<> rewardedStarted;
    Signal<> rewardedEnded;
    Signal<const std::string&> rewarded;  ///< Placement.
    Signal<const AdError&> rewardedShowFailed;
    Signal<> rewardedClosed;
    Signal<bool> rewardedAvailabilityChanged;
};

class Publisher {
public:
    virtual ~Publisher() = default;
    virtual void initialize() = 0;
    virtual bool isReady() const = 0;
    /// A whole-number remote value; `fallback` when there is none.
    virtual int remoteInt(const std::string& key, int fallback) const = 0;
    virtual void levelStarted(int level) = 0;
    /// `done` runs when the service has taken the event, in a later frame.
    virtual void levelCompleted(int level, std::function<void()> done) = 0;
    virtual void levelFailed(int level, std::function<void()> done) = 0;
    virtual void designEvent(const std::string& id) = 0;
    virtual bool isTrackingConsentRequired() const = 0;
    virtual void showPrivacyScreen() = 0;
};

enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Info, Warning, Error, Critical };

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void progressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void designEvent(const std::string& id) = 0;
    virtual void errorEvent(ErrorSeverity severity, const std::string& message) = 0;
    /// Slots 1 to 3; others are ignored.
    virtual void setCustomDimension(int slot, const std::string& value) = 0;
    virtual bool remoteValuesReady() const = 0;
    virtual std::string remoteValue(const std::string& key, const std::string& fallback) const = 0;
    virtual std::string abTestId() const = 0;
    virtual std::string abVariantId() const = 0;
};

class Social {
public:
    virtual ~Social() = default;
    virtual bool isInitialized() const = 0;
    virtual void appEvent(const std::string& name, const std::map<std::string, int>& parameters) = 0;
};

enum class ReviewError { None, Unavailable, Network, Unknown };
const char* reviewErrorName(ReviewError error);

/// The store's review flow: first a request, then a launch with what it returned.
class Review {
public:
    virtual ~Review() = default;
    virtual void requestReview() = 0;
    virtual void launchReview() = 0;
    Signal<ReviewError> requestFinished;
    Signal<ReviewError> launchFinished;
};

enum class HapticKind {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool isSupported() const = 0;
    /// The operating system's version number, as the service reports it.
    virtual int osLevel() const = 0;
    virtual void play(HapticKind kind) = 0;
    /// A short pulse; intensity and sharpness 0..1.
    virtual void transient(float intensity, float sharpness) = 0;
};

/// Where a local notification stands; the numbers are the service's own.
enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2 };

/// A channel a notification is sent on; it must be registered before anything is sent on it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  ///< The service's default importance.
};

struct LocalNotification {
    int id = -1;  ///< Given by `send`.
    std::string channel;
    std::string title;
    std::string text;
    int badgeNumber = -1;  ///< Negative: none.
    /// When it fires, in seconds since 1970 on the device's local clock (local time counted as if it were UTC).
    double fireTime = 0;
    std::string smallIcon;  ///< Empty: none.
    std::string largeIcon;
    NotificationStatus status = NotificationStatus::Unknown;
};

/// The device's local notifications: the schedule lives outside the game, so ids and status outlast a restart.
class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual bool hasChannel(const std::string& id) const = 0;
    /// Schedules it and answers its id; -1, and nothing scheduled, when its channel is not registered.
    virtual int send(const LocalNotification& notification) = 0;
    /// Unknown for an id that was never sent, or was cancelled.
    virtual NotificationStatus status(int id) const = 0;
    /// Takes one pending notification off the schedule, or a delivered one off the screen.
    virtual void cancel(int id) = 0;
    /// Cancels every pending notification on that channel; on every channel when `channel` is empty.
    virtual void cancelAllPending(const std::string& channel) = 0;
    /// Takes every delivered notification of the game off the screen; their status stays delivered.
    virtual void dismissAllDisplayed() = 0;
    /// The notification whose tap opened or brought back the game, once: later calls answer none until
    /// another one opens it.
    virtual std::optional<LocalNotification> takeOpeningNotification() = 0;
    virtual bool isAuthorized() const = 0;
    virtual void requestAuthorization() = 0;

    Signal<const LocalNotification&> received;  ///< Delivered while the game runs.
    Signal<bool> authorizationAnswered;         ///< True when granted.
};

enum class KeyboardStatus { Closed, Visible, Done, Canceled, LostFocus };

class Device {
public:
    virtual ~Device() = default;
    virtual bool isInternetReachable() const = 0;
    virtual std::string appVersion() const = 0;
    virtual std::filesystem::path dataFolder() const = 0;
    /// Opens the on-screen keyboard; a second call while one is open replaces it.
    virtual void openKeyboard(const std::string& text, bool numeric, bool hidden) = 0;
    virtual KeyboardStatus keyboardStatus() const = 0;
    virtual std::string keyboardText() const = 0;
    virtual void closeKeyboard() = 0;
    virtual void requestTrackingConsent() = 0;
    Signal<bool> trackingConsentAnswered;  ///< True when granted.
};

}  // namespace zel::platform
