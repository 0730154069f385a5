#pragma once
// The one scene-wide ad manager: when an interstitial may show, rewarded ads for
// named placements, the banner, reachability and the locks that space ads apart.
// It reaches the ad network only through its two adapters, added to its own
// object once the publisher's service is ready. Every time here is game time,
// which stands still while an ad holds the time scale at 0.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/services/ads/reward_ad_placement.hpp"

#include <string>

namespace zel::platform {
struct AdError;
}

namespace zel::game {

class MockAdUI;
class TimeScaleRescueCanvas;
class AdNotReadyFeedback;
class TavrolinInterstitialAd;
class TavrolinRewardAd;

/// A timed lock on the manager's object; while one lives, interstitials that respect locks are refused.
class AdLock : public Script {
public:
    static void describe(TypeBuilder<AdLock>& type);

    float life = 0;            ///< Seconds the lock lasts.
    float startTimestamp = 0;  ///< Game time of its first frame.
    bool isRv = false;         ///< Laid by a rewarded ad; also holds back the no-touch trigger.

    /// Whether a live lock sits on the object or up to 5 levels below it (every lock of an object counts).
    static bool anyBelow(const Transform& transform, bool rewardedOnly);
    static AdLock& add(Object& object, float life, bool isRv);

private:
    void onFirstFrame() override;
};

class TavrolinAdManager : public Script {
public:
    using RewardAdPlacement = zel::game::RewardAdPlacement;
    static void describe(TypeBuilder<TavrolinAdManager>& type);

    static inline Ref<TavrolinAdManager> Instance;
    /// What a new manager starts from; outlive it, so a later main scene starts where the last one left them.
    static inline int defaultABLevel = 0;
    static inline int defaultABcooldown = 20;

    float startTimestamp = 0;  ///< Game time of the manager's first frame.
    Ref<TavrolinInterstitialAd> interstitialAd;
    Ref<TavrolinRewardAd> rewardAd;
    float ABlevel = 0;     ///< Interstitials are refused while this is above the player's level index.
    float ABcooldown = 0;  ///< Seconds between interstitials.
    float delayBeforeAllowingFirstInterstitial = 0;  ///< Seconds after the first frame.
    std::string endLevelPlacementName = "End_Level_Winnings";
    std::string skipLevelPlacementName = "Skip_Level";
    std::string gemMiniGamePlacementName = "Gem_Mini_Game";
    std::string gemStoryPlacementName = "Gem_Story";
    std::string specialLevelPlacementName_VIPLevel = "VIP_Level_RV";
    std::string specialLevelPlacementName_VIPProgression = "VIP_Progression_RV";
    std::string specialLevelPlacementName_Story = "Story_RV";
    std::string specialLevelPlacementName_CatPack = "CatPack_RV";
    std::string specialLevelPlacementName_DogPack = "DogPack_RV";
    std::string specialLevelPlacementName_GoatPack = "GoatPack_RV";
    std::string specialLevelPlacementName_DinoPack = "DinoPack_RV";
    std::string specialLevelPlacementName_MonsterPack = "MonsterPack_RV";
    std::string specialLevelPlacementName_CareCenter = "CareCenter_RV";
    std::string fallbackPlacementName = "Unknown_RV";
    float lastAdTimestamp = 0;  ///< Game time of the last ad shown of any kind; 0 until the first.
    float lastRvTimestamp = 0;
    /// Set by the level-complete screen when the next navigation should carry an ad; every interstitial attempt
    /// clears it.
    bool requireAdWhenNavigatingToNextLevel = false;
    Ref<MockAdUI> uiMockAdTemplate;  ///< A missing template only turns its own feature off.
    Ref<TimeScaleRescueCanvas> timeScaleRescueCanvasTemplate;
    Ref<AdNotReadyFeedback> adNotReadyFeedback;
    bool wasInternetReachableLastTick = true;
    bool volumeSaved = false;
    float volumeSavedBeforeAdShown = 1;
    bool isAdCurrentlyDisplayed = false;  ///< Nothing sets it; cleared whenever an ad is hidden.

    bool showInterstitialAd(bool ignoreAdLock);
    bool handleLevelLoaded() { return showInterstitialAd(false); }
    /// A missing closedListener becomes one that only logs. Each listener ends with its owner: a screen or level
    /// component is often gone by the time the ad ends, and a grant that must outlive it belongs to this manager.
    void showRewardAd(RewardAdPlacement placement, Callback<> grantedListener, Callback<> closedListener,
                      Transform* touchedTransform);
    void showRewardAd(const std::string& placementName, Callback<> grantedListener, Callback<> closedListener,
                      Transform* touchedTransform);
    void dummyClosedListener();
    bool isRewardedVideoAvailable() const;
    bool isGameJustStarted() const;
    bool hasItBeenVeryLongSinceLastAd() const;
    bool isOffline() const;
    bool isLocked() const;
    bool isLockedByRv() const;
    void registerTriggerAdOnNoTouch(bool ignoreLevelInitialization);
    void forceInterstitialAdCooldown(int cooldown);
    void forceInterstitialLevel(int levelIndex);
    void evaluateFeatureFlags();
    float getABcooldown() const { return ABcooldown; }
    float getABlevel() const { return ABlevel; }
    /// The mapped text, without the fallback for an empty one.
    std::string getPlacementName(RewardAdPlacement placement) const;
    float getLastRvTimestamp() const { return lastRvTimestamp; }
    void showBannerAd();
    void createTimeScaleRescueCanvas();
    void handleAdShown(bool isRv) { (void)isRv; }
    void handleAdHidden(bool isRv);
    void showNoAdFeedback(Transform* touchedTransform);
    void showMockAd(const std::string& title, Callback<> callback, bool interstitial);
    void PreloadAds();

    /// Whether an open ad holds the time scale at 0; whatever else writes the time scale leaves it alone then.
    static bool isTimeScaleHeldByAd();
    /// Gives the time scale back, as the rescue overlay does when an ad never reports its close.
    static void releaseTimeScale();

private:
    void onCreate() override;
    void onFirstFrame() override;
    Routine doCallbackWithDelay(float delay, Callback<> callback, Ref<MockAdUI> screen);
    Routine doShowBannerAdWithDelay();
    Routine monitorWifi();
    Routine monitorNoTouchInterstitials(float adDelayWhenNoTouch);
    Routine doRegisterTriggerAdOnNoTouch(bool ignoreLevelInitialization);
};

/// The interstitial side of the ad network.
class TavrolinInterstitialAd : public Script {
public:
    static void describe(TypeBuilder<TavrolinInterstitialAd>& type);

    float delayBetweenAds = 20;  ///< Life of the locks it lays.
    int retryAttempt = 0;        ///< Load failures in a row; the retry waits 2^min(5, n) s.
    std::string placementName;

    bool Show(bool ignoreAdLock);
    void LoadInterstitial();
    bool holdsTimeScale = false;  ///< This ad set the time scale to 0 and has not given it back.

    // What the network tells about the interstitial; bound on the first frame, run at the start of a frame.
    void OnInterstitialLoadedEvent();
    void OnInterstitialFailedEvent(const platform::AdError& error);
    void OnInterstitialOpenedEvent();
    void OnInterstitialClosedEvent();
    void InterstitialFailedToDisplayEvent(const platform::AdError& error);

private:
    void onFirstFrame() override;
    void onDestroy() override;
    void addLock();
};

/// The rewarded side of the ad network; holds one request's callbacks from its show until they run.
class TavrolinRewardAd : public Script {
public:
    static void describe(TypeBuilder<TavrolinRewardAd>& type);

    std::string adUnitId;
    float delayBetweenAds = 20;
    int retryAttempt = 0;
    Callback<> rewardGrantedListener;
    Callback<> adClosedListener;
    float timeAdShown = 0;  ///< Game time of the last show that reached the network.
    /// Unscaled time of that show: a lost reward is rescued by how long the ad really stayed open.
    double unscaledTimeAdShown = 0;
    bool holdsTimeScale = false;

    bool Show(const std::string& placementName, Callback<> granted, Callback<> closed);
    /// A shown request whose callbacks are still waiting, shown less than 3 s ago.
    bool isRewardAdCurrentlyPending() const;
    void LoadRewardedAd();

    // What the network tells about the rewarded video. Its clicks, starts and ends change nothing here.
    void OnRewardedVideoAdOpenedEvent();
    void OnRewardedVideoAdRewardedEvent(const std::string& placement);
    void OnRewardedVideoAdClosedEvent();
    void OnRewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void OnRewardedVideoAvailabilityChangedEvent(bool available);

private:
    void onFirstFrame() override;
    void onDestroy() override;
    void addLock();
    void runGranted();
    void runClosed();
    Routine doIssueAdFailureEvent(std::string message);
};

}  // namespace zel::game
