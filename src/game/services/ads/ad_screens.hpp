#pragma once
// Small pieces around the ad manager: the mock ad screen, the overlay that can
// give back a time scale an ad left at 0, the "ad not ready" popup and the
// designer component that asks for an interstitial.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/component.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>

namespace zel::game {

/// Stands in for a real ad while mock ads are on; the ad manager closes it after 2 s.
class MockAdUI : public UIManager {
public:
    static void describe(TypeBuilder<MockAdUI>& type);

    static inline int counter = 0;  ///< Running number of the mock ads of this run.
    float delayBetweenAds = 20;     ///< Life of the locks it lays.
    Ref<Text> text;                 ///< Shows the title and the running number.
    std::string title;              ///< Set by the ad manager: "Interstitial Ad" or "Reward Ad".

    void addLock();
    /// The close button: one more lock, then away.
    void handleClose();

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

/// Destroys itself once the time scale is back; its button gives the scale back when an ad never closes.
class TimeScaleRescueCanvas : public Script {
public:
    static void describe(TypeBuilder<TimeScaleRescueCanvas>& type);
    void restoreTimeScale();

private:
    void onUpdate() override;
};

/// The popup under a control that asked for a rewarded ad when none was ready; rises, holds and fades away.
class AdNotReadyFeedback : public Script {
public:
    static void describe(TypeBuilder<AdNotReadyFeedback>& type);
    Ref<Graphic> shadow;  ///< Faded together with the popup's own graphic.
    void destroySelf();

private:
    void onFirstFrame() override;
};

/// Asks for an interstitial each time it is enabled.
class ShowInterstitialAd : public Script {
public:
    static void describe(TypeBuilder<ShowInterstitialAd>&) {}

private:
    void onEnable() override;
};

}  // namespace zel::game
