/*
 * Registers the ad components and the placement enumeration with the type system, then hooks the
 * ad code's static state into the world's reset. Those statics belong to no object, so destroying
 * a scene does not restore them.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/ads/ad_screens.hpp"
#include "game/services/ads/internet_required_ui.hpp"
#include "game/services/ads/legacy_ads.hpp"
#include "game/services/ads/no_touch_trigger.hpp"

namespace zel::game {

void registerAdsTypes() {
    Types::get<AdLock>();
    Types::get<TavrolinAdManager>();
    Types::get<TavrolinInterstitialAd>();
    Types::get<TavrolinRewardAd>();
    Types::get<MockAdUI>();
    Types::get<TimeScaleRescueCanvas>();
    Types::get<AdNotReadyFeedback>();
    Types::get<ShowInterstitialAd>();
    Types::get<TriggerAdOnNoTouch>();
    Types::get<InternetRequiredUI>();
    Types::get<AdManager>();
    Types::get<veltam::InterstitialAd>();
    Types::get<RewardAd>();
    Types::get<Ad>();
    Types::get<AdNetworkManager>();
    Types::enumeration<TavrolinAdManager::RewardAdPlacement>({"VIPLevel", "VIPProgression", "SkipLevel", "GemMiniGame",
                                                              "GemStory", "Story", "CatPack", "DogPack", "GoatPack",
                                                              "DinoPack", "MonsterPack", "CareCenter"});
    // Puts back the values the statics are declared with, such as a level of 0 and a cooldown of
    // 20, so a changed initial value has to be changed here too. Without this, a cooldown set in
    // one world would carry over into the next.
    World::onReset([] {
        TavrolinAdManager::Instance = nullptr;
        AdManager::Instance = nullptr;
        TavrolinAdManager::defaultABLevel = 0;
        TavrolinAdManager::defaultABcooldown = 20;
        MockAdUI::counter = 0;
        InternetRequiredUI::isInternetRequiredUiDisplayed = false;
    });
}

}  // namespace zel::game
