/*
 * Checks what a fight's level entry does to the level instance made from it: it passes on the
 * fighter pair and level index and installs hooks for restart, completion and destruction. One
 * test goes through a running game, from the saved level index to a restart. The others spawn an
 * entry and a bare level, call handleLevelInstanceCreated themselves, and then read the fields or
 * call the hooks by hand.
 */
#include "game/variants/fights/fight_level_definitions.hpp"

#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/variants/fights/fight_fixture.hpp"

namespace zel::game {
namespace {

// Adds level files and a level list to the fight content, so that entries have something to load.
class FightEntries : public FightTest {
protected:
    FightEntries() {
        // No animals are authored here, so the pair found on a loaded level must have come from
        // its entry.
        content.write("levels/duel.yaml", "name: Duel\ncomponents: [ProbeLevel, FightLevel]\n");
        // Wolves is the second entry, and a saved LevelIndex of 2 picks it.
        content.write("levels/fights.yaml", R"(
name: Fights
components: [LevelDefinitionList]
children:
  - {name: Plain, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: Wolves, components: [{FightLevelDefinition: {levelTemplatePath: levels/duel, animals: ElephantVsWolf}}]}
)");
        content.write("levels/dino.yaml", "name: Dino duel\ncomponents: [ProbeLevel, DinoFightLevel]\n");
        content.write("screens/store.yaml", "name: Store\ncomponents: [UIStore]\n");
    }
    /// A dinosaur entry and a bare instance of its level, as loading makes them.
    DinoFightLevelDefinition& dinoEntry(const std::string& fields) {
        // `fields` lands inside an open flow mapping, so it must be empty or begin with a comma,
        // as in ", goToStoreOnNoThanksClick: true".
        return *spawn(
                    "name: Entry\ncomponents: [{DinoFightLevelDefinition: {levelTemplatePath: levels/dino, "
                    "levelIndex: 3, animals: StegosaurusVsPteranodon" +
                    fields + "}}]")
                    .getComponent<DinoFightLevelDefinition>();
    }
    Level& dinoInstance() {
        return *spawn("name: Dino duel\ncomponents: [ProbeLevel, DinoFightLevel]\n").getComponent<Level>();
    }
};

// The saved index is written before the game starts, since that is what decides which entry loads.
// The restart must go through the entry again: a level reloaded from its template alone would have
// lost ElephantVsWolf.
TEST_F(FightEntries, AnEntryNamesItsMatchUpAndARestartReloadsTheSameFight) {
    Preferences::setInt("LevelIndex", 2);
    GameManager& manager = startGame("", "levels/fights");
    settle(manager);
    ASSERT_EQ(loadedName(manager), "Duel");
    EXPECT_EQ(manager.level->object().getComponent<FightLevel>()->animals, FightAnimalPair::ElephantVsWolf);
    EXPECT_EQ(manager.level->levelIndex, 2);
    ASSERT_TRUE(manager.level->willInterceptRestart);
    Ref<Level> first = manager.level;
    int loads = manager.levelsLoaded;
    manager.handleRestartGame(true, false);
    settle(manager);
    step(3);
    // The Ref turns false once its level is destroyed, which shows that the restart replaced the
    // instance instead of resetting it.
    EXPECT_FALSE(first);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "Duel");
    EXPECT_EQ(manager.levelIndex, 2);
    EXPECT_EQ(manager.level->object().getComponent<FightLevel>()->animals, FightAnimalPair::ElephantVsWolf);
}

// With both flags set, the entry logs an error, clears its own store flag and still adds the
// advert to the level. The pair and index are passed on as usual.
TEST_F(FightEntries, AdvertisingWinsOverTheStoreAndIsLogged) {
    useContent();
    DinoFightLevelDefinition& entry = dinoEntry(", advertiseAtCompletion: true, goToStoreOnNoThanksClick: true");
    Level& instance = dinoInstance();
    entry.handleLevelInstanceCreated(instance);
    EXPECT_TRUE(
        log.contains("advertiseAtCompletion and goToStoreOnNoThanksClick cannot both be true", LogLevel::Error));
    EXPECT_FALSE(entry.goToStoreOnNoThanksClick);
    EXPECT_EQ(instance.object().getComponent<DinoFightLevel>()->animals, FightDinoAnimalPair::StegosaurusVsPteranodon);
    auto* advert = instance.object().getComponent<AdvertiseSpecialLevelAdUIAtCompletion>();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->specialAd, SpecialLevelAd::Dinos);
    EXPECT_EQ(instance.levelIndex, 3);
    EXPECT_TRUE(instance.willInterceptRestart);
}

// The two hooks split the work: completion badges the pack and lets it show in the store, and
// destruction opens the store on that pack's page. The pack starts with allowShowingInStore false,
// so the later true comes from the hook.
TEST_F(FightEntries, GoingToTheStoreBadgesThePackAndOpensItsPage) {
    GameManager& manager = startGame("      storeUiTemplate: screens/store\n");
    settle(manager);
    auto& dinos = *spawn(
                       "name: D\ncomponents: [{DinosLevelPackManager: {name: Dinos, storeSelection: Dinos, "
                       "allowShowingInStore: false, currentLevelIndexPrefKey: c, claimedLevelIndexPrefKey: d}}]")
                       .getComponent<DinosLevelPackManager>();
    step();
    DinoFightLevelDefinition& entry = dinoEntry(", goToStoreOnNoThanksClick: true");
    Level& instance = dinoInstance();
    entry.handleLevelInstanceCreated(instance);
    EXPECT_EQ(instance.object().getComponent<AdvertiseSpecialLevelAdUIAtCompletion>(), nullptr);
    // Called by hand, in the order in which a finished level would meet them: completion first,
    // then destruction.
    instance.willInterceptComplete();
    EXPECT_TRUE(dinos.exclamationMark);
    EXPECT_TRUE(dinos.allowShowingInStore);
    instance.willInterceptDestroy();
    step(2);
    // The UI may be absent, so it is tested before its component is read; a null store then fails
    // the assertion below.
    UIStore* store = manager.ui ? manager.ui->object().getComponent<UIStore>() : nullptr;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->levelPackSelection, LevelPackSelection::Dinos);
}

// The customisation undoes two things the entry sets, the completion hook and the index 3. Both
// stay undone, so it must run after them; run earlier, it would be overwritten. The destroy hook,
// which it leaves alone, survives.
TEST_F(FightEntries, ThePackCustomisationRunsLastAndReplacesTheHooks) {
    useContent();
    DinoFightLevelDefinition& entry = dinoEntry(", goToStoreOnNoThanksClick: true");
    int customised = 0;
    entry.levelInstanceCustomizationFunc.set(entry, [&customised](Level& level) {
        ++customised;
        level.willInterceptComplete.reset();
        level.levelIndex = 0;
    });
    Level& instance = dinoInstance();
    entry.handleLevelInstanceCreated(instance);
    EXPECT_EQ(customised, 1);
    EXPECT_FALSE(instance.willInterceptComplete);
    EXPECT_TRUE(instance.willInterceptDestroy);
    EXPECT_EQ(instance.levelIndex, 0);
}

}  // namespace
}  // namespace zel::game
