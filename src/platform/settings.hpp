#pragma once
// How the local stand-ins behave, from settings.yaml in the data folder. Every
// key is optional and documented in docs/settings.md; a key that is not known,
// or a value of the wrong kind, is a fault with its line and column.

#include "platform/services.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zel::platform {

struct Settings {
    struct Ads {
        bool interstitialReady = true;   ///< Interstitials load; false: every load fails and no show finds one.
        bool rewardedReady = true;       ///< A rewarded video is available.
        bool failToShow = false;         ///< Every show fails with `failMessage`.
        bool closeEarly = false;         ///< A rewarded card closes before it rewards.
        float loadSeconds = 0.5f;        ///< Unscaled seconds a load takes.
        float cardSeconds = 2;           ///< Unscaled seconds a card stays open.
        float rewardSeconds = 1.5f;      ///< When a rewarded card rewards, after it opened.
        float closeEarlySeconds = 0.5f;  ///< When a card told to close early closes.
        float closeButtonSeconds = 1;    ///< When an interstitial card's close button appears, after it opened.
        std::string failMessage = "No ad to show";
    } ads;
    struct Publisher {
        float readySeconds = 0;  ///< Unscaled seconds from initialising to ready; negative: never ready.
        bool trackingConsentRequired = false;
        std::map<std::string, int> remoteValues;
    } publisher;
    struct Analytics {
        float readySeconds = 0;  ///< Until remote values are ready; negative: never.
        std::map<std::string, std::string> remoteValues;
        std::string testId;
        std::string variantId;
        int maxFileKilobytes = 1024;  ///< The events file is started afresh past this size; 0 writes no file.
        bool socialInitialized = true;
    } analytics;
    struct Review {
        ReviewError requestError = ReviewError::None;
        ReviewError launchError = ReviewError::None;
    } review;
    struct Haptics {
        bool supported = true;
        int osLevel = 33;
    } haptics;
    struct Device {
        bool reachable = true;
        float reachableAfterSeconds =
            -1;  ///< Unscaled seconds from start after which it is reachable; negative: never.
        std::string appVersion = "0.1.0";
        bool consentGranted = true;          ///< The answer to the tracking-consent request.
        std::string developerCode = "8370";  ///< Typed on the settings keypad, opens the QA panel; empty: nothing does.
    } device;
};

/// Reads settings text; faults are "file:line:column: message" lines, and a faulty key keeps its default.
Settings parseSettings(std::string_view text, const std::string& displayName, std::vector<std::string>& faults);
/// Reads `settings.yaml` in the data folder; defaults when there is none.
Settings loadSettings(const std::filesystem::path& dataFolder, std::vector<std::string>& faults);

}  // namespace zel::platform
