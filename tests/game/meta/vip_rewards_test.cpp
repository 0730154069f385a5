#include "game/meta/store/vip_rewards.hpp"
#include "game/meta/store/vip_store_page.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/meta/notifications/seasonal_utils.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/local/local_services.hpp"

#include <cmath>

namespace zel::game {
namespace {

/// A main scene with a chain of two reward levels, the VIP reward screen and the ad stand-in.
class VipRewards : public FlowTest {
protected:
    // The chain's order gives the reward indexes: the kite is 0 and the drum is 1. The kite alone
    // states a required level index. The paths in the VIP template begin at the root of the screen
    // and name the component type after the colon.
    VipRewards() {
        content.write("ui/gift.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        content.write("rewards/chain.yaml", R"(
name: Rewards
components: [LevelDefinitionList]
children:
  - {name: Kite, components: [{RewardDefinition: {levelTemplatePath: levels/two, sprite: ui/gift, requiredLevelIndex: 3}}]}
  - {name: Drum, components: [{RewardDefinition: {levelTemplatePath: levels/three, sprite: ui/gift}}]}
)");
        content.write("screens/vip.yaml", R"(
name: Vip
components:
  - VIPRewardUI: {rewardImage: /Picture:Image, rewardImageOutline: /Outline:Image, unlockedText: /Caption:Text, claimButton: /Claim:Button, boostPercentageButton: /Boost:Button, noThanksButton: /No:Button}
children:
  - {name: Picture, components: [Image]}
  - {name: Outline, components: [Image]}
  - {name: Caption, components: [Text]}
  - {name: Claim, components: [Button]}
  - {name: Boost, components: [Button]}
  - {name: No, components: [Button]}
)");
    }
    // Brings up a scene that is ready for rewards. The saved level index is written before the
    // scene starts, and the platform and its ad publisher are set up before the ad manager is
    // spawned. The reward manager comes last, then the scene settles and two more frames run
    // before the test gets hold of it.
    GameManager& game(int levelIndex = 5) {
        Preferences::setInt("LevelIndex", levelIndex);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame("      rewardUiTemplate: screens/vip\n");
        spawn("name: Ads\ncomponents: [FeatureFlags, TavrolinAdManager]");
        rewards = spawn("name: Rewards\ncomponents: [{RewardManager: {levelDefinitionList: rewards/chain}}]")
                      .getComponent<RewardManager>();
        settle(manager);
        step(2);
        return manager;
    }
    // Gives the reward screen the manager holds now, or null when there is no UI or it is of
    // another kind. Call it again after an ad, since the manager may have put a new screen in
    // place of the old one.
    VIPRewardUI* screen(GameManager& m) { return m.ui ? m.ui->object().getComponent<VIPRewardUI>() : nullptr; }
    // Reads the button's own flag only, so an inactive parent doesn't count. A missing button
    // counts as not shown.
    static bool shown(const Ref<Button>& b) { return b && b->object().activeSelf(); }
    // Rounds to the nearest frame, as in 2.2 seconds giving 132 steps, so that a float product
    // just under a whole number doesn't lose one.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    RewardManager* rewards = nullptr;
};

// Checks the rules of the chain without any screen. Level index 5 is above the 3 the kite
// requires, so the kite is the current reward at first.
TEST_F(VipRewards, TheChainNumbersItsLevelsAndKeepsItsStateUnderItsKeys) {
    GameManager& manager = game();
    ASSERT_EQ(rewards->rewards.size(), 2u);
    EXPECT_EQ(rewards->rewards[1]->levelIndex, 2);
    EXPECT_EQ(rewards->getCurrentReward(), rewards->rewards[0].get());
    manager.levelIndex = 3;  // not above the reward's required index
    EXPECT_EQ(rewards->getCurrentReward(), nullptr);
    manager.levelIndex = 5;

    // One call on the reward manager, with the percentage before it and the state expected after
    // it.
    struct Case {
        float start;
        const char* act;
        float current;
        int index;
        bool badge;
    };
    // A boost adds its 20 without a cap, so 90 becomes 110. A claim takes off 100 and moves to the
    // next reward, so 110 leaves 10. A dismissal at 100 moves on with nothing left over, while at
    // 60 it changes nothing. A level advance adds 10 but stops at 100, so 95 gives 100 and not
    // 105. The badge is on when a boost or an advance reaches 100.
    for (Case c :
         {Case{90, "boost", 110, 0, true}, Case{110, "claim", 10, 1, false}, Case{100, "dismiss", 0, 1, false},
          Case{60, "dismiss", 60, 0, false}, Case{95, "advance", 100, 0, true}, Case{40, "advance", 50, 0, false}}) {
        // The cases share one manager, so the three fields are set back each time. The claimed
        // marks are not, which lets the check after the loop still find the one from the claim.
        rewards->currentRewardIndex = 0;
        rewards->currentRewardPercentage = c.start;
        rewards->exclamationMark = false;
        std::string act = c.act;
        if (act == "boost") rewards->handleBoostPercentage(20);
        if (act == "claim") rewards->handleClaimReward();
        if (act == "dismiss") rewards->handleDismissReward();
        if (act == "advance") rewards->handleLevelAdvanced();
        EXPECT_FLOAT_EQ(rewards->currentRewardPercentage, c.current) << c.act << " from " << c.start;
        EXPECT_EQ(rewards->currentRewardIndex, c.index) << c.act;
        EXPECT_EQ(rewards->exclamationMark, c.badge) << c.act;
        // The saved values must follow the fields after every call, even one that changes nothing.
        EXPECT_FLOAT_EQ(Preferences::getFloat("VTCurrentRewardPrc"), c.current);
        EXPECT_EQ(Preferences::getInt("VTCurrentRewardIndx"), c.index);
        EXPECT_EQ(Preferences::getInt("VIPExclamationMark"), c.badge ? 1 : 0);
    }
    EXPECT_TRUE(rewards->isRewardClaimed(0));  // by the claim above
    EXPECT_EQ(Preferences::getInt("ClaimedRewardConfig0"), 1);
    EXPECT_FALSE(rewards->isRewardClaimed(1));
}

TEST_F(VipRewards, TheCounterStopsAtTheWholePercentReached) {
    // Some of these fractions have no exact float: 0.53f lies just under 0.53, so cutting it off
    // after multiplying could show 52. The result must still be the whole number that went in.
    for (int whole : {53, 59, 100, 0, 7}) EXPECT_EQ(VIPRewardUI::cappedPercentage(float(whole) / 100), whole) << whole;
    // A half percent is dropped and not rounded up to 54.
    EXPECT_EQ(VIPRewardUI::cappedPercentage(0.535f), 53);
}

TEST_F(VipRewards, ABoostedScreenShowsTheJumpOffersClaimAndTheClaimStartsTheReward) {
    GameManager& manager = game();
    seconds(7);
    // At 90 the reward is not yet earned, so the screen must offer the boost and hide the claim.
    rewards->currentRewardPercentage = 90;
    rewards->previousRewardPercentage = 70;
    VIPRewardUI* first = manager.showRewardUi();
    ASSERT_TRUE(first);
    step(2);
    EXPECT_TRUE(shown(first->boostPercentageButton));
    EXPECT_FALSE(shown(first->claimButton));
    seconds(1);
    first->handleBoostPercentageButtonClick();
    first->handleBoostPercentageButtonClick();  // one ad
    seconds(3.5f);
    // The boost brings up a second screen, so it is fetched again, and the first pointer serves
    // only for the comparison.
    VIPRewardUI* boosted = screen(manager);
    ASSERT_TRUE(boosted && boosted != first);
    // 90 plus a single 20. Two ads would have given 130. The manager keeps the full 110 although
    // the screen stops at 100, because the 10 left over goes to the next reward.
    EXPECT_FLOAT_EQ(rewards->currentRewardPercentage, 110);
    EXPECT_TRUE(boosted->avoidShowingPercentageBoost);
    seconds(2.2f);
    EXPECT_EQ(boosted->percentage, 100);  // capped on screen
    EXPECT_TRUE(shown(boosted->claimButton));
    EXPECT_FALSE(shown(boosted->boostPercentageButton));
    // Taken before the two clicks, so that one more load proves the second click was ignored.
    int loads = manager.levelsLoaded;
    boosted->handleClaimButtonClick();
    boosted->handleClaimButtonClick();
    seconds(3.5f);
    settle(manager);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_TRUE(manager.level->isSpecialLevel);
    EXPECT_EQ(manager.level->specialLevelPackName, "VIP");
    EXPECT_FLOAT_EQ(rewards->currentRewardPercentage, 10);
    EXPECT_EQ(rewards->currentRewardIndex, 1);
    // A reward level is played outside the regular order, so the regular progress must not move.
    EXPECT_EQ(manager.levelIndex, 5);
}

TEST_F(VipRewards, ABoostedScreenBelowAHundredLeavesByItself) {
    GameManager& manager = game();
    rewards->currentRewardPercentage = 40;
    VIPRewardUI* ui = manager.showRewardUi();
    // Set before the first frames run, so the screen starts as one that follows a boost. At 40 it
    // has neither a boost nor a claim to offer, and no button at all is shown.
    ui->avoidShowingPercentageBoost = true;
    step(2);
    EXPECT_FALSE(shown(ui->boostPercentageButton));
    EXPECT_FALSE(shown(ui->claimButton));
    EXPECT_FALSE(shown(ui->noThanksButton));
    // With the two frames before, this makes 116 frames, and the next wait makes 134. The screen
    // must leave by itself between the two, about two seconds in.
    seconds(1.9f);
    EXPECT_FALSE(ui->advanced);
    seconds(0.3f);
    EXPECT_TRUE(ui->advanced);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "two");  // regular entry 5 of the three
    // The kite's reward level is named "two" as well, so the name alone doesn't tell which one was
    // loaded. The untouched 40 shows that no claim was made.
    EXPECT_FLOAT_EQ(rewards->currentRewardPercentage, 40);
}

TEST_F(VipRewards, WithoutACurrentRewardTheScreenGoesOnAndTheOldPageOffersNoBoost) {
    GameManager& manager = game();
    // Valid indexes are 0 and 1. An index equal to the size of the chain means that no reward is
    // left, and the screen must go on within its first frames.
    rewards->currentRewardIndex = 2;  // past the chain
    int loads = manager.levelsLoaded;
    VIPRewardUI* ui = manager.showRewardUi();
    step(2);
    EXPECT_TRUE(ui->advanced);
    EXPECT_FALSE(shown(ui->claimButton));
    settle(manager);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_FLOAT_EQ(rewards->currentRewardPercentage, 0);

    // With both rewards claimed, the older page finds nothing to claim or boost, and no button is
    // selected.
    rewards->forceClaimReward(0);
    rewards->forceClaimReward(1);
    Object& store = spawn(R"(
name: Store
components: [UIStore]
children:
  - {name: Silhouette, active: false, components: [Image]}
  - name: Old
    components: [{DeprecatedVIPStorePanel: {boostButton: /Old/Boost:Button, claimButton: /Old/Claim:Button}}]
    children:
      - {name: Boost, components: [Button]}
      - {name: Claim, components: [Button]}
)");
    store.getComponent<UIStore>()->rewardSilhouetteImage =
        store.transform().find("Silhouette")->object().getComponent<Image>();
    step();
    auto& page = *store.transform().find("Old")->object().getComponent<DeprecatedVIPStorePanel>();
    EXPECT_FALSE(shown(page.boostButton));
    EXPECT_FALSE(store.transform().find("Silhouette")->object().activeSelf());
    EXPECT_EQ(page.selectedButtonIndex, -1);
}

TEST_F(VipRewards, TheOldPageClaimsAnOpenRewardOnceForTwoPresses) {
    GameManager& manager = game();
    seconds(7);
    // Moving the index past the kite without claiming it leaves reward 0 open. The drum is the
    // current reward and not yet earned, so its button must be unavailable.
    rewards->currentRewardIndex = 1;  // the kite is open and unclaimed
    rewards->exclamationMark = true;
    Object& store = spawn(R"(
name: Store
components: [{UIStore: {storePanels: [{panel: /Old:DeprecatedVIPStorePanel, selections: [VIP]}]}}]
children:
  - name: Old
    components: [{DeprecatedVIPStorePanel: {uiStore: /:UIStore, claimButton: /Old/Claim:Button, playButton: /Old/Play:Button, buttons: [/Old/B0:UIStoreButton, /Old/B1:UIStoreButton]}}]
    children:
      - {name: Claim, components: [Button, Image]}
      - {name: Play, components: [Button]}
      - {name: B0, components: [Button, {UIStoreButton: {button: /Old/B0:Button, lockImage: /Old/B0/Video:Image}}], children: [{name: Video, components: [Image]}]}
      - {name: B1, components: [Button, {UIStoreButton: {button: /Old/B1:Button}}]}
)");
    seconds(0.6f);  // past the fade-in
    auto& old = *store.transform().find("Old")->object().getComponent<DeprecatedVIPStorePanel>();
    (void)manager;
    EXPECT_EQ(old.latestUnclaimedRewardIndex, 0);
    EXPECT_EQ(old.buttons[0]->state, UIStoreButton::StoreButtonState::AvailableAndUnselected);
    EXPECT_TRUE(old.buttons[0]->lockImage->object().activeSelf());
    EXPECT_EQ(old.buttons[1]->state, UIStoreButton::StoreButtonState::Unavailable);
    EXPECT_TRUE(shown(old.claimButton));
    Image& look = *old.claimButton->object().getComponent<Image>();
    // Read before the first press, as the base for the dimming. One dimming gives 0.7 of it, two
    // would give 0.49.
    float alpha = look.alpha();
    old.handleClaimButtonClicked();
    old.handleClaimButtonClicked();
    seconds(3.5f);
    EXPECT_TRUE(rewards->isRewardClaimed(0));
    EXPECT_FALSE(rewards->exclamationMark);
    EXPECT_EQ(rewards->currentRewardIndex, 1);      // an earlier reward: the chain stays
    EXPECT_NEAR(look.alpha(), alpha * 0.7f, 1e-4);  // dimmed once, not at every press and close
}

// The bar runs between the last unlock passed and the next one. At level 8, between 7 and 12, it
// starts at (8 - 7) / 5 = 0.2 and fills to (9 - 7) / 5 = 0.4. The next unlock is the third entry,
// so its message is shown, in capitals.
TEST_F(VipRewards, TheOldDayScreenFillsTowardTheNextUnlock) {
    GameManager& manager = game();
    const char* yaml = R"(
name: Day
components:
  - UIReward: {rewardSprites: [ui/gift, ui/gift, ui/gift], rewardOutlineSprites: [ui/gift, ui/gift, ui/gift], unlockLevelIndexes: [3, 7, 12], unlockMessages: [a, b, kite], rewardImage: /Picture:Image, rewardImageOutline: /Outline:Image, unlockedText: /Message:Text, levelText: /Day:Text}
children:
  - {name: Picture, components: [Image]}
  - {name: Outline, components: [Image]}
  - {name: Message, components: [Text]}
  - {name: Day, components: [Text]}
)";
    manager.levelIndex = 8;
    Object& day = spawn(yaml);
    step(2);
    auto& ui = *day.getComponent<UIReward>();
    EXPECT_EQ(ui.levelText->text(), "Day 8");
    EXPECT_EQ(ui.unlockedText->text(), "KITE");
    EXPECT_NEAR(ui.rewardImage->getFillAmount(), 0.2f, 1e-4);
    seconds(1.6f);
    EXPECT_NEAR(ui.rewardImage->getFillAmount(), 0.4f, 1e-3);
    EXPECT_TRUE(ui.isNextRewardAvailable());

    // Past the last unlock at 12 there is no next reward, so the picture is hidden.
    manager.levelIndex = 20;
    Object& late = spawn(yaml);
    step(2);
    EXPECT_FALSE(late.transform().find("Picture")->object().activeSelf());
    EXPECT_FALSE(late.getComponent<UIReward>()->isNextRewardAvailable());

    // A list too short for the reward reached is a template fault: logged, nothing shown.
    manager.levelIndex = 4;
    Object& shortList = spawn(R"(
name: Short
components: [{UIReward: {unlockLevelIndexes: [3, 7]}}]
)");
    // Level 4 is heading for the second unlock, but the template gives no sprites or messages. The
    // fault is logged in the first frames and not at the spawn, so the count is taken between
    // them. The local hides the fixture's function of the same name, hence the this.
    int errors = this->errors();
    step(2);
    EXPECT_EQ(this->errors(), errors + 1);
    (void)shortList;
}

TEST_F(VipRewards, HalloweenRunsFromTheTwentyFirstOfOctoberToTheFirstOfNovember) {
    using S = SeasonalUtils;
    // Builds a time in 2026 from a month and day counted from 1. The conversion reads the fields
    // as UTC, so the results don't depend on the time zone of the machine.
    auto at = [](int month, int day, int hour) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        return timegm(&t);
    };
    EXPECT_FALSE(S::isWithinSeason(S::Season::Halloween, at(10, 20, 23)));
    EXPECT_TRUE(S::isWithinSeason(S::Season::Halloween, at(10, 21, 0)));
    // The end is the first moment of 1 November: midnight itself still belongs to the season, one
    // o'clock does not.
    EXPECT_TRUE(S::isWithinSeason(S::Season::Halloween, at(11, 1, 0)));
    EXPECT_FALSE(S::isWithinSeason(S::Season::Halloween, at(11, 1, 1)));
    EXPECT_TRUE(S::isWithinSeason(S::Season::Regular, at(3, 3, 3)));
    // With the flag set, the start is 29 October and not the 21st that opens the season above. The
    // time passed in supplies the year, so a day in May gives the dates of the same year.
    EXPECT_EQ(S::getSeasonStartDate(S::Season::Halloween, true, at(5, 1, 0)), at(10, 29, 0));
    EXPECT_EQ(S::getSeasonEndDate(S::Season::Halloween, true, at(5, 1, 0)), at(11, 1, 0));
}

}  // namespace
}  // namespace zel::game
