#pragma once
// What the stand-in ad network looks like in the running game: its card over
// everything while an ad is open, and the banner strip along the bottom of the
// screen once a banner is loaded. Both are screens in the content folder and
// outlive scene loads, as an ad shown by the phone would.

#include "engine/canvas/text.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

namespace zel::app {

/// The card's screen: shows the open card's kind, the time left and a rewarded card's reward moment every frame,
/// and brings up the close button once the player may close the card.
class AdCardScreen : public Script {
public:
    static void describe(TypeBuilder<AdCardScreen>& type);

    Ref<Text> label;          ///< The kind of ad, in the player's language: "Video ad".
    Ref<Text> countdown;      ///< Whole seconds until the card closes by itself.
    Ref<Text> reward;         ///< A rewarded card's reward moment; on an interstitial, that the game goes on after.
    Ref<Object> closeButton;  ///< Shown once the player may close the card.
    bool closable = false;    ///< Whether the close button is up.

    /// The close button's action: closes the card early once it may close, and does nothing before.
    void close();
    /// Fills the texts in from the open card now.
    void refresh();

private:
    void onUpdate() override { refresh(); }
};

/// Puts the card up while the ad network has one open and the banner while one is shown, and takes them down again.
class AdStandInView : public WorldSystem {
public:
    static constexpr const char* kCardTemplate = "screens/ad_card";
    static constexpr const char* kBannerTemplate = "screens/ad_banner";

    /// The card or banner on the screen now; nullptr when there is none.
    Object* card() const { return card_.get(); }
    Object* banner() const { return banner_.get(); }

    void beginFrame(World& world) override;

private:
    /// Keeps `shown` in step with `wanted`: made from the template when wanted, hidden and destroyed when not.
    void show(World& world, Ref<Object>& shown, bool wanted, const char* path, bool& failed);

    Ref<Object> card_;
    Ref<Object> banner_;
    bool cardFailed_ = false;  ///< A missing template is reported once, not every frame.
    bool bannerFailed_ = false;
};

void registerAdStandInTypes();

}  // namespace zel::app
