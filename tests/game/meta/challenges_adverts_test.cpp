/*
 * Checks the crate and squid challenge series, and the adverts for special level packs, in a
 * running game. The fixtures write levels, definitions and screens as content, start the game, and
 * then drive it through the manager's level calls, waiting with settle until each change is done.
 * A series plays its levels in a row, counts them in Preferences and returns to the regular chain.
 * An advert stands between two levels, and the next one loads once the player has answered.
 */
#include "game/meta/packs/challenges.hpp"

#include "game/guide/points/guide_point.hpp"

#include "engine/canvas/button.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/variants/props/crate.hpp"

namespace zel::game {
namespace {

class Challenges : public FlowTest {
protected:
    Challenges() {
        // There are two arrangements for a series of six levels, so they have to take turns. Their
        // farthest crates stand at z 3 and z -4, which puts one on each side of the -1 limit used
        // to place the finish line.
        content.write("levels/crates.yaml", R"(
name: crates
components:
  - CrateChallengeLevel: {cratesForLevelIndexes: [/First, /Second], girl: /Girl, man: /Man}
children:
  - {name: Girl, active: false}
  - {name: Man, active: false}
  - name: First
    active: false
    children:
      - {name: Near, position: [0, 0, 1], components: [Crate]}
      - {name: Far, position: [0, 0, 3], components: [Crate]}
  - name: Second
    active: false
    children:
      - {name: Low, position: [0, 0, -4], components: [Crate]}
  - {name: Line, components: [CrossLineProgressProvider]}
)");
        content.write("levels/crate_entry.yaml",
                      "name: Crate entry\ncomponents: [{LevelDefinition: {levelTemplatePath: levels/crates}}]\n");
        content.write("levels/squids.yaml",
                      "name: Squids\ncomponents: [LevelDefinitionList]\nchildren:\n"
                      "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/one}}]}\n"
                      "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/two}}]}\n"
                      "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/three}}]}\n");
    }
    // Each call spawns another manager, which reads its state from what was saved. A second call
    // in the same test therefore shows what would survive a restart.
    ChallengesLevelPackManager& challenges() {
        Object& o = spawn(
            "name: Challenges\ncomponents: [{ChallengesLevelPackManager: {crateChallengeLevelDefinition: "
            "levels/crate_entry, squidLevelDefinitionList: levels/squids}}]");
        step();
        return *o.getComponent<ChallengesLevelPackManager>();
    }
    // The reference holds for the current level only, so it is fetched again after each advance.
    CrateChallengeLevel& crateLevel(GameManager& manager) {
        return *manager.level->object().getComponent<CrateChallengeLevel>();
    }
};

TEST_F(Challenges, TheCrateSeriesPlaysSixInARowWithItsOwnArrangementEachTime) {
    GameManager& manager = startGame();
    settle(manager);
    auto& c = challenges();
    EXPECT_FALSE(ChallengesLevelPackManager::isChallengeLevelLoaded());
    c.startCrateChallenge();
    settle(manager);
    EXPECT_TRUE(ChallengesLevelPackManager::isChallengeLevelLoaded());
    for (int played = 0; played < 6; ++played) {
        CrateChallengeLevel& level = crateLevel(manager);
        EXPECT_EQ(level.levelIndex, played + 1);
        EXPECT_EQ(level.specialLevelPackName, "Crate");
        // The arrangement follows the number of levels played, modulo two: levels 1, 3 and 5 use
        // First with the man, levels 2, 4 and 6 use Second with the girl.
        EXPECT_EQ(level.cratesContainer->name(), played % 2 == 0 ? "First" : "Second") << played;
        EXPECT_EQ(level.man->activeSelf(), played % 2 == 0);
        EXPECT_EQ(level.girl->activeSelf(), played % 2 == 1);
        EXPECT_NE(level.cratesContainer->transform().parent(), &level.transform());  // moved out of the level
        EXPECT_TRUE(level.cratesContainer->activeInHierarchy());
        ASSERT_FALSE(level.allCrates.empty());
        EXPECT_TRUE(level.allCrates[0]->object().activeInHierarchy());
        float lineZ = level.transform().find("Line")->position().z;
        // First gives 3 + 1.5 = 4.5. Second has its crate at -4, which is raised to -1 before the
        // 1.5 is added, giving 0.5.
        EXPECT_FLOAT_EQ(lineZ, played % 2 == 0 ? 4.5f : 0.5f);  // 1.5 beyond the farthest crate, from -1 at least
        // The container is no longer a child of the level, so destroying the level would not take
        // it along by itself. This reference turns false once the container is really gone.
        Ref<Object> arrangement = level.cratesContainer;
        manager.handleAdvanceLevel(true, true, true, false);
        settle(manager);
        EXPECT_FALSE(arrangement) << "the arrangement leaves with its level";
    }
    EXPECT_EQ(c.numberOfCompletedCrateLevels, 6);
    EXPECT_TRUE(c.isCrateChallengeFinished());
    EXPECT_EQ(Preferences::getInt("numberOfCompletedCrateLevels"), 6);
    EXPECT_FALSE(manager.level->isSpecialLevel);  // back to the regular chain
    // The six special levels have not moved the regular index on.
    EXPECT_EQ(manager.levelIndex, 1);
    EXPECT_TRUE(log.contains("crates: no crate materials", LogLevel::Error));  // uncoloured, and played all the same
}

TEST_F(Challenges, AReleasedFootMarksTheCrateBelowItOnce) {
    // This test runs without a game manager, so the world's resources are pointed at the content
    // folder by hand.
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    Object& level = spawn(R"(
name: Crate level
components: [{CrateChallengeLevel: {cratesForLevelIndexes: [/Field], man: /Man}}]
children:
  - name: Man
    children:
      - name: Foot
        components: [{IKGuidePoint: {effectorType: LeftFoot, controlPoint: /Man/Foot/Control}}]
        children: [{name: Control, position: [0, 1, 0]}]
  - name: Field
    active: false
    children:
      - {name: Box, layer: Obstacle, components: [Crate, {BoxCollider: {size: [1, 1, 1]}}]}
)");
    auto& crates = *level.getComponent<CrateChallengeLevel>();
    // The feet are picked by the effector type of the guide points in the level. There is one for
    // the left foot and none for the right, so the latter stays empty.
    ASSERT_TRUE(crates.leftFoot);
    EXPECT_FALSE(crates.rightFoot);
    // The touch must be seen as down for some frames first, because the crate is marked when the
    // foot is let go. The control point is at y 1, above the box, whose top is at 0.5.
    crates.leftFoot->isTouchDown = true;
    step(3);
    EXPECT_FALSE(crates.allCrates[0]->hasBeenSteppedOn);  // held: no ray
    crates.leftFoot->isTouchDown = false;
    step(3);
    EXPECT_TRUE(crates.allCrates[0]->hasBeenSteppedOn);
}

TEST_F(Challenges, TheSquidSeriesPlaysTwoBackToBackThenReturns) {
    GameManager& manager = startGame();
    settle(manager);
    auto& c = challenges();
    EXPECT_EQ(c.getNumberOfAvailableLevels(ChallengeType::Squid), 3);
    EXPECT_EQ(c.getNumberOfAvailableLevels(ChallengeType::Crate), 6);
    // A value outside the known types counts as having no levels.
    EXPECT_EQ(c.getNumberOfAvailableLevels(ChallengeType(7)), 0);
    manager.transitionToNextLevel(true, false, c.getSquidChallengeLevelDefinition());
    settle(manager);
    EXPECT_EQ(manager.level->specialLevelPackName, "Squid");
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_EQ(manager.level->levelIndex, 2);
    // The count goes up when a level is left, so it is 1 while the second level is being played.
    EXPECT_EQ(c.getNumberOfCompletedLevels(ChallengeType::Squid), 1);
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_FALSE(manager.level->isSpecialLevel);
    // Two of the three squid levels are done, so the series is back in the regular chain without
    // being finished.
    EXPECT_FALSE(c.isSquidChallengeFinished());
    c.handleClaimedSquidChallenge();
    c.handleAdvertisedSquidChallenge();
    c.handleClaimedCrateChallenge();
    // The new manager has not seen the three calls above, so its flags and its count of 2 can come
    // only from the saved state.
    auto& again = challenges();
    EXPECT_TRUE(again.squidChallengeUnlocked && again.wasSquidChallengeAdvertised && again.crateChallengeUnlocked);
    EXPECT_EQ(again.numberOfCompletedSquidLevels, 2);
}

class Adverts : public FlowTest {
protected:
    Adverts() {
        content.write("adverts/dinos.yaml",
                      "asset: DinosSpecialLevelAdDefinition\nspecialLevelAd: Dinos\npack: Dinos\n");
        content.write("adverts/story.yaml", "asset: StorySpecialLevelAdDefinition\nspecialLevelAd: CatCareCenter\n");
        // The screen lists the dinos definition alone, so an advert for another pack finds no
        // match and logs an error, which the later tests count.
        content.write("screens/advert.yaml", R"(
name: Advert
components:
  - SpecialLevelAdUI: {claimButton: /Claim:Button, playButton: /Play:Button, noThanksButton: /No:Button, specialLevelAd: Dinos, definitions: [adverts/dinos]}
children:
  - {name: Claim, components: [Button]}
  - {name: Play, active: false, components: [Button]}
  - {name: No, components: [Button]}
)");
    }
    GameManager& game() {
        content.write("levels/blend.yaml", "name: blend\ncomponents: [BlendShapeLevel]\n");
        writeCatalogue("levels/blends", {"levels/blend", "levels/blend", "levels/blend"});
        GameManager& manager = startGame("      specialLevelAdUI: screens/advert\n", "levels/blends");
        settle(manager);
        return manager;
    }
    // Gives null when no screen is up or when the current one is not an advert, so it also serves
    // to check that none is shown.
    SpecialLevelAdUI* advert(GameManager& manager) {
        return manager.ui ? manager.ui->object().getComponent<SpecialLevelAdUI>() : nullptr;
    }
};

TEST_F(Adverts, ALeftLevelAdvertisesAPackWithNoClaimedLevelAndNoThanksGoesOnOnce) {
    GameManager& manager = game();
    // The manager starts hidden from the store, so the checks below can tell that advertising the
    // pack is what makes it visible.
    auto& dinos = *spawn(
                       "name: D\ncomponents: [{DinosLevelPackManager: {name: Dinos, storeSelection: Dinos, "
                       "allowShowingInStore: false, currentLevelIndexPrefKey: c, claimedLevelIndexPrefKey: d}}]")
                       .getComponent<DinosLevelPackManager>();
    step();
    auto& marker = manager.level->object().addComponent<AdvertiseSpecialLevelAdUIAtCompletion>();
    marker.specialAd = SpecialLevelAd::Dinos;
    manager.level->willInterceptComplete();
    EXPECT_TRUE(dinos.exclamationMark);
    EXPECT_TRUE(dinos.allowShowingInStore);
    manager.handleAdvanceLevel(true, true, true, false);
    step(3);
    SpecialLevelAdUI* screen = advert(manager);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->definition.get(), screen->definitions[0].get());
    // The index has already moved to 2 while the advert is up, but level 2 itself loads after the
    // answer.
    EXPECT_EQ(manager.levelIndex, 2);
    // Taken while the advert is showing. The two no-thanks clicks and the claim after them may add
    // one load between them, and the 30 extra frames give a second load time to show itself.
    int loads = manager.levelsLoaded;
    screen->handleNoThanksClick();
    screen->handleNoThanksClick();
    screen->handleClaimClick();
    settle(manager);
    step(30);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(manager.level->levelIndex, 2);

    dinos.claimedLevelIndex = 1;  // with a claimed level, leaving just goes on
    // The earlier marker sat on the level that has been left, so the new level needs its own.
    manager.level->object().addComponent<AdvertiseSpecialLevelAdUIAtCompletion>().specialAd = SpecialLevelAd::Dinos;
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_FALSE(advert(manager));
    EXPECT_EQ(manager.level->levelIndex, 3);
}

TEST_F(Adverts, AMissingDefinitionIsLoggedAndAClaimWithoutAStoreGoesOn) {
    GameManager& manager = game();
    PackFlow::showPackAdvert(SpecialLevelAd::Monsters);
    step(3);
    EXPECT_TRUE(log.contains("Special ad definition not found!! Monsters", LogLevel::Error));
    // The advert still opens without its definition, so the player has a button to go on with.
    SpecialLevelAdUI* screen = advert(manager);
    ASSERT_TRUE(screen);
    screen->handleClaimClick();
    settle(manager);
    EXPECT_TRUE(log.contains("No store screen could be made"));
    EXPECT_EQ(manager.level->levelIndex, 1);
    // The missing definition is the one error; the message about the store is logged at a lower
    // level.
    EXPECT_EQ(errors(), 1);
}

TEST_F(Adverts, TheCareCentreAdvertChoosesItsSideAndBadgesTheFirstTime) {
    GameManager& manager = game();
    auto& care = *spawn(
                      "name: C\ncomponents: [{CareCenterLevelPackManager: {name: Care, storeSelection: CareCenter, "
                      "allowShowingInStore: false}}]")
                      .getComponent<CareCenterLevelPackManager>();
    step();
    // The dog side comes first, so the cat side has to set the static flag back to false and not
    // merely leave it alone.
    for (SpecialLevelAd side : {SpecialLevelAd::DogCareCenter, SpecialLevelAd::CatCareCenter}) {
        PackFlow::showPackAdvert(side);
        step(3);
        EXPECT_EQ(CareCenterStorePanel::autoselectDog, side == SpecialLevelAd::DogCareCenter);
    }
    EXPECT_TRUE(care.allowShowingInStore);
    EXPECT_TRUE(care.exclamationMark);
    (void)manager;
    EXPECT_EQ(errors(), 2);  // the test screen has no care-centre definitions
}

}  // namespace
}  // namespace zel::game
