#pragma once
// Stand-ins that make the game whole on a desktop: no network, behaviour from
// the settings file, and enough state for tests and the canvas to look at.

#include "platform/platform.hpp"

#include <fstream>
#include <optional>

namespace zel::platform {

/// The card the ad stand-in shows in place of an ad; the canvas draws it while it is open.
struct AdCard {
    bool rewarded = false;
    std::string placement;
    std::string label;    ///< "Interstitial ad: End_Level_Winnings".
    double openedAt = 0;  ///< Unscaled seconds.
    double closesAt = 0;
    double rewardsAt = 0;  ///< Past closesAt when it will not reward.
    /// From when the player may close it: an interstitial after its close-button delay, a rewarded card once it
    /// has rewarded, and one that never rewards only when it closes by itself.
    double closableAt = 0;
    bool rewardGiven = false;

    bool closable(double now) const { return now >= closableAt; }
};

class LocalAdNetwork : public AdNetwork {
public:
    LocalAdNetwork(Platform& platform, const Settings::Ads& settings) : platform_(platform), settings_(settings) {}

    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialLoaded_; }
    void showInterstitial(const std::string& placement) override;
    bool isRewardedVideoAvailable() const override { return settings_.rewardedReady; }
    void showRewardedVideo(const std::string& placement) override;
    void loadBanner(BannerSize size, BannerPosition position) override;
    void validateIntegration() override;

    /// The open card, if any.
    const std::optional<AdCard>& card() const { return card_; }
    bool bannerShown() const { return bannerShown_; }
    /// Closes the card at once, as the player's close button would.
    void closeCard();
    void update(double now);

private:
    void open(bool rewarded, const std::string& placement);

    Platform& platform_;
    Settings::Ads settings_;
    bool interstitialLoaded_ = false;
    double loadDoneAt_ = -1;
    std::optional<AdCard> card_;
    bool bannerShown_ = false;
};

class LocalPublisher : public Publisher {
public:
    LocalPublisher(Platform& platform, const Settings::Publisher& settings)
        : platform_(platform), settings_(settings) {}
    void initialize() override;
    bool isReady() const override { return ready_; }
    int remoteInt(const std::string& key, int fallback) const override;
    void levelStarted(int level) override;
    void levelCompleted(int level, std::function<void()> done) override;
    void levelFailed(int level, std::function<void()> done) override;
    void designEvent(const std::string& id) override;
    bool isTrackingConsentRequired() const override { return settings_.trackingConsentRequired; }
    void showPrivacyScreen() override;
    void update(double now);

    /// Every event taken, as "levelStarted 3", for tests.
    const std::vector<std::string>& events() const { return events_; }

private:
    Platform& platform_;
    Settings::Publisher settings_;
    double readyAt_ = -1;
    bool ready_ = false;
    std::vector<std::string> events_;
};

/// Analytics and social events as JSON lines in analytics.jsonl in the data folder.
class LocalAnalytics : public Analytics, public Social {
public:
    LocalAnalytics(const Settings::Analytics& settings, std::filesystem::path dataFolder);
    void progressionEvent(ProgressionStatus status, const std::string& progression) override;
    void designEvent(const std::string& id) override;
    void errorEvent(ErrorSeverity severity, const std::string& message) override;
    void setCustomDimension(int slot, const std::string& value) override;
    bool remoteValuesReady() const override { return ready_; }
    std::string remoteValue(const std::string& key, const std::string& fallback) const override;
    std::string abTestId() const override { return settings_.testId; }
    std::string abVariantId() const override { return settings_.variantId; }
    bool isInitialized() const override { return settings_.socialInitialized; }
    void appEvent(const std::string& name, const std::map<std::string, int>& parameters) override;
    void update(double now);

    /// A custom dimension's value as last set (slots 1 to 3); empty for any other slot.
    std::string dimension(int slot) const { return slot >= 1 && slot <= 3 ? dimensions_[slot - 1] : std::string(); }
    /// The events file; empty when none is written.
    const std::filesystem::path& file() const { return file_; }

private:
    /// Appends one object; `fields` is its inside, already in JSON.
    void write(const std::string& kind, const std::string& fields);

    Settings::Analytics settings_;
    std::filesystem::path file_;
    std::string dimensions_[3];
    bool ready_ = false;
    bool started_ = false;
    double readyAt_ = 0;
    bool warned_ = false;
};

class LocalReview : public Review {
public:
    LocalReview(Platform& platform, const Settings::Review& settings) : platform_(platform), settings_(settings) {}
    void requestReview() override;
    void launchReview() override;

private:
    Platform& platform_;
    Settings::Review settings_;
};

/// Records what it is asked to play; a device without haptics ignores every request.
class LocalHaptics : public Haptics {
public:
    struct Pulse {
        HapticKind kind = HapticKind::None;  ///< None for a transient pulse.
        float intensity = 0;
        float sharpness = 0;
    };
    explicit LocalHaptics(const Settings::Haptics& settings) : settings_(settings) {}
    bool isSupported() const override { return settings_.supported; }
    int osLevel() const override { return settings_.osLevel; }
    void play(HapticKind kind) override;
    void transient(float intensity, float sharpness) override;
    const std::vector<Pulse>& played() const { return played_; }

private:
    Settings::Haptics settings_;
    std::vector<Pulse> played_;
};

/// The on-screen keyboard is a small prompt that the window feeds from the real keyboard.
class LocalDevice : public Device {
public:
    LocalDevice(Platform& platform, const Settings::Device& settings, std::filesystem::path dataFolder)
        : platform_(platform), settings_(settings), dataFolder_(std::move(dataFolder)) {}
    bool isInternetReachable() const override { return settings_.reachable; }
    /// Comes online once `reachableAfterSeconds` have passed.
    void update(double now) {
        if (settings_.reachableAfterSeconds >= 0 && now >= settings_.reachableAfterSeconds) settings_.reachable = true;
    }
    std::string appVersion() const override { return settings_.appVersion; }
    std::filesystem::path dataFolder() const override { return dataFolder_; }
    void openKeyboard(const std::string& text, bool numeric, bool hidden) override;
    KeyboardStatus keyboardStatus() const override { return status_; }
    std::string keyboardText() const override { return text_; }
    void closeKeyboard() override { status_ = KeyboardStatus::Closed; }
    void requestTrackingConsent() override;

    /// Typed text from the window, while the prompt is visible; a numeric prompt keeps only digits.
    void type(std::string_view text);
    void backspace();
    /// Enter confirms, Escape cancels; losing the window's focus leaves the prompt.
    void confirm();
    void cancel();
    void loseFocus();
    /// What the prompt shows: bullets in place of hidden input.
    std::string shownText() const;
    void setReachable(bool reachable) { settings_.reachable = reachable; }

private:
    void end(KeyboardStatus status);

    Platform& platform_;
    Settings::Device settings_;
    std::filesystem::path dataFolder_;
    KeyboardStatus status_ = KeyboardStatus::Closed;
    std::string text_;
    bool numeric_ = false;
    bool hidden_ = false;
};

/// One JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
std::string jsonString(std::string_view text);

}  // namespace zel::platform
