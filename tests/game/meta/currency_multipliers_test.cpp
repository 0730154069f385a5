/*
 * Covers the two ways to multiply coins after a level, a bar with a sliding arrow and a dial with
 * a swinging needle, and ends with the fortune wheel. The zone tests call the lookup functions
 * directly, while the flow tests start a whole game from templates written by the fixture, finish
 * a level and step frames through the ad, the payment and the change of level. Claim, no thanks
 * and the ad's callbacks can all lead to the next level, so most flow tests note levelsLoaded
 * first and then expect it to rise by exactly one.
 */
#include "game/meta/multipliers/currency_multipliers.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"
#include "platform/local/local_services.hpp"

namespace zel::game {
namespace {

// A completion screen with everything the bar refers to by path. Bar starts inactive, so a test
// can tell whether the screen chose it over Continue. The claim label holds a word, a line break
// and an amount, and the bar rewrites those two parts separately. Coin is the inactive template
// from which the flying coins are copied.
constexpr const char* kBarScreen = R"(
name: Complete
components:
  - RectTransform
  - Canvas
  - BlendShapeCompleteUI:
      continueButton: /Continue:Button
      currencyMultiplier: /Bar:CurrencyMultiplier
      currencyPanel: /Counter:CurrencyPanel
children:
  - {name: Counter, components: [RectTransform, Text, {CurrencyPanel: {text: /Counter:Text}}]}
  - {name: Continue, components: [RectTransform, Image, Button]}
  - {name: Stars, components: [{RectTransform: {anchoredPosition: [0, 200]}}]}
  - name: Bar
    active: false
    components:
      - {RectTransform: {sizeDelta: [600, 100]}}
      - CurrencyAnimation: {currencyEffectImage: /Bar/Coins/Coin}
      - CurrencyMultiplier:
          arrow: /Bar/Arrow
          currencyAnimation: /Bar:CurrencyAnimation
          claimButton: /Bar/Claim:Button
          noThanksButton: /Bar/NoThanks:Button
          objectsToMoveUp: [/Stars]
          multiplierTexts: [/Bar/X0:Text, /Bar/X1:Text, /Bar/X2:Text, /Bar/X3:Text, /Bar/X4:Text, /Bar/X5:Text, /Bar/X6:Text]
    children:
      - {name: Arrow, components: [RectTransform]}
      - name: Claim
        components: [RectTransform, Image, {Button: {onClick: [{target: "/Bar:CurrencyMultiplier", call: handleClaimMultiplierClick}]}}]
        children: [{name: Label, components: [RectTransform, {Text: {text: "Get\n250"}}]}]
      - name: NoThanks
        components: [RectTransform, Image, {Button: {onClick: [{target: "/Bar:CurrencyMultiplier", call: handleNoThanksClick}]}}]
        children: [{name: Label, components: [RectTransform, Text]}]
      - {name: Coins, components: [RectTransform], children: [{name: Coin, active: false, components: [RectTransform, Image]}]}
      - {name: X0, components: [RectTransform, Text]}
      - {name: X1, components: [RectTransform, Text]}
      - {name: X2, components: [RectTransform, Text]}
      - {name: X3, components: [RectTransform, Text]}
      - {name: X4, components: [RectTransform, Text]}
      - {name: X5, components: [RectTransform, Text]}
      - {name: X6, components: [RectTransform, Text]}
)";

/// A bonus level whose last step shows the dial.
constexpr const char* kBonusLevel = R"(
name: bonus
components: [ProbeLevel, BonusRunnerLevel]
children:
  - name: Dial
    active: false
    components:
      - RectTransform
      - Canvas
      - CurrencyAnimation: {currencyEffectImage: /Dial/Coins/Coin}
      - RoundCurrencyMultiplier:
          claimButton: /Dial/Claim:Button
          noThanksButton: /Dial/NoThanks:Button
          currencyAnimation: /Dial:CurrencyAnimation
          currencyPanel: /Dial/Counter:CurrencyPanel
          arrow: /Dial/Needle
          rotationPoints: [10, 30, 60, 90]
          transitionOutSceneObject: effects/sparkles
    children:
      - {name: Counter, components: [RectTransform, Text, {CurrencyPanel: {text: /Dial/Counter:Text}}]}
      - {name: Needle, components: [RectTransform]}
      - {name: Claim, components: [RectTransform, Image, Button], children: [{name: Amount, components: [RectTransform, Text]}]}
      - {name: NoThanks, components: [RectTransform, Image, Button]}
      - {name: Coins, components: [RectTransform], children: [{name: Coin, active: false, components: [RectTransform, Image]}]}
)";

// Builds on the flow fixture with a coin bank and an ad manager. Both pointers stay null until
// game() has run, so a test calls that first and complete() after it.
class Multipliers : public FlowTest {
protected:
    Multipliers() {
        content.write("screens/bar_complete.yaml", kBarScreen);
        content.write("levels/bonus.yaml", kBonusLevel);
        content.write("effects/sparkles.yaml", "name: Sparkles\ncomponents: [WorldTransitionEffect]\n");
        // Level indices count from one here: index 2 loads the second entry, the bonus level, and
        // index 3 loads levels/two.
        writeCatalogue("levels/with_bonus", {"levels/one", "levels/bonus", "levels/two", "levels/three"});
        spawn("name: Camera\ntag: MainCamera\ncomponents: [Camera]");
    }
    /// The main scene at `levelIndex`, with coins, the switches and the ad stand-in, ready to show rewarded ads.
    GameManager& game(int levelIndex, const std::string& switches = "currencyMultiplier: true",
                      const std::string& catalogue = "levels/catalogue") {
        // The index is stored before startGame so that the game opens on that level.
        Preferences::setInt("LevelIndex", levelIndex);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame("      gameCompleteUiTemplate: screens/bar_complete\n", catalogue);
        coins = spawn("name: Coins\ncomponents: [CurrencyManager]").getComponent<CurrencyManager>();
        // The switches are YAML text placed between the braces of FeatureFlags, so several of them
        // are separated by commas. The publisher has been initialised above, before this ad
        // manager comes to life.
        ads = spawn("name: Ads\ncomponents: [{FeatureFlags: {" + switches + "}}, TavrolinAdManager]")
                  .getComponent<TavrolinAdManager>();
        settle(manager);
        seconds(7);  // the ad stand-in has its rewarded video after the preload
        return manager;
    }
    // Finishes the current level and returns the screen that the manager put up. Two frames have
    // passed by then, so the times in the tests count from shortly after the screen appeared.
    BlendShapeCompleteUI& complete(GameManager& manager) {
        manager.handleLevelComplete();
        step(2);
        auto* screen = manager.ui ? manager.ui->object().getComponent<BlendShapeCompleteUI>() : nullptr;
        EXPECT_TRUE(screen);
        return *screen;
    }
    // The inactive Coin template is itself a child of the layer and is not counted: 151 children
    // mean 150 coins in flight.
    static size_t flying(Object& layer) { return layer.childCount() - 1; }
    // Runs 60 frames for each second. Adding a half before the cast rounds to the nearest frame,
    // so a product that lands just under a whole number does not lose one.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    CurrencyManager* coins = nullptr;
    TavrolinAdManager* ads = nullptr;
};

// Zone 0 is the middle, zones 1 to 3 follow to the right and 4 to 6 mirror them on the left. The
// limits belong to the inner zone: 55 is still zone 0 and pays 5 times, 55.01 is zone 1 and pays 4
// times. On the left, -130 lies beyond 125 but within 180, which gives zone 5 and 3 times.
TEST(MultiplierZones, TheArrowsPlacePicksTheZoneAndItsMultiplier) {
    struct Case {
        float x;
        int zone, multiplier;
    };
    CurrencyMultiplier bar;
    for (Case c :
         {Case{0, 0, 5}, Case{55, 0, 5}, Case{-55, 0, 5}, Case{55.01f, 1, 4}, Case{125, 1, 4}, Case{125.01f, 2, 3},
          Case{180, 2, 3}, Case{180.5f, 3, 2}, Case{-56, 4, 4}, Case{-130, 5, 3}, Case{-200, 6, 2}}) {
        bar.currentMulitplierIndex = CurrencyMultiplier::zoneOf(c.x, 55, 125, 180);
        EXPECT_EQ(bar.currentMulitplierIndex, c.zone) << c.x;
        EXPECT_EQ(bar.getCurrentMultiplier(), c.multiplier) << c.x;
    }
    // An index outside 0 to 6 multiplies by 1, on either side of the range, so the amount is
    // neither lost nor raised.
    bar.currentMulitplierIndex = 7;
    EXPECT_EQ(bar.getCurrentMultiplier(), 1);
    bar.currentMulitplierIndex = -1;
    EXPECT_EQ(bar.getCurrentMultiplier(), 1);
}

// The chosen point must be strictly greater than the deviation: 9.9 is below 10 and gives zone 0,
// while 10 itself moves on to the point 30 and gives zone 1. At 90 and beyond no point is greater,
// and the result falls back to 0, which is also the zone with the highest multiplier.
TEST(MultiplierZones, TheDialsDeviationPicksTheFirstPointAboveIt) {
    std::vector<float> points{10, 30, 60, 90};
    struct Case {
        float degrees;
        int zone;
    };
    for (Case c : {Case{0, 0}, Case{9.9f, 0}, Case{10, 1}, Case{45, 2}, Case{89.9f, 3}, Case{90, 0}, Case{120, 0}})
        EXPECT_EQ(RoundCurrencyMultiplier::indexForDeviation(c.degrees, points), c.zone) << c.degrees;
    // With no points there is nothing to search, and the same fallback of 0 applies.
    EXPECT_EQ(RoundCurrencyMultiplier::indexForDeviation(45, {}), 0);
    for (int zone : {0, 1, 2, 3, 4, -1})
        EXPECT_EQ(RoundCurrencyMultiplier::getMultiplierForIndex(zone), zone == 0   ? 5
                                                                        : zone == 1 ? 4
                                                                        : zone == 2 ? 3
                                                                        : zone == 3 ? 2
                                                                                    : 1);
}

// The table stores the index of the level being played, and completion raises it by one before the
// choice is made. Stored 3 therefore counts as 4 and shows the bar, while stored 2 counts as 3 and
// keeps Continue. With the story switch the limit moves to 14, so 13 passes and 12 does not.
TEST_F(Multipliers, TheBarReplacesContinueFromIndexFourAndWithTheStorySwitchFromFourteen) {
    struct Case {
        int stored;  // the index of the level completed
        std::string switches;
        bool bar;
    };
    for (const Case& c : {Case{2, "currencyMultiplier: true", false}, Case{3, "currencyMultiplier: true", true},
                          Case{12, "currencyMultiplier: true, showCurrencyMultiplierAfterStory: true", false},
                          Case{13, "currencyMultiplier: true, showCurrencyMultiplierAfterStory: true", true},
                          Case{8, "currencyMultiplier: false", false}}) {
        auto fresh = PreferenceStore::inMemory();  // the switches are saved: each case starts from a fresh store
        // The new store is installed before the assignment below releases the old one, so
        // Preferences goes straight from one live store to the other. Moving the owner does not
        // change the address that was installed.
        Preferences::install(fresh.get());
        store = std::move(fresh);
        GameManager& manager = game(c.stored, c.switches);
        BlendShapeCompleteUI& screen = complete(manager);
        ASSERT_TRUE(screen.currencyMultiplier);
        EXPECT_EQ(screen.currencyMultiplier->object().activeSelf(), c.bar) << c.stored << " " << c.switches;
        EXPECT_EQ(screen.continueButton->object().activeSelf(), !c.bar) << c.stored;
        // Each case builds a complete game in the same world, so the previous one is removed at
        // once, without waiting for a frame. The level is reached through the manager and has to
        // go before it.
        if (manager.level) destroyImmediate(manager.level->object());
        destroyImmediate(screen.object());
        destroyImmediate(manager.object());
        destroyImmediate(ads->object());
        destroyImmediate(coins->object());
    }
}

// Follows one paid claim from start to finish. The level itself pays 50, and the claim adds 50
// times the multiplier of the zone where the arrow stopped. In zone 2 that is 3 × 50 = 150, for a
// balance of 200 and 150 flying coins.
TEST_F(Multipliers, AGrantedAdPaysTheStoppedZoneAndAsManyCoinsFlyAsArePaidThenTheScreenGoesOnOnce) {
    GameManager& manager = game(4);
    BlendShapeCompleteUI& screen = complete(manager);
    CurrencyMultiplier& bar = *screen.currencyMultiplier;
    // Stars starts at 200 in the template and is listed in objectsToMoveUp, so showing the bar
    // lifts it by 100.
    EXPECT_NEAR(screen.object().find("Stars")->getComponent<RectTransform>()->anchoredPosition().y, 300, 1e-4);
    EXPECT_EQ(coins->count, 50);
    // The labels keep their template text until the arrow leaves the middle.
    EXPECT_EQ(bar.claimButtonText->text(), "Get\n250");
    seconds(0.2f);
    EXPECT_EQ(bar.currentMulitplierIndex, 1);  // past 55 on the right after 0.2 s
    EXPECT_EQ(bar.claimButtonText->text(), "Get\n200");
    // In another language the word changes at once and stays through later zones.
    bar.setClaimWord("Consigue");
    EXPECT_EQ(bar.claimButtonText->text(), "Consigue\n200");
    seconds(0.6f);
    // Once the screen has faded in, the next zone change lights its label alone.
    for (int i = 0; i < 120 && bar.currentMulitplierIndex == 3; ++i) step();
    EXPECT_EQ(bar.currentMulitplierIndex, 2);
    EXPECT_EQ(bar.claimButtonText->text(), "Consigue\n150");
    EXPECT_FLOAT_EQ(bar.multiplierTexts[2]->color.a, 1);
    EXPECT_FLOAT_EQ(bar.multiplierTexts[3]->color.a, 0.5f);
    // Zone, pay and position are noted before the click, so the checks below can prove that the
    // arrow stood still during the ad and that the payment matches what the player saw.
    int zone = bar.currentMulitplierIndex;
    int pay = bar.getCurrentMultiplier() * 50;
    float stoppedAt = bar.arrow->anchoredPosition().x;
    int loads = manager.levelsLoaded;

    bar.claimButton->click();
    bar.claimButton->click();  // the ad is on its way: ignored
    EXPECT_FALSE(bar.inputEnabled);
    seconds(3);  // the card rewards and closes; game time stood still meanwhile
    EXPECT_EQ(bar.arrow->anchoredPosition().x, stoppedAt);
    EXPECT_EQ(bar.currentMulitplierIndex, zone);
    EXPECT_EQ(coins->count, 50 + pay);
    EXPECT_EQ(bar.addedCurrency, pay);
    Object& layer = *bar.object().find("Coins");
    EXPECT_EQ(flying(layer), size_t(pay));
    // The count-up needs the periodic refresh switched off, otherwise the refresh would write the
    // full balance over the running number.
    EXPECT_FALSE(screen.currencyPanel->updatePeriodically);
    seconds(0.7f);  // the count-up took 1.6 s of game time from the grant
    EXPECT_EQ(screen.currencyPanel->text->text(), std::to_string(50 + pay));
    seconds(0.5f);
    settle(manager);
    step(10);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);  // the later closed callback leads nowhere
    // A second request that was turned away would not show in the load count, so the log is
    // checked as well.
    EXPECT_FALSE(log.contains("already under way", LogLevel::Warning));
    EXPECT_EQ(manager.levelIndex, 5);
    EXPECT_EQ(errors(), 0);
}

// The first claim starts a wait that would end at 3 s. The second claim comes at 2 s and moves the
// end to 5 s. At 4 s nothing may have loaded, which proves that the first wait was dropped, and at
// 5.2 s exactly one level has.
TEST_F(Multipliers, WithoutARewardTheBarWaitsThreeSecondsAndASecondClaimStopsThatWait) {
    GameManager& manager = game(4, "currencyMultiplier: true");
    BlendShapeCompleteUI& screen = complete(manager);
    CurrencyMultiplier& bar = *screen.currencyMultiplier;
    seconds(0.6f);
    int loads = manager.levelsLoaded;
    // No rewarded video: the closed callback comes back inside the request.
    ads->rewardAd = nullptr;
    bar.handleClaimMultiplierClick();
    // Input is open again although the arrow stays stopped, so the player can retry the ad or
    // decline during the wait.
    EXPECT_TRUE(bar.inputEnabled);
    EXPECT_FALSE(bar.arrowTween.alive());
    seconds(2);
    bar.handleClaimMultiplierClick();  // again: the first wait is gone, a new one starts
    seconds(2);
    EXPECT_EQ(manager.levelsLoaded, loads);
    EXPECT_EQ(coins->count, 50);
    seconds(1.2f);
    settle(manager);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(manager.levelIndex, 5);
}

// Clicks count only after the screen has been up for half a second. From then on the first one
// decides: it closes input, and the later no thanks and claim clicks change nothing.
TEST_F(Multipliers, NoThanksWaitsForTheScreensFirstHalfSecondThenLeadsOnAtOnceWithoutCoins) {
    GameManager& manager = game(4);
    BlendShapeCompleteUI& screen = complete(manager);
    CurrencyMultiplier& bar = *screen.currencyMultiplier;
    int loads = manager.levelsLoaded;
    bar.noThanksButton->click();
    EXPECT_TRUE(bar.inputEnabled);  // the tap that finished the level
    seconds(0.6f);
    float alpha = bar.noThanksButton->getComponent<Image>()->alpha();
    bar.noThanksButton->click();
    bar.noThanksButton->click();
    // One accepted click dims the button to 0.7 of its alpha. Had the second also been accepted,
    // it would stand at 0.49.
    EXPECT_NEAR(bar.noThanksButton->getComponent<Image>()->alpha(), alpha * 0.7f, 1e-5);
    bar.claimButton->click();
    settle(manager);
    step(10);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(coins->count, 50);
}

// The payment must not depend on the bar still existing when the ad reports back. The amount is
// worked out before the screen is destroyed, because bar and screen must not be touched
// afterwards. The 50 is what completing the level had already paid.
TEST_F(Multipliers, AGrantArrivingAfterTheScreenIsGoneStillPays) {
    GameManager& manager = game(4);
    BlendShapeCompleteUI& screen = complete(manager);
    CurrencyMultiplier& bar = *screen.currencyMultiplier;
    seconds(0.6f);
    int pay = bar.getCurrentMultiplier() * 50;
    bar.claimButton->click();
    destroy(screen.object());
    seconds(3);
    EXPECT_EQ(coins->count, 50 + pay);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Multipliers, WithoutAStoryOrAHomeTheirButtonsGoOnToTheNextLevelOnce) {
    Preferences::setInt("LevelIndex", 2);
    GameManager& manager = startGame("      gameCompleteUiTemplate: screens/bar_complete\n");
    settle(manager);
    complete(manager);
    manager.transitionToNextLevel(false, false);
    settle(manager);
    // Counted only after the first change of level has settled, so the difference below belongs to
    // the second completion screen alone.
    int loads = manager.levelsLoaded;
    BlendShapeCompleteUI& next = complete(manager);
    seconds(0.6f);
    // With no story to open, this button logs a warning and goes on to the next level instead. The
    // home click that follows finds the way already taken, which shows in its own warning being
    // absent.
    next.handleStoryClick();
    next.handleHomeDecoClick();
    settle(manager);
    step(30);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_TRUE(log.contains("There is no story to open", LogLevel::Warning));
    EXPECT_FALSE(log.contains("There is no home to open", LogLevel::Warning));
}

// Runs the same ad and coin setup on the bonus level, where the dial inside the level takes the
// place of the completion screen. Its tests start at index 2 with the catalogue that holds the
// bonus level.
class Dial : public Multipliers {
protected:
    /// The bonus level loaded at index 2, its dial shown as its last step would show it.
    RoundCurrencyMultiplier& open(GameManager& manager) {
        EXPECT_EQ(loadedName(manager), "bonus");
        Object* dial = manager.level->object().find("Dial");
        dial->setActive(true);
        step();
        return *dial->getComponent<RoundCurrencyMultiplier>();
    }
    // Counts the transition effects attached to the camera by their object name, so a test can
    // tell one effect from two.
    size_t effects() {
        Object* camera = world.find("Camera");
        size_t n = 0;
        for (size_t i = 0; i < camera->childCount(); ++i) n += camera->child(i).name() == "Sparkles";
        return n;
    }
};

// Opening the dial already completes the level: the index goes from 2 to 3, and the event still
// names level 2. Each zone pays 75 times its multiplier, so the label reads 375 in zone 0, 225 in
// zone 2 and 150 in zone 3.
TEST_F(Dial, ItCountsTheLevelAsWonAndTheNeedleSwingsOverTheZonesBothWays) {
    GameManager& manager = game(2, "", "levels/with_bonus");
    // Drops the events from starting the game, so the later call returns only what the dial
    // caused.
    takeEvents();
    RoundCurrencyMultiplier& dial = open(manager);
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_TRUE(dial.levelIndexIncremented);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"completed 2"});
    EXPECT_EQ(Preferences::getInt("bonusLvlComplCount"), 1);
    ASSERT_EQ(dial.claimButtonTexts.size(), 1u);
    EXPECT_EQ(dial.lastIndex, 0);
    EXPECT_EQ(dial.claimButtonTexts[0]->text(), "375");
    for (float z : {45.0f, -45.0f}) {
        // A live swing would turn the needle away from the angle set on the next line. The sign of
        // that angle does not matter: 45 and -45 both lie between the points 30 and 60.
        dial.arrowTween.kill();
        dial.arrow->setLocalEulerAngles({0, 0, z});
        step();
        EXPECT_EQ(dial.getIndex(), 2) << z;
        EXPECT_EQ(dial.claimButtonTexts[0]->text(), "225") << z;
    }
    dial.arrow->setLocalEulerAngles({0, 0, 90});
    step();
    EXPECT_EQ(dial.getIndex(), 0);
    dial.arrow->setLocalEulerAngles({0, 0, 80});
    step();
    EXPECT_EQ(dial.claimButtonTexts[0]->text(), "150");
    EXPECT_EQ(dial.getRotationForProgress(0.5f), Vec3(0, 0, 45));
}

TEST_F(Dial, AGrantedAdPaysSeventyFiveTimesTheZoneAndTheLevelGoesOnWithoutTheCompleteScreen) {
    GameManager& manager = game(2, "", "levels/with_bonus");
    RoundCurrencyMultiplier& dial = open(manager);
    int loads = manager.levelsLoaded;
    seconds(1);  // the needle is upright after a second of its swing
    // Taken from lastIndex just before the click, since that is the zone the claim pays for. Zone
    // 0, for example, gives 5 × 75 = 375.
    int pay = int(RoundCurrencyMultiplier::getMultiplierForIndex(dial.lastIndex) * 75);
    dial.claimButton->click();
    dial.claimButton->click();
    seconds(3);
    // The balance equals the claim alone, because the 50 coins of the ordinary completion are not
    // paid on this path.
    EXPECT_EQ(coins->count, pay);
    EXPECT_EQ(dial.addedCurrency, pay);
    EXPECT_EQ(flying(*dial.object().find("Coins")), size_t(pay));
    EXPECT_EQ(effects(), 1u);
    seconds(1);
    settle(manager);
    step(10);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "two");
    // Still 3, as the index was raised when the dial opened and must not rise again on leaving.
    EXPECT_EQ(manager.levelIndex, 3);
    // Passes both when there is no screen and when there is one of another kind.
    EXPECT_FALSE(manager.ui && manager.ui->object().getComponent<BlendShapeCompleteUI>());
    EXPECT_FALSE(log.contains("already under way", LogLevel::Warning));
}

// The closed ad starts a three-second wait, and no thanks is clicked 2 s into it. Both paths want
// to change the level and show the effect, yet only one load and one effect may result.
TEST_F(Dial, NoThanksAfterAClosedAdLeadsOnOnceWithOneEffect) {
    GameManager& manager = game(2, "", "levels/with_bonus");
    RoundCurrencyMultiplier& dial = open(manager);
    int loads = manager.levelsLoaded;
    ads->rewardAd = nullptr;  // no video: closed at once, three seconds before the dial goes on
    dial.handleClaimMultiplierClick();
    EXPECT_TRUE(dial.inputEnabled);
    seconds(2);
    dial.noThanksButton->click();
    dial.noThanksButton->click();
    step();
    EXPECT_EQ(effects(), 1u);  // the one the closed ad's wait brought
    seconds(0.5f);
    EXPECT_EQ(manager.levelsLoaded, loads);
    settle(manager);
    // 200 frames run well past the end of the three-second wait, so a leftover timer would show up
    // as a second load.
    step(200);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_EQ(coins->count, 0);
    EXPECT_FALSE(log.contains("already under way", LogLevel::Warning));
}

// The dial goes away together with its level while the ad is still open, so the amount is read
// first and only the bank is checked afterwards.
TEST_F(Dial, AGrantAfterTheLevelIsGoneStillPays) {
    GameManager& manager = game(2, "", "levels/with_bonus");
    RoundCurrencyMultiplier& dial = open(manager);
    seconds(1);
    int pay = int(RoundCurrencyMultiplier::getMultiplierForIndex(dial.lastIndex) * 75);
    dial.claimButton->click();
    destroy(manager.level->object());
    seconds(3);
    EXPECT_EQ(coins->count, pay);
}

// With this switch the dial is removed as soon as it is shown, and a completion step with a delay
// of half a second is added to the level object instead. The pointer to the dial must not be used
// after the two frames, so the object is searched for again.
TEST_F(Dial, WithTheNoMultiplierSwitchTheLevelEndsThroughTheOrdinaryCompletion) {
    GameManager& manager = game(2, "noMultiplierOnBonusLevels: true", "levels/with_bonus");
    Ref<Level> level = manager.level;
    Object* dial = level->object().find("Dial");
    dial->setActive(true);
    step(2);
    EXPECT_FALSE(level->object().find("Dial"));
    auto* completion = level->object().getComponent<LevelCompletionCutScene>();
    ASSERT_TRUE(completion);
    EXPECT_FLOAT_EQ(completion->delayBeforeCompletion, 0.5f);
    EXPECT_EQ(manager.levelIndex, 2);  // the complete screen moves it on, not the dial
    EXPECT_EQ(Preferences::getInt("bonusLvlComplCount"), 0);
}

TEST_F(Dial, WithoutRotationPointsItSaysSoAndStillLeadsOn) {
    // Replaces the level file written by the fixture, which has to happen before game() loads it.
    // The 16 is the length of the list text being replaced.
    content.write("levels/bonus.yaml",
                  std::string(kBonusLevel).replace(std::string(kBonusLevel).find("[10, 30, 60, 90]"), 16, "[]"));
    GameManager& manager = game(2, "", "levels/with_bonus");
    RoundCurrencyMultiplier& dial = open(manager);
    EXPECT_TRUE(log.contains("no rotation points", LogLevel::Error));
    EXPECT_FALSE(dial.arrowTween.alive());
    int loads = manager.levelsLoaded;
    // The dial has no swing in this state, yet its button has to work, or the player would be
    // stuck in the level.
    dial.noThanksButton->click();
    settle(manager);
    step(60);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
}

// The wheel rests for the first 14 frames and has turned visibly by frame 44. The angle is
// compared without its sign, so either direction of spin passes.
TEST_F(FlowTest, TheWheelSpinsOnceAndGoesOnOnce) {
    GameManager& manager = startGame();
    settle(manager);
    Object& screen = spawn(R"(
name: Wheel
components: [RectTransform, Canvas, {FortuneWheelUI: {wheelCircle: /Circle}}]
children: [{name: Circle, components: [RectTransform]}]
)");
    auto& wheel = *screen.getComponent<FortuneWheelUI>();
    int loads = manager.levelsLoaded;
    step(14);
    EXPECT_NEAR(wheel.wheelCircle->localEulerAngles().z, 0, 1e-3);
    step(30);
    EXPECT_GT(std::abs(wheel.wheelCircle->localEulerAngles().z), 1);
    step(120);
    EXPECT_FALSE(wheel.inputEnabled);
    // Input is already closed after 164 frames, so this extra call must not cause a second load.
    wheel.handleAdvanceLevelClick();
    settle(manager);
    step(30);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(manager.levelIndex, 2);

    Object& spinner =
        spawn("name: Spinner\ncomponents: [{WheelController: {rotateDirection: [0, 0, 1], rotateSpeed: 90}}]");
    step(30);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 0, 1e-3);
    // The wheel stands still until this is set. Then 30 frames at 90 degrees a second make 45
    // degrees, and the tolerance of 0.5 is less than the 1.5 degrees of a single frame.
    spinner.getComponent<WheelController>()->isRotating = true;
    step(30);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 45, 0.5);
}

}  // namespace
}  // namespace zel::game
