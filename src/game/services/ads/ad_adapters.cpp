// The two adapters between the ad manager and the ad network, and the locks
// they lay. Network events arrive at the start of a frame.

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <cmath>

namespace zel::game {
namespace {

constexpr float kPendingSeconds = 3;    ///< A shown request keeps its callbacks this long against newcomers.
constexpr double kRescueOnClose = 25;   ///< Unscaled seconds open after which a close grants a lost reward.
constexpr double kRescueOnFailure = 5;  ///< The same for a show failure.
constexpr int kLockSearchDepth = 5;

platform::AdNetwork& network() { return platform::Platform::current().ads(); }

// Null while no manager exists, so the event handlers test it before each use.
TavrolinAdManager* manager() { return TavrolinAdManager::Instance.get(); }

double unscaledNow() { return World::current().clock().unscaledTime; }

}  // namespace

void AdLock::describe(TypeBuilder<AdLock>& type) {
    type.field("life", &AdLock::life).field("startTimestamp", &AdLock::startTimestamp).field("isRv", &AdLock::isRv);
}

// The life counts from the first frame, so `life` has to be set before then; `add` does so right
// after it creates the component.
void AdLock::onFirstFrame() {
    startTimestamp = Clock::time();
    callAfter(life, [] { logInfo("InterstitialAd -> Ad lock expired"); });
    // Only the lock goes: the manager and its adapters share the object.
    destroy(*this, life);
}

// Tells whether a live lock sits on the transform or within the search depth below it. With
// `rewardedOnly`, locks laid by interstitials are passed over.
bool AdLock::anyBelow(const Transform& transform, bool rewardedOnly) {
    // Every lock of an object counts, not only the first: an expired one may still sit before a live one.
    for (AdLock* lock : TransformExtensions::findAll<AdLock>(transform, kLockSearchDepth))
        if (!lock->pendingDestruction() && (!rewardedOnly || lock->isRv)) return true;
    return false;
}

// Adds a further lock at each call instead of extending an old one. Locks overlap, and the object
// is free again once the last of them has gone.
AdLock& AdLock::add(Object& object, float life, bool isRv) {
    auto& lock = object.addComponent<AdLock>();
    lock.life = life;
    lock.isRv = isRv;
    return lock;
}

void TavrolinInterstitialAd::describe(TypeBuilder<TavrolinInterstitialAd>& type) {
    type.field("delayBetweenAds", &TavrolinInterstitialAd::delayBetweenAds)
        .field("retryAttempt", &TavrolinInterstitialAd::retryAttempt)
        .field("placementName", &TavrolinInterstitialAd::placementName);
}

void TavrolinInterstitialAd::onFirstFrame() {
    // The handlers are connected before the first load is requested, so the answer to that load
    // finds them in place.
    auto& ads = network();
    ads.interstitialReady.connect(*this, [this] { OnInterstitialLoadedEvent(); });
    ads.interstitialLoadFailed.connect(*this, [this](const platform::AdError& e) { OnInterstitialFailedEvent(e); });
    ads.interstitialOpened.connect(*this, [this] { OnInterstitialOpenedEvent(); });
    ads.interstitialClosed.connect(*this, [this] { OnInterstitialClosedEvent(); });
    ads.interstitialShowFailed.connect(*this,
                                       [this](const platform::AdError& e) { InterstitialFailedToDisplayEvent(e); });
    LoadInterstitial();
}

void TavrolinInterstitialAd::OnInterstitialLoadedEvent() {
    logInfo("InterstitialAd -> OnInterstitialLoadedEvent");
    retryAttempt = 0;
}

void TavrolinInterstitialAd::OnInterstitialFailedEvent(const platform::AdError&) {
    logInfo("InterstitialAd -> OnInterstitialFailedEvent");
    ++retryAttempt;
    // The wait doubles with each failure in a row and stops growing at the fifth: 2, 4, 8, 16,
    // then 32 seconds. A successful load sets the count back to 0.
    callAfter(std::pow(2.0f, float(std::min(5, retryAttempt))), [this] { LoadInterstitial(); });
}

void TavrolinInterstitialAd::OnInterstitialOpenedEvent() {
    logInfo("InterstitialAd -> OnInterstitialOpenedEvent");
    Clock::setTimeScale(0);
    // Records that the stopped clock is this ad's doing; the failure handler and the manager's
    // `isTimeScaleHeldByAd` both rely on it.
    holdsTimeScale = true;
    if (auto* m = manager()) m->createTimeScaleRescueCanvas();
}

void TavrolinInterstitialAd::OnInterstitialClosedEvent() {
    Clock::setTimeScale(1);
    holdsTimeScale = false;
    logInfo("InterstitialAd -> OnInterstitialDismissedEvent");
    LoadInterstitial();
    // Lays a second lock besides the one from `Show`, so the full delay is counted again from the
    // close.
    addLock();
    if (auto* m = manager()) m->handleAdHidden(false);
}

void TavrolinInterstitialAd::InterstitialFailedToDisplayEvent(const platform::AdError&) {
    logInfo("InterstitialAd -> InterstitialFailedToDisplayEvent");
    // A failure after the ad opened must not leave the game frozen.
    if (holdsTimeScale) Clock::setTimeScale(1);
    // No lock is added on a failure, but the one `Show` laid stays until its life runs out.
    holdsTimeScale = false;
    LoadInterstitial();
    if (auto* m = manager()) m->handleAdHidden(false);
}

void TavrolinInterstitialAd::onDestroy() {
    auto& ads = network();
    ads.interstitialReady.disconnect(*this);
    ads.interstitialLoadFailed.disconnect(*this);
    ads.interstitialOpened.disconnect(*this);
    ads.interstitialClosed.disconnect(*this);
    ads.interstitialShowFailed.disconnect(*this);
}

void TavrolinInterstitialAd::LoadInterstitial() { network().loadInterstitial(); }

// Returns true only when the network was asked to show an ad. Readiness is tested before the lock,
// so a call with no ad ready requests a load even while a lock is in force.
bool TavrolinInterstitialAd::Show(bool ignoreAdLock) {
    if (!network().isInterstitialReady()) {
        logInfo("InterstitialAd -> Can't show ad - it's not ready");
        LoadInterstitial();
        return false;
    }
    if (AdLock::anyBelow(transform(), false) && !ignoreAdLock) {
        logInfo("InterstitialAd -> Preventing Ad from showing due to lock");
        return false;
    }
    logInfo("InterstitialAd -> Showing ad");
    network().showInterstitial(placementName);
    // Laid at the request, without waiting for the opened event. It is added for calls that
    // ignored the lock too, so they still hold back later ones.
    addLock();
    return true;
}

// The delay is read now; a later change of `delayBetweenAds` leaves the locks already laid as they
// are.
void TavrolinInterstitialAd::addLock() {
    logInfo("InterstitialAd -> Adding Ad lock for delay: {}", decimalText(delayBetweenAds));
    AdLock::add(object(), delayBetweenAds, false);
}

void TavrolinRewardAd::describe(TypeBuilder<TavrolinRewardAd>& type) {
    type.field("adUnitId", &TavrolinRewardAd::adUnitId)
        .field("delayBetweenAds", &TavrolinRewardAd::delayBetweenAds)
        .field("retryAttempt", &TavrolinRewardAd::retryAttempt)
        .field("timeAdShown", &TavrolinRewardAd::timeAdShown);
}

void TavrolinRewardAd::onFirstFrame() {
    auto& ads = network();
    ads.rewardedOpened.connect(*this, [this] { OnRewardedVideoAdOpenedEvent(); });
    ads.rewarded.connect(*this, [this](const std::string& placement) { OnRewardedVideoAdRewardedEvent(placement); });
    ads.rewardedClosed.connect(*this, [this] { OnRewardedVideoAdClosedEvent(); });
    ads.rewardedShowFailed.connect(*this, [this](const platform::AdError& e) { OnRewardedVideoAdShowFailedEvent(e); });
    ads.rewardedAvailabilityChanged.connect(
        *this, [this](bool available) { OnRewardedVideoAvailabilityChangedEvent(available); });
    LoadRewardedAd();
}

void TavrolinRewardAd::OnRewardedVideoAdOpenedEvent() {
    Clock::setTimeScale(0);
    holdsTimeScale = true;
    if (auto* m = manager()) m->createTimeScaleRescueCanvas();
}

void TavrolinRewardAd::OnRewardedVideoAdRewardedEvent(const std::string&) {
    logInfo("InterstitialAd -> (Reward) OnRewardedAdReceivedRewardEvent");
    addLock();
    // Empties the granted listener, so the close event that follows finds nothing to rescue and
    // the reward is not given twice. The clock is left alone here; the close event restarts it.
    runGranted();
    if (auto* m = manager()) m->handleAdHidden(false);
}

void TavrolinRewardAd::OnRewardedVideoAdClosedEvent() {
    Clock::setTimeScale(1);
    holdsTimeScale = false;
    logInfo("InterstitialAd -> (Reward) OnRewardedAdDismissedEvent");
    addLock();
    LoadRewardedAd();
    // A listener still assigned means that no reward event has come. Shown at 100 and closed at
    // 130, the 30 seconds exceed 25 and the reward is granted; closed at 120 it is not. Unscaled
    // time is needed because the opened ad stops the scaled clock.
    if (unscaledNow() - unscaledTimeAdShown > kRescueOnClose && rewardGrantedListener.assigned()) {
        runGranted();
        logInfo("Rescuing reward grant");
    }
    // Runs after any grant, so the caller learns of the reward before it learns that the ad has
    // closed.
    runClosed();
    if (auto* m = manager()) m->handleAdHidden(false);
}

// Answers a request whose ad could not be shown. The closed listener runs whenever one is
// assigned, and the reward is granted first if more than 5 unscaled seconds have passed since
// `Show`.
void TavrolinRewardAd::OnRewardedVideoAdShowFailedEvent(const platform::AdError& error) {
    logInfo("InterstitialAd -> (Reward) OnRewardedAdFailedToDisplayEvent {}", error.text());
    if (holdsTimeScale) Clock::setTimeScale(1);
    holdsTimeScale = false;
    LoadRewardedAd();
    double dt = unscaledNow() - unscaledTimeAdShown;
    // An assigned closed listener marks a request not yet answered; without one there is neither a
    // rescue nor an error event.
    if (adClosedListener.assigned()) {
        logInfo("InterstitialAd -> (Reward) Attempting to rescue. Dt: {}", decimalText(dt));
        bool rescued = dt > kRescueOnFailure;
        if (rescued) {
            if (rewardGrantedListener.assigned()) {
                runGranted();
                logInfo("Rescuing reward grant");
            } else {
                logInfo("rewardGrantedListener is null");
            }
        }
        // After 6 seconds the message starts with "TheAdErrorRescued ", after 3 with "TheAdError
        // ". The prefix follows the elapsed time alone, so it says rescued even if no granted
        // listener was left.
        start(doIssueAdFailureEvent((rescued ? "TheAdErrorRescued " : "TheAdError ") + error.text()));
        runClosed();
    } else {
        logInfo("adClosedListener is null");
    }
    if (auto* m = manager()) m->handleAdHidden(false);
}

void TavrolinRewardAd::OnRewardedVideoAvailabilityChangedEvent(bool available) {
    // Losing availability changes nothing here; only a newly available video resets the count.
    if (!available) return;
    logInfo("InterstitialAd -> (Reward) OnRewardedAdLoadedEvent");
    retryAttempt = 0;
}

void TavrolinRewardAd::onDestroy() {
    // Listeners end with their owner anyway; leaving none behind keeps a reloaded scene clean.
    auto& ads = network();
    ads.rewardedOpened.disconnect(*this);
    ads.rewarded.disconnect(*this);
    ads.rewardedClosed.disconnect(*this);
    ads.rewardedShowFailed.disconnect(*this);
    ads.rewardedAvailabilityChanged.disconnect(*this);
}

// Only writes a log line and asks nothing of the network; news of a video comes through the
// availability event.
void TavrolinRewardAd::LoadRewardedAd() { logInfo("InterstitialAd -> (Reward) LoadRewardedAd"); }

// True for a request shown less than 3 seconds ago that still has both callbacks. Running either
// one ends the pending state at once.
bool TavrolinRewardAd::isRewardAdCurrentlyPending() const {
    return rewardGrantedListener.assigned() && adClosedListener.assigned() &&
           Clock::time() - timeAdShown < kPendingSeconds;
}

// With no video available it runs `closed` itself and drops `granted`, so a caller that gets false
// must not run `closed` again. True means the listeners are stored and an event will find them.
bool TavrolinRewardAd::Show(const std::string& placementName, Callback<> granted, Callback<> closed) {
    if (!network().isRewardedVideoAvailable()) {
        logInfo("InterstitialAd -> (Reward) Can't show ad - it's not ready");
        LoadRewardedAd();
        if (closed) closed();
        return false;
    }
    // Both listeners and both times are stored before the network call, since the event handlers
    // read them. Listeners of an earlier request are replaced without being run, which is why the
    // manager checks for a pending one first.
    rewardGrantedListener = std::move(granted);
    adClosedListener = std::move(closed);
    timeAdShown = Clock::time();
    unscaledTimeAdShown = unscaledNow();
    logInfo("InterstitialAd -> (Reward) Showing ad for placement {}", placementName);
    network().showRewardedVideo(placementName);
    addLock();
    return true;
}

void TavrolinRewardAd::addLock() {
    logInfo("InterstitialAd -> (Reward) Adding Ad lock for delay: {}", decimalText(delayBetweenAds));
    AdLock::add(object(), delayBetweenAds, true);
}

void TavrolinRewardAd::runGranted() {
    // Cleared before it runs: the callback may start another request, which sets a new one.
    auto granted = std::move(rewardGrantedListener);
    // The reset makes `assigned()` answer false without relying on the state a move leaves behind;
    // the rescue and pending checks depend on that answer.
    rewardGrantedListener.reset();
    if (granted) granted();
}

void TavrolinRewardAd::runClosed() {
    // Emptied before the call for the same reason as the granted one: the callback may start a new
    // request and store its own listeners.
    auto closed = std::move(adClosedListener);
    adClosedListener.reset();
    if (closed) closed();
}

// `message` is taken by value because the routine resumes a frame later, when the caller's
// temporary string is gone.
Routine TavrolinRewardAd::doIssueAdFailureEvent(std::string message) {
    co_await nextFrame();
    platform::Platform::current().analytics().errorEvent(platform::ErrorSeverity::Error, message);
}

}  // namespace zel::game
