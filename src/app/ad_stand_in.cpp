#include "app/ad_stand_in.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "platform/local/local_services.hpp"

#include <cmath>

namespace zel::app {
namespace {

platform::LocalAdNetwork& network() { return platform::Platform::current().localAds(); }

double now() { return World::current().clock().unscaledTime; }

/// Whole seconds left, rounded up, so that "1" shows until the moment itself.
std::string secondsLeft(double until) {
    double left = std::max(0.0, until - now());
    return std::to_string(int(std::ceil(left - 1e-6)));
}

}  // namespace

void AdCardScreen::describe(TypeBuilder<AdCardScreen>& type) {
    type.field("label", &AdCardScreen::label)
        .field("countdown", &AdCardScreen::countdown)
        .field("reward", &AdCardScreen::reward)
        .field("closeButton", &AdCardScreen::closeButton)
        .field("closable", &AdCardScreen::closable)
        .operation("close", &AdCardScreen::close);
}

void AdCardScreen::refresh() {
    const auto& card = network().card();
    closable = card && card->closable(now());
    if (closeButton) closeButton->setActive(closable);
    if (!card) return;
    if (label) label->setText(card->label);
    if (countdown) countdown->setText("Closes in " + secondsLeft(card->closesAt));
    if (!reward) return;
    if (!card->rewarded)
        reward->setText("🎈 The game goes on right after");
    else if (card->rewardGiven)
        reward->setText("🎁 Reward earned!");
    else if (card->rewardsAt <= card->closesAt)
        reward->setText("🎁 Reward in " + secondsLeft(card->rewardsAt));
    else
        reward->setText("No reward: this one closes early");
}

void AdCardScreen::close() {
    const auto& card = network().card();
    if (!card || !card->closable(now())) return;
    network().closeCard();
    // Gone from this frame's picture already; the view destroys it in the next frame.
    object().setActive(false);
}

void AdStandInView::beginFrame(World& world) {
    auto& ads = platform::Platform::of(world).localAds();
    show(world, card_, ads.card().has_value(), kCardTemplate, cardFailed_);
    show(world, banner_, ads.bannerShown(), kBannerTemplate, bannerFailed_);
    // A card that has just opened shows its texts in the frame it opens.
    if (auto* screen = card_ ? card_->getComponent<AdCardScreen>() : nullptr) screen->refresh();
}

void AdStandInView::show(World& world, Ref<Object>& shown, bool wanted, const char* path, bool& failed) {
    if (!wanted) {
        failed = false;
        if (!shown) return;
        shown->setActive(false);
        destroy(*shown);
        shown = {};
        return;
    }
    if (shown && shown->activeSelf()) return;
    if (shown) destroy(*shown);  // closed by its own button while the network opened the next card
    shown = {};
    if (failed) return;
    Ref<Object> source = world.resources().loadTemplate(path);
    if (!source) {
        logError("the ad stand-in has no screen {}: the ad plays unseen", path);
        failed = true;
        return;
    }
    Object& made = instantiate(*source);
    world.keepAcrossLoads(made);
    shown = made;
}

void registerAdStandInTypes() { Types::get<AdCardScreen>(); }

}  // namespace zel::app
