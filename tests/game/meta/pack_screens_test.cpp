#include "game/meta/progression/progression_screens.hpp"

#include "engine/canvas/button.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/packs/vip_gate.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/local/local_services.hpp"

namespace zel::game {
namespace {

/// The main scene with the progression screen, the advert and the VIP intro, and the ad stand-in.
class PackScreens : public FlowTest {
protected:
    PackScreens() {
        content.write("rewards/cats.yaml", "asset: SpecialAdProgressionItemModel\nid: cats\n");
        content.write("levels/marked.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: A, components: [LevelDefinition]}
  - {name: B, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: C, components: [{LevelDefinition: {levelTemplatePath: levels/two}}]}
  - {name: D, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
  - {name: E, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - name: F
    components: [{LevelDefinition: {levelTemplatePath: levels/two}}, {SpecialAdProgressionItemLevel: {progressionItem: rewards/cats}}]
  - {name: G, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
        content.write(
            "packs/cats.yaml",
            "name: Cats\ncomponents: [LevelDefinitionList]\nchildren:\n"
            "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/three, model: rewards/cats}}]}\n");
        content.write("screens/progression.yaml", R"(
name: Progression
components:
  - SpecialLevelAdProgressionUI: {boostPercentageButton: /Boost:Button, boostPercentage40Button: /Boost40:Button, noThanksButton: /No:Button}
children:
  - {name: Boost, components: [Button]}
  - {name: Boost40, active: false, components: [Button]}
  - {name: No, components: [Button]}
)");
        content.write("screens/intro.yaml", R"(
name: Intro
components:
  - SpecialLevelIntroUI: {playButton: /Play:Button, claimButton: /Claim:Button, noThanksButton: /No:Button}
children:
  - {name: Play, components: [Button]}
  - {name: Claim, components: [Button]}
  - {name: No, components: [Button]}
)");
        content.write("levels/vip.yaml",
                      "name: vip\ncomponents: [ProbeLevel, {SpecialLevel: {playSceneObject: /Content}}]\n"
                      "children:\n  - {name: Content, active: false}\n");
        content.write("levels/gated.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: A, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: Gate, components: [{SpecialLevelDefinition: {levelTemplatePath: levels/vip, model: rewards/cats}}]}
  - {name: C, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
    }
    GameManager& game(const std::string& catalogue, int levelIndex) {
        Preferences::setInt("LevelIndex", levelIndex);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame(
            "      specialLevelAdProgressionUI: screens/progression\n      specialLevelIntroUI: screens/intro\n",
            catalogue);
        ads = spawn("name: Ads\ncomponents: [{FeatureFlags: {vipForRv: true}}, TavrolinAdManager]")
                  .getComponent<TavrolinAdManager>();
        flags = ads->object().getComponent<FeatureFlags>();
        settle(manager);
        return manager;
    }
    SpecialAdProgressionItemModel& cats() {
        return *world.resources().load<SpecialAdProgressionItemModel>("rewards/cats");
    }
    SpecialLevelAdProgressionUI* progression(GameManager& manager) {
        return manager.ui ? manager.ui->object().getComponent<SpecialLevelAdProgressionUI>() : nullptr;
    }
    static bool shown(const Ref<Button>& button) { return button && button->object().activeSelf(); }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    TavrolinAdManager* ads = nullptr;
    FeatureFlags* flags = nullptr;
};

TEST_F(PackScreens, ThePercentageCountsWholeSteps) {
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    auto& gm = *spawn("name: GM\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
    GameManager::Instance = &gm;
    struct Case {
        int u, s, levelIndex, skipped, expected;
    };
    for (Case c : {Case{5, 5, 4, 0, 60}, Case{10, 10, 4, 0, 30}, Case{10, 3, 10, 0, 67}, Case{10, 3, 11, 0, 100},
                   Case{10, 3, 3, 0, 0}, Case{10, 5, 7, 2, 60}}) {
        SpecialAdProgressionItemModel& m = cats();
        m.levelIndexAtWhichItsUnlocked = c.u;
        m.numberOfStepsToUnlock = c.s;
        m.numberOfSkippedSteps = c.skipped;
        gm.levelIndex = c.levelIndex;
        EXPECT_EQ(SpecialLevelAdProgressionUI::wholePercentage(m), c.expected)
            << c.u << "/" << c.s << " @" << c.levelIndex;
    }
}

TEST_F(PackScreens, EarlyInTheChainTheScreenMovesOnByItselfAfterTwoSeconds) {
    GameManager& manager = game("levels/marked", 2);
    manager.handleAdvanceLevel(true, true, true, false);
    step(2);
    SpecialLevelAdProgressionUI* screen = progression(manager);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->showAdOnStart);  // the advance's ad choice
    EXPECT_FALSE(shown(screen->boostPercentageButton));
    EXPECT_FALSE(shown(screen->noThanksButton));
    EXPECT_EQ(screen->percentage, 34);  // the first window starts one step full: 2 of 6
    seconds(2.1f);
    EXPECT_EQ(screen->percentage, 50);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_FALSE(cats().wasShown());
}

TEST_F(PackScreens, FromIndexFiveTheBoostShowsAndNoThanksLeadsOnOnce) {
    GameManager& manager = game("levels/marked", 4);
    manager.handleAdvanceLevel(true, true, true, true);
    step(2);
    SpecialLevelAdProgressionUI* screen = progression(manager);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shown(screen->boostPercentageButton));
    EXPECT_FALSE(shown(screen->noThanksButton));
    seconds(2.1f);
    ASSERT_TRUE(shown(screen->noThanksButton));
    int loads = manager.levelsLoaded;
    screen->noThanksButton->click();
    screen->noThanksButton->click();
    screen->handleNoThanksButtonClick();
    settle(manager);
    step(30);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(manager.levelIndex, 5);
}

TEST_F(PackScreens, AGrantedBoostReplacesTheScreenAndAGrantAfterItsScreenStillCounts) {
    GameManager& manager = game("levels/marked", 4);
    seconds(7);  // the ad stand-in is ready after its preload
    manager.handleAdvanceLevel(true, true, true, true);
    step(2);
    SpecialLevelAdProgressionUI* screen = progression(manager);
    ASSERT_TRUE(screen);
    seconds(1);
    screen->handleBoostPercentageButtonClick();
    EXPECT_FALSE(screen->boostPercentageButton->interactable());
    seconds(3.5f);  // the rewarded card grants and closes
    SpecialLevelAdProgressionUI* boosted = progression(manager);
    ASSERT_TRUE(boosted);
    EXPECT_NE(boosted, screen);
    EXPECT_EQ(cats().numberOfSkippedSteps, 2);
    EXPECT_TRUE(boosted->avoidShowingPercentageBoost);
    EXPECT_TRUE(boosted->showAdOnStart);
    seconds(3);  // at 100 % after the jump; the old screen's closed callback does nothing
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");  // entry 5
    EXPECT_EQ(manager.levelIndex, 5);

    // A grant whose screen is gone still adds its steps.
    manager.handleAdvanceLevel(true, true, true, true);
    step(2);
    screen = progression(manager);
    ASSERT_TRUE(screen);
    seconds(1);
    screen->handleBoostPercentageButtonClick();
    destroy(screen->object());
    seconds(3.5f);
    EXPECT_EQ(cats().numberOfSkippedSteps, 4);
}

TEST_F(PackScreens, AtAHundredPercentThePackIsAdvertisedAndTheChainGoesOn) {
    GameManager& manager = game("levels/marked", 5);
    auto& pack =
        *spawn("name: Cats\ncomponents: [{CatLevelPackManager: {name: Cats, levelDefinitionList: packs/cats}}]")
             .getComponent<CatLevelPackManager>();
    step();
    pack.addExclamationMark();
    manager.handleAdvanceLevel(true, true, true, true);
    step(2);
    SpecialLevelAdProgressionUI* screen = progression(manager);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shown(screen->boostPercentageButton));
    seconds(1.9f);
    EXPECT_FALSE(cats().wasShown());
    seconds(0.2f);
    EXPECT_EQ(screen->percentage, 100);
    EXPECT_TRUE(cats().wasShown());
    EXPECT_FALSE(pack.exclamationMark);
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 6);
    EXPECT_EQ(loadedName(manager), "two");
}

TEST_F(PackScreens, AMarkerOpensTheScreenOncePerRun) {
    content.write("levels/start_marked.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: A, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - name: B
    components: [{LevelDefinition: {levelTemplatePath: levels/two}}, {SpecialAdProgressionItemLevel: {progressionItem: rewards/cats, showOnStartIfWasNotShown: true}}]
)");
    GameManager& manager = game("levels/start_marked", 2);
    step(2);
    ASSERT_TRUE(progression(manager));  // at 100 %, with no pack to mark it shown
    seconds(2.2f);
    settle(manager);
    step(5);
    EXPECT_EQ(loadedName(manager), "two");  // the same index again, now playable
    EXPECT_FALSE(progression(manager));
    EXPECT_FALSE(cats().wasShown());
}

TEST_F(PackScreens, TheVipGateOffersPlayOrAClaimPaidWithAnAd) {
    GameManager& manager = game("levels/gated", 2);
    seconds(7);
    manager.transitionToNextLevel(false, false);
    settle(manager);
    step(3);
    auto* gate = manager.level->object().getComponent<SpecialLevel>();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->model.get(), &cats());
    ASSERT_TRUE(gate->ui);
    SpecialLevelIntroUI& intro = *gate->ui;
    EXPECT_TRUE(shown(intro.claimButton));
    EXPECT_FALSE(shown(intro.playButton));
    EXPECT_TRUE(shown(intro.noThanksButton));
    intro.claimButton->click();
    intro.claimButton->click();  // one ad at a time
    seconds(3.5f);
    EXPECT_TRUE(cats().wasUnlocked());
    EXPECT_TRUE(shown(intro.playButton));
    EXPECT_FALSE(shown(intro.noThanksButton));
    intro.playButton->click();
    step(30);
    EXPECT_TRUE(manager.level->object().transform().find("Content")->object().activeSelf());
    EXPECT_FALSE(gate->ui);
}

TEST_F(PackScreens, NoThanksAtTheGateSkipsOneLevelHoweverOftenItIsPressed) {
    GameManager& manager = game("levels/gated", 2);
    step(3);
    auto* gate = manager.level->object().getComponent<SpecialLevel>();
    ASSERT_TRUE(gate && gate->ui);
    gate->ui->noThanksButton->click();
    gate->handleNoThanksClicked();
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_EQ(loadedName(manager), "three");
}

TEST_F(PackScreens, WithTheSwitchOffTheGateIsOpenAndWithoutAnIntroTheGrantStartsPlay) {
    GameManager& manager = game("levels/gated", 2);
    flags->vipForRv = false;
    step(3);
    auto* gate = manager.level->object().getComponent<SpecialLevel>();
    ASSERT_TRUE(gate && gate->ui);
    EXPECT_TRUE(shown(gate->ui->playButton));
    EXPECT_FALSE(shown(gate->ui->claimButton));

    Preferences::deleteAll();
    flags->vipForRv = true;
    seconds(7);
    Object& plain = spawn(
        "name: vip2\ncomponents: [ProbeLevel, {SpecialLevel: {playSceneObject: /Content, showIntroUi: false}}]\n"
        "children:\n  - {name: Content, active: false}\n");
    plain.getComponent<SpecialLevel>()->model = &cats();  // as its definition gives it
    step(2);
    EXPECT_FALSE(plain.transform().find("Content")->object().activeSelf());  // locked: waiting for the ad
    seconds(4);
    EXPECT_TRUE(cats().wasUnlocked());
    EXPECT_TRUE(plain.transform().find("Content")->object().activeSelf());
}

}  // namespace
}  // namespace zel::game
