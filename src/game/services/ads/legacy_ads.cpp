/*
 * Keeps the data of the old ad components loadable and answers whether the game has only just
 * started. The manager notes its start time on the first frame and, after a delay, adds one
 * interstitial and one rewarded slot to its own object. The banner and iOS unit ids are registered
 * as fields but not read here.
 */
#include "game/services/ads/legacy_ads.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/manager/game_manager.hpp"

namespace zel::game {
namespace {

constexpr float kPreloadDelay = 7;  ///< Seconds after the first frame.
constexpr int kFirstAdLevel = 3;

}  // namespace

void veltam::InterstitialAd::describe(TypeBuilder<InterstitialAd>& type) {
    type.name("Veltam.InterstitialAd")
        .field("adUnitId", &InterstitialAd::adUnitId)
        .field("delayBetweenAds", &InterstitialAd::delayBetweenAds);
}

void RewardAd::describe(TypeBuilder<RewardAd>& type) {
    type.field("adUnitId", &RewardAd::adUnitId).field("delayBetweenAds", &RewardAd::delayBetweenAds);
}

void AdManager::describe(TypeBuilder<AdManager>& type) {
    type.field("delayBeforeAllowingFirstInterstitial", &AdManager::delayBeforeAllowingFirstInterstitial)
        .field("androidInterstitialAdUnitId", &AdManager::androidInterstitialAdUnitId)
        .field("androidRewardAdUnitId", &AdManager::androidRewardAdUnitId)
        .field("androidBannerAdUnitId", &AdManager::androidBannerAdUnitId)
        .field("iosInterstitialAdUnitId", &AdManager::iosInterstitialAdUnitId)
        .field("iosRewardAdUnitId", &AdManager::iosRewardAdUnitId)
        .field("iosBannerAdUnitId", &AdManager::iosBannerAdUnitId)
        .field("startTimestamp", &AdManager::startTimestamp)
        .field("interstitialAd", &AdManager::interstitialAd)
        .field("rewardAd", &AdManager::rewardAd)
        .operation("PreloadAds", &AdManager::PreloadAds)
        .operation("showBannerAd", &AdManager::showBannerAd)
        .operation("showInterstitialAd", &AdManager::showInterstitialAd)
        .operation("showRewardAd", &AdManager::showRewardAd)
        .operation("OnLevelComplete", &AdManager::OnLevelComplete)
        .operation("OnLevelFailed", &AdManager::OnLevelFailed)
        .operation("OnLevelSkipped", &AdManager::OnLevelSkipped)
        .operation("OnRewardEarned", &AdManager::OnRewardEarned);
}

void AdManager::onFirstFrame() {
    startTimestamp = Clock::time();
    // The unit ids are read when the delay runs out, not now, so a change made within those 7
    // seconds still reaches the slots.
    callAfter(kPreloadDelay, [this] { PreloadAds(); });
}

void AdManager::PreloadAds() {
    // Each call adds a new pair of slots and points both references at it; a pair from an earlier
    // call stays on the object.
    auto& interstitial = object().addComponent<veltam::InterstitialAd>();
    interstitial.adUnitId = androidInterstitialAdUnitId;
    auto& rewarded = object().addComponent<RewardAd>();
    rewarded.adUnitId = androidRewardAdUnitId;
    interstitialAd = interstitial;
    rewardAd = rewarded;
}

// Both conditions must pass before this turns false. With a start at 12 s and a delay of 30, it
// stays true until game time 42; after that a level index of 2 still gives true and 3 gives false.
// The default delay of 0 leaves the decision to the level alone.
bool AdManager::isGameJustStarted() const {
    if (Clock::time() - startTimestamp < delayBeforeAllowingFirstInterstitial) return true;
    auto* gm = GameManager::Instance.get();
    return !gm || gm->levelIndex < kFirstAdLevel;
}

}  // namespace zel::game
