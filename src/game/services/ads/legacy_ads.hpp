#pragma once
// The ad components of the game's first ad network. Older templates still
// carry them, so they load and keep their data, but they show nothing and the
// ad flow never asks them: the scene's ad manager does all of that now.

#include "engine/scene/component.hpp"

#include <string>

namespace zel::game {

namespace veltam {

/// The old network's interstitial slot; written "Veltam.InterstitialAd" in templates.
class InterstitialAd : public Script {
public:
    static void describe(TypeBuilder<InterstitialAd>& type);
    std::string adUnitId;
    float delayBetweenAds = 20;  ///< Seconds.
};

}  // namespace veltam

/// The old network's rewarded slot.
class RewardAd : public Script {
public:
    static void describe(TypeBuilder<RewardAd>& type);
    std::string adUnitId;
    float delayBetweenAds = 20;  ///< Seconds.
};

/// The old ad manager: it still adds its two slots a while after starting, and refuses every ad.
class AdManager : public Script {
public:
    static void describe(TypeBuilder<AdManager>& type);

    static inline Ref<AdManager> Instance;
    float delayBeforeAllowingFirstInterstitial = 0;  ///< Seconds after the first frame.
    std::string androidInterstitialAdUnitId;
    std::string androidRewardAdUnitId;
    std::string androidBannerAdUnitId;
    std::string iosInterstitialAdUnitId;
    std::string iosRewardAdUnitId;
    std::string iosBannerAdUnitId;
    float startTimestamp = 0;  ///< Game time of the first frame.
    Ref<veltam::InterstitialAd> interstitialAd;
    Ref<RewardAd> rewardAd;

    /// Adds both slots, with the Android unit ids.
    void PreloadAds();
    void showBannerAd() {}
    bool showInterstitialAd() { return false; }
    bool showRewardAd() { return false; }
    bool OnLevelComplete() { return false; }
    bool OnLevelFailed() { return false; }
    bool OnLevelSkipped() { return false; }
    bool OnRewardEarned() { return false; }
    /// Within the first delay, or below level 3; a scene without a game manager counts as just started.
    bool isGameJustStarted() const;

private:
    void onCreate() override { Instance = this; }
    void onFirstFrame() override;
};

/// Empty; kept so that templates naming it load.
class Ad : public Script {
public:
    static void describe(TypeBuilder<Ad>&) {}
};

/// Empty; kept so that templates naming it load.
class AdNetworkManager : public Script {
public:
    static void describe(TypeBuilder<AdNetworkManager>&) {}
};

}  // namespace zel::game
