#include "app/ad_stand_in.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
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

/// The card's line in the player's language, from the UI table by key; the English line when the table lacks it.
std::string uiText(const char* key, const char* english) {
    const StringTable* table = Localization::result(*Localization::table("UI"));
    const StringEntry* entry = table ? table->find(std::string_view(key)) : nullptr;
    return entry ? entry->text : english;
}

/// A line with "{0}" standing for the seconds left.
std::string withSeconds(std::string line, double until) {
    auto at = line.find("{0}");
    return at == std::string::npos ? line : line.replace(at, 3, secondsLeft(until));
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
    // What kind of ad it is, never the placement's own name: that is the game's business, not the player's.
    if (label) label->setText(card->rewarded ? uiText("AdRewarded", "Reward video") : uiText("AdVideo", "Video ad"));
    if (countdown) countdown->setText(withSeconds(uiText("AdClosesIn", "Closes in {0}"), card->closesAt));
    if (!reward) return;
    if (!card->rewarded)
        reward->setText(uiText("AdGoesOn", "The game goes on right after"));
    else if (card->rewardGiven)
        reward->setText(uiText("AdRewardEarned", "Reward earned!"));
    else if (card->rewardsAt <= card->closesAt)
        reward->setText(withSeconds(uiText("AdRewardIn", "Reward in {0}"), card->rewardsAt));
    else
        reward->setText(uiText("AdNoReward", "No reward this time"));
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
