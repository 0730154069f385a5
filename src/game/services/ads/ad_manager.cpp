/*
 * Decides when ads may run and passes requests on to the two adapters. Once the publisher's
 * service is ready, it adds the adapters to its own object, gives them the cooldown, and starts
 * the banner and the offline watch. Requests go through the mock-ad, start-up, level and pending
 * checks before they reach an adapter's `Show`. The adapters report back when an ad opens or is
 * gone. Locks sit on the same object, so the manager sees those of both adapters. Before the
 * adapters exist, real interstitial requests return false and real reward requests run their
 * closed listener.
 */
#include "game/services/ads/ad_manager.hpp"
#include "game/meta/story/story_pack.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/services/ads/ad_screens.hpp"
#include "game/services/ads/no_touch_trigger.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

constexpr float kPreloadDelay = 6;  ///< After the manager's first frame.
constexpr float kPreloadRetry = 3;  ///< While the publisher's service is not ready.
constexpr float kWifiPeriod = 5;    ///< Between reachability checks.
constexpr float kVeryLongSinceAd = 45;
constexpr float kMockAdSeconds = 2;
// Seconds between two looks at the last touch.
constexpr float kNoTouchPoll = 1.5f;
// Seconds that must have passed since the last ad before an idle player is shown another.
constexpr float kNoTouchSinceLastAd = 15;
constexpr int kOfflineScreenFromLevel = 4;  ///< The offline screen shows only past this level.
constexpr int kNoTouchTriggerFromLevel = 3;

// Counts as level 1 while there is no game manager, which keeps the offline screen away and picks
// the delayed banner.
int playerLevelIndex() {
    auto* gm = GameManager::Instance.get();
    return gm ? gm->levelIndex : 1;
}

// Null both without a game manager and while no level is loaded, so callers test the result.
Level* loadedLevel() {
    auto* gm = GameManager::Instance.get();
    return gm ? gm->level.get() : nullptr;
}

/// Story levels never get a no-touch ad.
bool isLoveStoryLevel(const Level& level) {
    // The first test is needed: with no story manager, a level without a pack manager would
    // compare null with null and pass for a story level.
    return LoveStoryLevelPackManager::Instance &&
           level.specialLevelPackManager.get() == LoveStoryLevelPackManager::Instance.get();
}

}  // namespace

// The offline screen itself comes with the offline flow; the touch reader already honours its flag.

void TavrolinAdManager::describe(TypeBuilder<TavrolinAdManager>& type) {
    type.field("startTimestamp", &TavrolinAdManager::startTimestamp)
        .field("ABlevel", &TavrolinAdManager::ABlevel)
        .field("ABcooldown", &TavrolinAdManager::ABcooldown)
        .field("delayBeforeAllowingFirstInterstitial", &TavrolinAdManager::delayBeforeAllowingFirstInterstitial)
        .field("endLevelPlacementName", &TavrolinAdManager::endLevelPlacementName)
        .field("skipLevelPlacementName", &TavrolinAdManager::skipLevelPlacementName)
        .field("gemMiniGamePlacementName", &TavrolinAdManager::gemMiniGamePlacementName)
        .field("gemStoryPlacementName", &TavrolinAdManager::gemStoryPlacementName)
        .field("specialLevelPlacementName_VIPLevel", &TavrolinAdManager::specialLevelPlacementName_VIPLevel)
        .field("specialLevelPlacementName_VIPProgression", &TavrolinAdManager::specialLevelPlacementName_VIPProgression)
        .field("specialLevelPlacementName_Story", &TavrolinAdManager::specialLevelPlacementName_Story)
        .field("specialLevelPlacementName_CatPack", &TavrolinAdManager::specialLevelPlacementName_CatPack)
        .field("specialLevelPlacementName_DogPack", &TavrolinAdManager::specialLevelPlacementName_DogPack)
        .field("specialLevelPlacementName_GoatPack", &TavrolinAdManager::specialLevelPlacementName_GoatPack)
        .field("specialLevelPlacementName_DinoPack", &TavrolinAdManager::specialLevelPlacementName_DinoPack)
        .field("specialLevelPlacementName_MonsterPack", &TavrolinAdManager::specialLevelPlacementName_MonsterPack)
        .field("specialLevelPlacementName_CareCenter", &TavrolinAdManager::specialLevelPlacementName_CareCenter)
        .field("fallbackPlacementName", &TavrolinAdManager::fallbackPlacementName)
        .runTimeField("lastAdTimestamp", &TavrolinAdManager::lastAdTimestamp)
        .runTimeField("lastRvTimestamp", &TavrolinAdManager::lastRvTimestamp)
        .field("requireAdWhenNavigatingToNextLevel", &TavrolinAdManager::requireAdWhenNavigatingToNextLevel)
        .field("uiMockAdTemplate", &TavrolinAdManager::uiMockAdTemplate)
        .field("timeScaleRescueCanvasTemplate", &TavrolinAdManager::timeScaleRescueCanvasTemplate)
        .field("adNotReadyFeedback", &TavrolinAdManager::adNotReadyFeedback)
        .runTimeField("wasInternetReachableLastTick", &TavrolinAdManager::wasInternetReachableLastTick)
        .runTimeField("isAdCurrentlyDisplayed", &TavrolinAdManager::isAdCurrentlyDisplayed)
        .operation("handleLevelLoaded", &TavrolinAdManager::handleLevelLoaded)
        .operation("showInterstitialAd", &TavrolinAdManager::showInterstitialAd)
        .operation("registerTriggerAdOnNoTouch", &TavrolinAdManager::registerTriggerAdOnNoTouch)
        .operation("forceInterstitialAdCooldown", &TavrolinAdManager::forceInterstitialAdCooldown)
        .operation("forceInterstitialLevel", &TavrolinAdManager::forceInterstitialLevel)
        .operation("evaluateFeatureFlags", &TavrolinAdManager::evaluateFeatureFlags)
        .operation("showBannerAd", &TavrolinAdManager::showBannerAd);
}

void TavrolinAdManager::onCreate() {
    Instance = this;
    // Built-in values hold until `PreloadAds` reads the remote ones, so checks made before then
    // have something to work with.
    ABlevel = float(defaultABLevel);
    ABcooldown = float(defaultABcooldown);
    delayBeforeAllowingFirstInterstitial = float(defaultABcooldown);
    // Starts as reachable so that the first failed check only takes note; the offline screen needs
    // two failures in a row.
    wasInternetReachableLastTick = true;
}

void TavrolinAdManager::onFirstFrame() {
    callAfter(kPreloadDelay, [this] { PreloadAds(); });
    startTimestamp = Clock::time();
    auto* flags = FeatureFlags::Instance.get();
    // The second comparison keeps 2.2 itself out in spite of float rounding: 2.1 counts as old,
    // while 2.199999 is within 0.00001 of 2.2 and does not.
    bool oldWifiBuild = flags && flags->wifiRequired && flags->originalAppVersion < 2.2f &&
                        std::abs(flags->originalAppVersion - 2.2f) > 1e-5f;
    // Changes only the default, which `PreloadAds` later passes along with its remote lookup; the
    // values set in `onCreate` stay until then.
    if (!oldWifiBuild) defaultABcooldown = 15;
}

// Tries again every 3 seconds until the publisher's service is ready, and only then goes on to the
// set-up. No adapter is added before that, so the retries leave no duplicates.
void TavrolinAdManager::PreloadAds() {
    auto& platform = platform::Platform::current();
    if (!platform.publisher().isReady()) {
        callAfter(kPreloadRetry, [this] { PreloadAds(); });
        return;
    }
    auto& interstitial = object().addComponent<TavrolinInterstitialAd>();
    // Set right after the component is added, because the adapter passes this name to the network
    // at each show.
    interstitial.placementName = endLevelPlacementName;
    auto& rewarded = object().addComponent<TavrolinRewardAd>();
    interstitialAd = interstitial;
    rewardAd = rewarded;
    ABcooldown = float(platform.publisher().remoteInt("InterstitialsTimer", defaultABcooldown));
    ABlevel = float(platform.publisher().remoteInt("InterstitialsLevels", defaultABLevel));
    logInfo("Tavrolin ABcooldown: {}", decimalText(ABcooldown));
    logInfo("Tavrolin ABlevel: {}", decimalText(ABlevel));
    // One cooldown serves three uses: the wait before the first interstitial and the lock length
    // of each adapter.
    delayBeforeAllowingFirstInterstitial = ABcooldown;
    interstitial.delayBetweenAds = ABcooldown;
    rewarded.delayBetweenAds = ABcooldown;
    logInfo("Show banner ad");
    // On level 1 the banner waits another 6 seconds, which puts it at least 12 seconds after the
    // manager's first frame.
    if (playerLevelIndex() == 1)
        start(doShowBannerAdWithDelay());
    else
        showBannerAd();
    logInfo("Start monitoring wifi");
    start(monitorWifi());
    // Has to come last: it may replace the rewarded delay set above, and it needs `rewardAd` to be
    // assigned.
    evaluateFeatureFlags();
}

Routine TavrolinAdManager::doShowBannerAdWithDelay() {
    co_await seconds(kPreloadDelay);
    showBannerAd();
}

void TavrolinAdManager::showBannerAd() {
    platform::Platform::current().ads().loadBanner(platform::BannerSize::Smart, platform::BannerPosition::Bottom);
}

// Shows an interstitial if the start-up checks allow it. An exception is logged and answered with
// false, so callers can go on as if no ad was available.
bool TavrolinAdManager::showInterstitialAd(bool ignoreAdLock) {
    try {
        // Cleared before any check, so a single request uses up the requirement even when no ad is
        // shown.
        requireAdWhenNavigatingToNextLevel = false;
        if (isGameJustStarted()) {
            logInfo("Avoiding showing an ad because the game has just started");
            return false;
        }
        auto* flags = FeatureFlags::Instance.get();
        if (flags && flags->useMockAds) {
            // Answers true even when a lock or a missing template kept the mock screen away; callers rely on it.
            showMockAd("Interstitial Ad", {}, true);
            return true;
        }
        // The adapter is missing until `PreloadAds` has finished. The time of the last ad moves
        // only when `Show` accepted the request, so refused ones do not push back the idle check.
        if (interstitialAd && interstitialAd->Show(ignoreAdLock)) {
            lastAdTimestamp = Clock::time();
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        logError("Error while showing interstitial ad {}", e.what());
        return false;
    }
}

// Stands in for a missing closed listener, so that the request still carries one.
void TavrolinAdManager::dummyClosedListener() { logInfo("Dummy closed listener called"); }

std::string TavrolinAdManager::getPlacementName(RewardAdPlacement placement) const {
    switch (placement) {
    case RewardAdPlacement::VIPLevel: return specialLevelPlacementName_VIPLevel;
    case RewardAdPlacement::VIPProgression: return specialLevelPlacementName_VIPProgression;
    case RewardAdPlacement::SkipLevel: return skipLevelPlacementName;
    case RewardAdPlacement::GemMiniGame: return gemMiniGamePlacementName;
    case RewardAdPlacement::GemStory: return gemStoryPlacementName;
    case RewardAdPlacement::Story: return specialLevelPlacementName_Story;
    case RewardAdPlacement::CatPack: return specialLevelPlacementName_CatPack;
    case RewardAdPlacement::DogPack: return specialLevelPlacementName_DogPack;
    case RewardAdPlacement::GoatPack: return specialLevelPlacementName_GoatPack;
    case RewardAdPlacement::DinoPack: return specialLevelPlacementName_DinoPack;
    case RewardAdPlacement::MonsterPack: return specialLevelPlacementName_MonsterPack;
    case RewardAdPlacement::CareCenter: return specialLevelPlacementName_CareCenter;
    }
    // Reached by a placement that has no case above. A case may also return an empty name, which
    // `showRewardAd` replaces.
    return fallbackPlacementName;
}

// Turns the placement into a name, fills the gaps, and leaves the rest to the overload that takes
// a name.
void TavrolinAdManager::showRewardAd(RewardAdPlacement placement, Callback<> grantedListener, Callback<> closedListener,
                                     Transform* touchedTransform) {
    std::string name = getPlacementName(placement);
    if (name.empty()) name = fallbackPlacementName;
    if (!closedListener.assigned()) closedListener.set(*this, [this] { dummyClosedListener(); });
    showRewardAd(name, std::move(grantedListener), std::move(closedListener), touchedTransform);
}

// Answers through the callbacks, not a return value. A missing adapter or a pending request runs
// the closed listener at once; a mock ad runs the granted listener after its delay and does not
// use the closed one; otherwise the adapter takes over both.
void TavrolinAdManager::showRewardAd(const std::string& placementName, Callback<> grantedListener,
                                     Callback<> closedListener, Transform* touchedTransform) {
    auto runClosed = [&closedListener] {
        auto closed = closedListener;
        if (closed) closed();
    };
    auto* flags = FeatureFlags::Instance.get();
    if (flags && flags->useMockAds) {
        // Without the mock screen nothing would ever answer the offer, which would stay disabled for good.
        if (!uiMockAdTemplate)
            runClosed();
        else
            showMockAd("Reward Ad", std::move(grantedListener), false);
        return;
    }
    // An earlier request must keep its listeners for its first seconds, since `Show` would
    // overwrite them; the newcomer is told that its ad has closed.
    if (!rewardAd || rewardAd->isRewardAdCurrentlyPending()) {
        runClosed();
        return;
    }
    if (rewardAd->Show(placementName, std::move(grantedListener), std::move(closedListener))) {
        // A rewarded ad counts as an ad in general as well, so the idle check waits after it too.
        lastAdTimestamp = lastRvTimestamp = Clock::time();
        return;
    }
    // `Show` has already run the closed listener when it returns false, so only the visible
    // feedback is left to do.
    showNoAdFeedback(touchedTransform);
}

// Asks the network directly and looks at neither the adapter nor a pending request, so
// `showRewardAd` may still turn a request away after a true answer.
bool TavrolinAdManager::isRewardedVideoAvailable() const {
    auto* flags = FeatureFlags::Instance.get();
    if (flags && flags->useMockAds) return true;
    return platform::Platform::current().ads().isRewardedVideoAvailable();
}

// Also true for reasons other than time. With a start at 2 and a delay of 15, the time check
// blocks until 17; with `ABlevel` 5, levels 1 to 4 are blocked and 5 is the first allowed. A
// publisher's service that is not ready blocks as well.
bool TavrolinAdManager::isGameJustStarted() const {
    if (Clock::time() - startTimestamp < delayBeforeAllowingFirstInterstitial) return true;
    if (ABlevel > float(playerLevelIndex())) return true;
    return !platform::Platform::current().publisher().isReady();
}

bool TavrolinAdManager::hasItBeenVeryLongSinceLastAd() const {
    // Mock ads move this time too, so they count as ads here.
    return Clock::time() - lastAdTimestamp > kVeryLongSinceAd;
}

bool TavrolinAdManager::isOffline() const { return !platform::Platform::current().device().isInternetReachable(); }

bool TavrolinAdManager::isLocked() const { return AdLock::anyBelow(transform(), false); }

bool TavrolinAdManager::isLockedByRv() const { return AdLock::anyBelow(transform(), true); }

// The default changes as well, so a `PreloadAds` that runs later starts from the forced number,
// though a remote value can still replace it. The rewarded adapter keeps its delay, and locks
// already laid keep their life.
void TavrolinAdManager::forceInterstitialAdCooldown(int cooldown) {
    defaultABcooldown = cooldown;
    ABcooldown = delayBeforeAllowingFirstInterstitial = float(cooldown);
    if (interstitialAd) interstitialAd->delayBetweenAds = float(cooldown);
}

void TavrolinAdManager::forceInterstitialLevel(int levelIndex) {
    // Stored as the default too, for the same later lookup in `PreloadAds`.
    defaultABLevel = levelIndex;
    ABlevel = float(levelIndex);
}

void TavrolinAdManager::evaluateFeatureFlags() {
    auto* flags = FeatureFlags::Instance.get();
    if (!flags) return;
    if (rewardAd && flags->delay30AfterRV) rewardAd->delayBetweenAds = 30;
    // Comes after the 30-second flag on purpose of order: with both flags set, 40 is the delay
    // that stays.
    if (rewardAd && flags->noAdAfterRv) rewardAd->delayBetweenAds = 40;
    // Idle ads have two modes: this polling routine, or a trigger registered at level start and
    // end. The flag selects one, and a delay of 1 or less turns both off.
    if (flags->adDelayWhenNoTouch > 1 && !flags->adDelayWhenNoTouchTriggerAtLevelStartAndEnd)
        start(monitorNoTouchInterstitials(flags->adDelayWhenNoTouch));
}

// Polls for an idle player and asks for an interstitial once the last touch and the last ad are
// both long enough ago.
Routine TavrolinAdManager::monitorNoTouchInterstitials(float adDelayWhenNoTouch) {
    if (getComponent<TouchTimestampMonitor>()) co_return;  // one monitor per run
    Ref<TouchTimestampMonitor> monitor = object().addComponent<TouchTimestampMonitor>();
    while (true) {
        // Read again in each round, so the routine ends by itself when the flags vanish or switch
        // to the level trigger.
        auto* flags = FeatureFlags::Instance.get();
        if (!flags || flags->adDelayWhenNoTouchTriggerAtLevelStartAndEnd) co_return;
        co_await seconds(kNoTouchPoll);
        float now = Clock::time();
        // Fetched after the wait, because the level may have been replaced while the routine
        // slept.
        Level* level = loadedLevel();
        // With a delay of 10, a time of 100, the last touch at 85 and the last ad at 80, 15
        // exceeds 10 and 20 exceeds 15, so the time checks pass. A last-ad time of 0 fails, so
        // idling does not bring an ad before one has been recorded.
        if (monitor && now - monitor->lastTouchTimestamp > adDelayWhenNoTouch &&
            now - lastAdTimestamp > kNoTouchSinceLastAd && !isLocked() && lastAdTimestamp > 0 && level &&
            !isLoveStoryLevel(*level) && !level->isWithLongTransitions(false)) {
            // Goes through the usual start-up and lock checks again; if the ad is shown, the new
            // last-ad time holds off the next idle one.
            showInterstitialAd(false);
            logInfo("Showing ad due to no touch for at least {}", decimalText(adDelayWhenNoTouch));
        }
    }
}

void TavrolinAdManager::registerTriggerAdOnNoTouch(bool ignoreLevelInitialization) {
    start(doRegisterTriggerAdOnNoTouch(ignoreLevelInitialization));
}

Routine TavrolinAdManager::doRegisterTriggerAdOnNoTouch(bool ignoreLevelInitialization) {
    // Flags, level and locks are read after this frame has passed, so the checks see the state in
    // which the trigger will be added.
    co_await nextFrame();
    try {
        auto* flags = FeatureFlags::Instance.get();
        if (!flags || flags->adDelayWhenNoTouch <= 1 || !flags->adDelayWhenNoTouchTriggerAtLevelStartAndEnd) co_return;
        Level* level = loadedLevel();
        // With the limit at 3, level 4 is the first that can get a trigger.
        if (!level || isLoveStoryLevel(*level) || level->levelIndex <= kNoTouchTriggerFromLevel) co_return;
        if (level->isWithLongTransitions(ignoreLevelInitialization) && !flags->triggerAdAppResume) co_return;
        // Only a lock from a rewarded ad stops the registration; one left by an interstitial does
        // not.
        if (isLockedByRv() || isGameJustStarted()) co_return;
        // Old triggers go before the new one is added. In the opposite order the new one would be
        // in the list and be destroyed with them.
        for (auto* old : level->object().getComponents<TriggerAdOnNoTouch>()) destroy(*old);
        level->object().addComponent<TriggerAdOnNoTouch>();
    } catch (const std::exception& e) {
        logError("{}", e.what());
    }
}

// Checks the connection every 5 seconds for as long as it runs. Online at one check and offline at
// the next only clears the flag; the screen is asked for at the check after that, and again at
// each later one while still offline.
Routine TavrolinAdManager::monitorWifi() {
    while (true) {
        co_await seconds(kWifiPeriod);
        if (!isOffline()) {
            wasInternetReachableLastTick = true;
            continue;
        }
        logInfo("Error. Check internet connection!");
        auto* flags = FeatureFlags::Instance.get();
        int level = playerLevelIndex();
        // The level must pass both limits: level 5 with `ABlevel` 4 qualifies, while level 5 with
        // `ABlevel` 5 does not, as the comparison is strict.
        if (!wasInternetReachableLastTick && flags && flags->wifiRequired && level > kOfflineScreenFromLevel &&
            ABlevel < float(level))
            if (auto* gm = GameManager::Instance.get()) gm->showInternetRequiredUI();
        wasInternetReachableLastTick = false;
    }
}

void TavrolinAdManager::createTimeScaleRescueCanvas() {
    if (timeScaleRescueCanvasTemplate) instantiate(*timeScaleRescueCanvasTemplate);
}

// Called by the adapters when an ad has closed, failed or paid its reward; the argument is not
// used. A rewarded ad can call it twice, once for the reward and once for the close.
void TavrolinAdManager::handleAdHidden(bool) {
    isAdCurrentlyDisplayed = false;
    auto* flags = FeatureFlags::Instance.get();
    if (flags && flags->fixSfxOverlayingAd && volumeSaved) AudioListener::setVolume(volumeSavedBeforeAdShown);
    // Cleared whether or not the volume was restored, so a second call cannot put an old volume
    // over one set in between.
    volumeSaved = false;
}

void TavrolinAdManager::showNoAdFeedback(Transform* touchedTransform) {
    // Needs both a place to attach to and a template; a caller that passes no transform gets no
    // feedback.
    if (!touchedTransform || !adNotReadyFeedback) return;
    instantiate(*adNotReadyFeedback, Vec3::zero(), Quat::identity(), touchedTransform);
}

// Stands in for a real ad. A lock stops the interstitial kind even if the caller asked to ignore
// locks, while the reward kind is not held back. When it returns early, the callback is dropped
// without being run.
void TavrolinAdManager::showMockAd(const std::string& title, Callback<> callback, bool interstitial) {
    if (!uiMockAdTemplate) return;
    if (interstitial && isLocked()) {
        logInfo("Preventing mock ad from showing");
        return;
    }
    logInfo("Showing mock ad {}", title);
    // Recorded like a real ad, so the timing checks behave the same; no lock is laid, however.
    lastAdTimestamp = Clock::time();
    MockAdUI& screen = instantiate(*uiMockAdTemplate);
    screen.title = title;
    start(doCallbackWithDelay(kMockAdSeconds, std::move(callback), screen));
}

Routine TavrolinAdManager::doCallbackWithDelay(float delay, Callback<> callback, Ref<MockAdUI> screen) {
    co_await seconds(delay);
    // The screen may have been destroyed during the wait, so the reference is tested. The callback
    // runs either way, after the screen has been told to hide.
    if (screen) screen->hideAndDestroy();
    if (callback) callback();
}

// Static, so it can be asked without a manager at hand; with none there is no ad to hold the clock
// and the answer is false.
bool TavrolinAdManager::isTimeScaleHeldByAd() {
    auto* manager = Instance.get();
    if (!manager) return false;
    return (manager->interstitialAd && manager->interstitialAd->holdsTimeScale) ||
           (manager->rewardAd && manager->rewardAd->holdsTimeScale);
}

// Restarts the clock even without a manager. Clearing both flags keeps a later show failure from
// setting the time scale again over a value chosen in the meantime.
void TavrolinAdManager::releaseTimeScale() {
    Clock::setTimeScale(1);
    if (auto* manager = Instance.get()) {
        if (manager->interstitialAd) manager->interstitialAd->holdsTimeScale = false;
        if (manager->rewardAd) manager->rewardAd->holdsTimeScale = false;
    }
}

}  // namespace zel::game
