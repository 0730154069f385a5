/*
 * Plays the part of an ad network by the clock: a load sets a deadline, a show opens a card with
 * its own deadlines, and update turns passed deadlines into events. At most one card is open,
 * shared by interstitials and rewarded videos. Events are handed to platform_.post and not emitted
 * inside the call that caused them. The time given to update has to be on the clock that now()
 * reads, the world's unscaled time.
 */
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "platform/local/local_services.hpp"

#include <algorithm>
#include <limits>

namespace zel::platform {
namespace {

// Compares later than any finite time and drops out of std::min, so a card without a reward needs
// no special case.
constexpr double kNever = std::numeric_limits<double>::infinity();

double now() {
    World* world = World::currentOrNull();
    return world ? world->clock().unscaledTime : 0.0;
}

}  // namespace

// A negative loadDoneAt_ means no load is running. Asking again during a load, or with an ad
// already loaded, does not restart the wait.
void LocalAdNetwork::loadInterstitial() {
    if (loadDoneAt_ >= 0 || interstitialLoaded_) return;
    loadDoneAt_ = now() + settings_.loadSeconds;
}

void LocalAdNetwork::showInterstitial(const std::string& placement) {
    AdError error;
    if (card_)
        error = {4, "An ad is already showing"};
    else if (!interstitialLoaded_)
        error = {1, "No interstitial is loaded"};
    else if (settings_.failToShow)
        error = {3, settings_.failMessage};
    if (error.code != 0) {
        // An ad refused because another is showing (4) stays loaded. One that fails to show (3) is
        // used up, and a new load is needed.
        interstitialLoaded_ = interstitialLoaded_ && error.code == 4;
        platform_.post([this, error] { interstitialShowFailed.emit(error); });
        return;
    }
    interstitialLoaded_ = false;
    open(false, placement);
    platform_.post([this] { interstitialOpened.emit(); });
}

// There is no load step here: readiness is read from the settings at each call, and showing uses
// nothing up.
void LocalAdNetwork::showRewardedVideo(const std::string& placement) {
    AdError error;
    if (card_)
        error = {4, "An ad is already showing"};
    else if (!settings_.rewardedReady)
        error = {1, "No rewarded video is available"};
    else if (settings_.failToShow)
        error = {3, settings_.failMessage};
    if (error.code != 0) {
        platform_.post([this, error] { rewardedShowFailed.emit(error); });
        return;
    }
    open(true, placement);
    platform_.post([this] {
        rewardedOpened.emit();
        rewardedStarted.emit();
    });
}

void LocalAdNetwork::loadBanner(BannerSize, BannerPosition position) {
    bannerShown_ = true;
    logInfo("Ad stand-in: banner at the {}", position == BannerPosition::Bottom ? "bottom" : "top");
}

void LocalAdNetwork::validateIntegration() { logInfo("Ad stand-in: integration check passed, nothing to check"); }

// Opened at 10 with a reward after 3 seconds and a length of 5, a rewarded card rewards and
// becomes closable at 13 and closes at 15. With closeEarly there is no reward, and it becomes
// closable only when it closes.
void LocalAdNetwork::open(bool rewarded, const std::string& placement) {
    AdCard card;
    card.rewarded = rewarded;
    card.placement = placement;
    card.label = std::string(rewarded ? "Rewarded ad: " : "Interstitial ad: ") + placement;
    card.openedAt = now();
    card.closesAt = card.openedAt + (settings_.closeEarly ? settings_.closeEarlySeconds : settings_.cardSeconds);
    card.rewardsAt = rewarded && !settings_.closeEarly ? card.openedAt + settings_.rewardSeconds : kNever;
    card.closableAt = std::min(card.closesAt, rewarded ? card.rewardsAt : card.openedAt + settings_.closeButtonSeconds);
    card_ = card;
}

// Serves both an early close and the timed one from update. A rewarded card closed before its
// reward time gives none, as update then finds no card.
void LocalAdNetwork::closeCard() {
    if (!card_) return;
    bool rewarded = card_->rewarded;
    card_.reset();
    if (rewarded)
        platform_.post([this] { rewardedClosed.emit(); });
    else
        platform_.post([this] { interstitialClosed.emit(); });
}

void LocalAdNetwork::update(double time) {
    if (loadDoneAt_ >= 0 && time >= loadDoneAt_) {
        loadDoneAt_ = -1;
        if (settings_.interstitialReady) {
            interstitialLoaded_ = true;
            platform_.post([this] { interstitialReady.emit(); });
        } else {
            platform_.post([this] { interstitialLoadFailed.emit(AdError{2, "No fill"}); });
        }
    }
    if (!card_) return;
    // A card rewards before it closes when both fall in one frame.
    if (!card_->rewardGiven && time >= card_->rewardsAt && card_->rewardsAt <= card_->closesAt) {
        card_->rewardGiven = true;
        // Copied because closeCard may reset the card in this same frame, before the posted
        // function uses the name.
        std::string placement = card_->placement;
        platform_.post([this, placement] {
            rewardedEnded.emit();
            rewarded.emit(placement);
        });
    }
    if (time >= card_->closesAt) closeCard();
}

}  // namespace zel::platform
