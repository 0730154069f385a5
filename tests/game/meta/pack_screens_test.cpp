/*
 * Plays small YAML catalogues through the main scene and checks what the player meets between
 * levels: the progress screen with its boost, the gate before a special level, and the item row
 * after a level. The fixture constructors write the content, then game() or panelAfter() saves a
 * level index and starts the game from it; the tests step frames and read the result. Only the
 * percentage test skips that start and uses a bare manager. Level indices count catalogue entries
 * from 1, so index 3 is the third child.
 */
#include "game/meta/progression/progression_screens.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "game/common/search/transform_extensions.hpp"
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
        // The marker sits on the sixth entry, so the window spans six steps: index 2 counts as 2
        // of 6, index 3 as 3 of 6 and index 6 as full. Neighbouring entries use different
        // templates, so loadedName() tells which one was loaded.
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
        // The pack's level carries the same model as the marker in the main catalogue, so both
        // refer to one item.
        content.write(
            "packs/cats.yaml",
            "name: Cats\ncomponents: [LevelDefinitionList]\nchildren:\n"
            "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/three, model: rewards/cats}}]}\n");
        // Boost and No start active, so a test that finds them hidden knows the screen hid them.
        // The slash paths must match the child names below.
        content.write("screens/progression.yaml", R"(
name: Progression
components:
  - SpecialLevelAdProgressionUI: {boostPercentageButton: /Boost:Button, boostPercentage40Button: /Boost40:Button, noThanksButton: /No:Button}
children:
  - {name: Boost, components: [Button]}
  - {name: Boost40, active: false, components: [Button]}
  - {name: No, components: [Button]}
)");
        // All three buttons start active. Which of them stay visible is the gate's doing: claim
        // and no-thanks while it is locked, play once it is open.
        content.write("screens/intro.yaml", R"(
name: Intro
components:
  - SpecialLevelIntroUI: {playButton: /Play:Button, claimButton: /Claim:Button, noThanksButton: /No:Button}
children:
  - {name: Play, components: [Button]}
  - {name: Claim, components: [Button]}
  - {name: No, components: [Button]}
)");
        // Content starts inactive, so finding it active later shows that play has begun.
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
    // Starts the scene with both screens wired in and returns once it has settled. The index
    // travels through the saved preference, so it must be written before startGame(). The members
    // ads and flags are filled only here and stay null in a test that does not call this.
    GameManager& game(const std::string& catalogue, int levelIndex) {
        Preferences::setInt("LevelIndex", levelIndex);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame(
            "      specialLevelAdProgressionUI: screens/progression\n      specialLevelIntroUI: screens/intro\n",
            catalogue);
        // The ad manager comes up after the scene, and its preload is not finished on return.
        // Tests that need a granted ad step seven seconds first.
        ads = spawn("name: Ads\ncomponents: [{FeatureFlags: {vipForRv: true}}, TavrolinAdManager]")
                  .getComponent<TavrolinAdManager>();
        flags = ads->object().getComponent<FeatureFlags>();
        settle(manager);
        return manager;
    }
    // Loading the path again gives the same object, so what a screen writes to the model can be
    // read here, and addresses can be compared. The result is dereferenced unchecked, so the
    // content folder must be in place first.
    SpecialAdProgressionItemModel& cats() {
        return *world.resources().load<SpecialAdProgressionItemModel>("rewards/cats");
    }
    // Gives the screen now in the manager's UI slot, or null if there is none or it is of another
    // kind. Ask again once a screen may have been replaced, because an earlier pointer does not
    // follow.
    SpecialLevelAdProgressionUI* progression(GameManager& manager) {
        return manager.ui ? manager.ui->object().getComponent<SpecialLevelAdProgressionUI>() : nullptr;
    }
    // Reads the button's own active flag only, while the image check in ItemPanel also needs
    // active parents. A missing button counts as hidden.
    static bool shown(const Ref<Button>& button) { return button && button->object().activeSelf(); }
    // Sixty steps make one second. The added half rounds to the nearest step, so 2.1 gives 126
    // even if the float product falls just short of it.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    TavrolinAdManager* ads = nullptr;
    FeatureFlags* flags = nullptr;
};

TEST_F(PackScreens, ThePercentageCountsWholeSteps) {
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    // wholePercentage() is given only the model and takes the level index from
    // GameManager::Instance. An inactive manager with its index set by hand is therefore enough.
    auto& gm = *spawn("name: GM\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
    GameManager::Instance = &gm;
    struct Case {
        int u, s, levelIndex, skipped, expected;
    };
    // The expected values fit (levelIndex - (u - s) - 1 + skipped) / s, with negatives cut to 0
    // and fractions rounded up. For u 10 and s 3, index 10 gives 2 of 3, so 67, index 11 gives 3
    // of 3, and index 3 lies before the window. The last case has one step made and two skipped
    // out of five, so 60.
    for (Case c : {Case{5, 5, 4, 0, 60}, Case{10, 10, 4, 0, 30}, Case{10, 3, 10, 0, 67}, Case{10, 3, 11, 0, 100},
                   Case{10, 3, 3, 0, 0}, Case{10, 5, 7, 2, 60}}) {
        // Every pass rewrites the same shared model, so all three fields are set each time; a skip
        // count left over would raise the next result.
        SpecialAdProgressionItemModel& m = cats();
        m.levelIndexAtWhichItsUnlocked = c.u;
        m.numberOfStepsToUnlock = c.s;
        m.numberOfSkippedSteps = c.skipped;
        gm.levelIndex = c.levelIndex;
        EXPECT_EQ(SpecialLevelAdProgressionUI::wholePercentage(m), c.expected)
            << c.u << "/" << c.s << " @" << c.levelIndex;
    }
}

// The advance goes from index 2 to 3, and the bar moves from 2 of 6, 33.3 rounded up to 34, to 3
// of 6. Neither button is offered this early, so the timer has to lead on without a click. The
// item is not marked as shown because the bar is not full.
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

// The advance leads from index 4 to 5. The boost is offered at once, but no-thanks appears only
// after about two seconds.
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
    // Two clicks and a direct handler call in one frame must cause a single load. The count is
    // taken before them, and the 30 extra steps give a second load time to show up.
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
    // The button locks on the click, so it cannot be pressed again while the ad runs.
    EXPECT_FALSE(screen->boostPercentageButton->interactable());
    seconds(3.5f);  // the rewarded card grants and closes
    // The grant opens a new screen, so it is looked up again and the old pointer serves only for
    // the comparison. Index 5 stands at 5 of 6, and two skipped steps take it past the end, hence
    // the full bar.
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
    // The screen goes away while its ad is still running. The reward must reach the shared model
    // without it, which takes the count from 2 to 4.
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
    // The mark is set by hand first, so finding it gone later shows that advertising the pack
    // removed it.
    pack.addExclamationMark();
    manager.handleAdvanceLevel(true, true, true, true);
    step(2);
    SpecialLevelAdProgressionUI* screen = progression(manager);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shown(screen->boostPercentageButton));
    // The two steps above and these 114 make 116, just short of the 120 in two seconds; the next
    // twelve pass it. The item must become shown between those points, not when the screen opens.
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

// Starting on a marked entry opens the screen without any advance. With no pack present wasShown()
// stays false, so it cannot be what keeps the screen from opening again when the same index loads;
// the run itself has to remember it.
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
    // The transition comes after the preload, so the gate starts with an ad ready. The gate is
    // looked up only once this has settled, so the pointer belongs to the level now in play.
    manager.transitionToNextLevel(false, false);
    settle(manager);
    step(3);
    auto* gate = manager.level->object().getComponent<SpecialLevel>();
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->model.get(), &cats());
    ASSERT_TRUE(gate->ui);
    // This reference is good only until play is clicked: the gate then lets go of its intro, as
    // the last check shows.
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
    // The direct call follows the click in the same frame, before the level has changed. One skip
    // leads from 2 to 3, the last entry; a second would run past it.
    gate->handleNoThanksClicked();
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_EQ(loadedName(manager), "three");
}

TEST_F(PackScreens, WithTheSwitchOffTheGateIsOpenAndWithoutAnIntroTheGrantStartsPlay) {
    GameManager& manager = game("levels/gated", 2);
    // With the flag off the gate offers play although nothing has unlocked the model.
    flags->vipForRv = false;
    step(3);
    auto* gate = manager.level->object().getComponent<SpecialLevel>();
    ASSERT_TRUE(gate && gate->ui);
    EXPECT_TRUE(shown(gate->ui->playButton));
    EXPECT_FALSE(shown(gate->ui->claimButton));

    // Drops what the first half saved, so that the next level starts locked once the flag is on
    // again.
    Preferences::deleteAll();
    flags->vipForRv = true;
    seconds(7);
    // Without an intro there is no button to press, so the level asks for the ad itself. It is
    // spawned outside the catalogue, so its model has to be set by hand before the first step.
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

/// The level-complete screen's item row over a catalogue with two items: a ball with pictures over
/// entries 1 to 3 and a toy with a template over entries 4 and 5.
class ItemPanel : public FlowTest {
protected:
    // The markers sit on entries 4 and 6, and a window ends just before its marker, which gives
    // the ball three steps and the toy two. One item has pictures and the other a template,
    // covering both ways to show a reward.
    ItemPanel() {
        for (const char* name : {"ball0", "ball1"})
            content.write(std::string("ui/") + name + ".svg",
                          "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        content.write(
            "rewards/ball.yaml",
            "asset: UnlockableItemModel\nitemId: ball\nitemDisplayName: Ball\nsprites: [ui/ball0, ui/ball1]\n");
        content.write("parts/toy.yaml", "name: Toy\n");
        content.write("rewards/toy.yaml",
                      "asset: UnlockableItemModel\nitemId: toy\nitemDisplayName: Toy\nitemTemplate: parts/toy\n");
        content.write("levels/items.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: A, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: B, components: [{LevelDefinition: {levelTemplatePath: levels/two}}]}
  - {name: C, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
  - {name: D, components: [{LevelDefinition: {levelTemplatePath: levels/one}}, {UnlockableItemLevel: {unlockableItem: rewards/ball}}]}
  - {name: E, components: [{LevelDefinition: {levelTemplatePath: levels/two}}]}
  - {name: F, components: [{LevelDefinition: {levelTemplatePath: levels/three}}, {UnlockableItemLevel: {unlockableItem: rewards/toy}}]}
)");
        // Only Orange starts active, so a green or chest image found active was switched on by the
        // panel code.
        content.write("parts/circle.yaml", R"(
name: Circle
components: [{ProgressionCircle: {orangeImage: "/Orange:Image", greenImage: "/Green:Image", chestImage: "/Chest:Image"}}]
children:
  - {name: Orange, components: [Image]}
  - {name: Green, active: false, components: [Image]}
  - {name: Chest, active: false, components: [Image]}
)");
    }
    /// The row as the complete screen holds it, after the level of that index was played.
    UnlockableItemPanel& panelAfter(int levelIndex) {
        Preferences::setInt("LevelIndex", levelIndex);
        GameManager& manager = startGame("", "levels/items");
        settle(manager);
        UnlockableItemPanel& panel = *spawn(R"(
name: Item
components:
  - UnlockableItemPanel:
      progressionPanel: "/Progression:ProgressionPanel"
      unlockedItemPanel: "/Backing:Image"
      rewardImage: "/Fill:Image"
      rewardImageOutline: "/Outline:Image"
      radialImage: "/Glow:Image"
      rewardScene: /Scene
children:
  - {name: Glow, components: [Image]}
  - {name: Backing, components: [Image]}
  - {name: Outline, components: [Image]}
  - {name: Fill, components: [Image]}
  - {name: Scene}
  - name: Progression
    components:
      - ProgressionPanel: {progressionCircleTemplate: "parts/circle:ProgressionCircle", circleContainer: /Progression/Circles, unlockedText: "/Progression/Caption:Text"}
    children:
      - {name: Circles}
      - {name: Caption, active: false, components: [Text]}
)")
                                          .getComponent<UnlockableItemPanel>();
        // Lets the panel start and choose its item; the game has already settled on the saved
        // index by then.
        step();
        return panel;
    }
    // The tests rely on the order of this list: the steps from first to last, then the chest.
    static std::vector<ProgressionCircle*> circles(UnlockableItemPanel& panel) {
        return TransformExtensions::findAll<ProgressionCircle>(panel.progressionPanel->transform(), 5, false);
    }
    static bool shown(const Ref<Image>& image) { return image && image->object().activeInHierarchy(); }
};

// At index 2 of a three-step window the first step is old and the second has just been made. The
// picture therefore fills from 1/3 to 2/3 while the second green circle grows from scale 0 to 1.
TEST_F(ItemPanel, MidWindowTheStepsMadeAreGreenAndThePictureFillsToTheNextStep) {
    UnlockableItemPanel& panel = panelAfter(2);
    ASSERT_TRUE(panel.unlockable);
    EXPECT_EQ(panel.unlockable->itemId, "ball");
    auto row = circles(panel);
    ASSERT_EQ(row.size(), 4u);  // three steps and the chest
    EXPECT_TRUE(row[0]->isGreen());
    EXPECT_FALSE(row[0]->orangeImage->object().activeSelf());
    EXPECT_TRUE(row[1]->isGreen());  // the step just made grows over its orange circle
    EXPECT_TRUE(row[1]->orangeImage->object().activeSelf());
    EXPECT_FLOAT_EQ(row[1]->greenImage->transform().localScale().x, 0);
    EXPECT_FALSE(row[2]->isGreen());
    EXPECT_TRUE(row[3]->chestImage->object().activeSelf());
    EXPECT_FALSE(row[3]->orangeImage->object().activeSelf());
    EXPECT_FALSE(panel.progressionPanel->unlockedText->object().activeSelf());
    ASSERT_TRUE(shown(panel.rewardImage));
    EXPECT_TRUE(shown(panel.rewardImageOutline) && shown(panel.radialImage) && shown(panel.unlockedItemPanel));
    EXPECT_EQ(panel.rewardImage->sprite.get(), panel.unlockable->sprites[1].get());
    EXPECT_NEAR(panel.rewardImage->getFillAmount(), 1.0f / 3, 1e-4);
    // 150 steps are 2.5 seconds, enough for both animations to finish.
    step(150);
    EXPECT_NEAR(panel.rewardImage->getFillAmount(), 2.0f / 3, 1e-3);
    EXPECT_NEAR(row[1]->greenImage->transform().localScale().x, 1, 1e-3);
}

// Index 5 is the second of the toy's two levels, so the row holds two green steps and the chest.
// The item counts as unlocked here, before entry 6 with its marker is played.
TEST_F(ItemPanel, OnTheWindowsLastLevelTheItemShowsAsUnlocked) {
    UnlockableItemPanel& panel = panelAfter(5);
    ASSERT_TRUE(panel.unlockable);
    EXPECT_EQ(panel.unlockable->itemId, "toy");
    auto row = circles(panel);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(row[0]->isGreen() && row[1]->isGreen());
    ASSERT_TRUE(panel.progressionPanel->unlockedText->object().activeSelf());
    EXPECT_EQ(panel.progressionPanel->unlockedText->text(), "Unlocked Toy");
    EXPECT_TRUE(panel.object().find("Toy"));
    EXPECT_TRUE(panel.rewardScene->activeSelf());
    EXPECT_TRUE(shown(panel.radialImage) && shown(panel.unlockedItemPanel));
    EXPECT_FALSE(shown(panel.rewardImage));  // the item's own template stands in for a picture
}

// Index 6 is the entry with the toy's marker, which lies outside the toy's own window, and no
// later marker opens another.
TEST_F(ItemPanel, OutsideEveryWindowTheRowStaysHidden) {
    UnlockableItemPanel& panel = panelAfter(6);
    EXPECT_FALSE(panel.unlockable);
    EXPECT_FALSE(panel.progressionPanel->object().activeSelf());
    EXPECT_FALSE(shown(panel.rewardImage) || shown(panel.unlockedItemPanel) || shown(panel.radialImage));
    EXPECT_FALSE(panel.rewardScene->activeSelf());
}

}  // namespace
}  // namespace zel::game
