#pragma once
// The one scene-wide ad manager: when an interstitial may show, rewarded ads for
// named placements, the banner, reachability and the locks that space ads apart.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <functional>
#include <string>

namespace zel::game {

class TavrolinAdManager : public Script {
public:
    /// Placements of rewarded ads; stored in templates by number.
    enum class RewardAdPlacement : int;
    static void describe(TypeBuilder<TavrolinAdManager>& type);

    static inline Ref<TavrolinAdManager> Instance;
    bool requireAdWhenNavigatingToNextLevel = false;

    bool showInterstitialAd(bool ignoreAdLock);
    bool handleLevelLoaded();
    void showRewardAd(RewardAdPlacement placement, std::function<void()> grantedListener,
                      std::function<void()> closedListener, Transform* touchedTransform);
    void showRewardAd(const std::string& placementName, std::function<void()> grantedListener,
                      std::function<void()> closedListener, Transform* touchedTransform);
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
};

/// The internet-required screen; while it is up, the touch reader may refuse touch-downs.
class InternetRequiredUI : public UIManager {
public:
    static void describe(TypeBuilder<InternetRequiredUI>& type);
    static inline bool isInternetRequiredUiDisplayed = false;
};

}  // namespace zel::game
