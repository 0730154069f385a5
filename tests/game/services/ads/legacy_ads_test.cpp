/*
 * Checks the old ad manager, which still creates its ad slots after a delay but refuses every
 * request to show an ad. It also covers the names under which templates find the old slot types,
 * and the rule, built from the start delay and the player's level, that decides whether a game has
 * just started.
 */
#include "game/services/ads/legacy_ads.hpp"

#include "game/flow/manager/game_manager.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class LegacyAds : public zel::testing::WorldTest {
protected:
    ~LegacyAds() override { GameManager::Instance = nullptr; }
    AdManager& manager(float firstDelay = 0) {
        Object& o = spawn(R"(
name: Ads
components:
  - AdManager:
      delayBeforeAllowingFirstInterstitial: )" +
                          std::to_string(firstDelay) + R"(
      androidInterstitialAdUnitId: and-int
      androidRewardAdUnitId: and-rv
      iosInterstitialAdUnitId: ios-int
  - AdNetworkManager
  - Ad
)");
        return *o.getComponent<AdManager>();
    }
    // The object is inactive and serves only to hold levelIndex, so Instance is set by hand.
    void playerAtLevel(int level) {
        Object& o = spawn("name: Main\nactive: false\ncomponents: [GameManager]");
        GameManager::Instance = o.getComponent<GameManager>();
        GameManager::Instance->levelIndex = level;
    }
};

TEST_F(LegacyAds, TheOldManagerAddsItsSlotsSevenSecondsInAndRefusesEveryAd) {
    AdManager& ads = manager();
    EXPECT_EQ(AdManager::Instance.get(), &ads);
    step(6 * 60);
    EXPECT_FALSE(ads.interstitialAd);
    EXPECT_EQ(ads.object().getComponent<RewardAd>(), nullptr);
    // Frame 360 found no slots; 61 more make 421, one past the 7 s mark at frame 420.
    step(61);
    ASSERT_TRUE(ads.interstitialAd && ads.rewardAd);
    EXPECT_EQ(ads.interstitialAd->adUnitId, "and-int");
    EXPECT_EQ(ads.rewardAd->adUnitId, "and-rv");
    EXPECT_FLOAT_EQ(ads.interstitialAd->delayBetweenAds, 20);
    // The || operator stops at the first true, so all six calls run only because each one refuses.
    EXPECT_FALSE(ads.showInterstitialAd() || ads.showRewardAd() || ads.OnLevelComplete() || ads.OnLevelFailed() ||
                 ads.OnLevelSkipped() || ads.OnRewardEarned());
    EXPECT_EQ(errors(), 0);
}

TEST_F(LegacyAds, TemplatesWriteTheOldSlotsByTheirOwnNames) {
    Object& o = spawn(R"(
components:
  - {Veltam.InterstitialAd: {adUnitId: a, delayBetweenAds: 30}}
  - {RewardAd: {adUnitId: b}}
)");
    EXPECT_FLOAT_EQ(o.getComponent<veltam::InterstitialAd>()->delayBetweenAds, 30);
    EXPECT_EQ(o.getComponent<RewardAd>()->adUnitId, "b");
    // The old type is registered with its prefix only, so the bare name finds nothing.
    EXPECT_EQ(Types::find("InterstitialAd"), nullptr);
}

TEST_F(LegacyAds, TheGameCountsAsJustStartedDuringTheDelayAndBelowLevelThree) {
    struct Case {
        int level;  ///< 0: no game manager.
        float delay, after;
        bool justStarted;
    };
    // With a delay of 10, level 5 is early at 5 s and started at 11 s. With no delay the level
    // decides: 2 is too low, 3 is enough, and no game manager counts as just started.
    for (Case c : {Case{5, 10, 5, true}, Case{5, 10, 11, false}, Case{2, 0, 1, true}, Case{3, 0, 1, false},
                   Case{0, 0, 1, true}}) {
        if (c.level) playerAtLevel(c.level);
        AdManager& ads = manager(c.delay);
        step(int(c.after * 60));
        EXPECT_EQ(ads.isGameJustStarted(), c.justStarted) << c.level << " " << c.after;
        // Each pass clears its manager and Instance; otherwise the last case, which needs no game
        // manager, would see the one from level 3.
        destroy(ads.object());
        GameManager::Instance = nullptr;
        step();
    }
}

}  // namespace
}  // namespace zel::game
