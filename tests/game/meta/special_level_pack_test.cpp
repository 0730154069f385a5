/*
 * Builds special level packs from small YAML catalogues and checks how a pack manager registers,
 * saves its store flags, starts levels and works with the regular level chain. The fixture writes
 * the catalogues, pack() spawns a manager that reads one of them, and model() fetches the
 * progression records that link levels to their packs. Flags live both in the manager and in
 * Preferences, so several tests look at both sides. Content has to be reachable before a pack or a
 * record is loaded, which is why tests call useContent() or startGame() first.
 */
#include "game/meta/packs/special_level_pack_manager.hpp"

#include "game/flow/manager/flow_fixture.hpp"
#include "game/meta/progression/unlock_progression.hpp"

namespace zel::game {
namespace {

class LevelPacks : public FlowTest {
protected:
    LevelPacks() {
        for (const char* id : {"a", "b"})
            content.write(std::string("rewards/") + id + ".yaml",
                          std::string("asset: SpecialAdProgressionItemModel\nid: ") + id + "\n");
        // Both entries carry model a and neither carries b. The tests rely on this for the case
        // where two definitions share a model and the case where a model has no definition.
        content.write("packs/cats.yaml", R"(
name: Cats catalogue
components: [LevelDefinitionList]
children:
  - {name: P1, components: [{SpecialLevelDefinition: {levelTemplatePath: levels/two, model: rewards/a}}]}
  - {name: P2, components: [{SpecialLevelDefinition: {levelTemplatePath: levels/three, model: rewards/a}}]}
)");
        // Written without an entry kind, so that the pack built on it meets a child that is not a
        // SpecialLevelDefinition.
        writeCatalogue("packs/plain", {"levels/two"});
    }
    void useContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }
    // The fields text is pasted straight after the catalogue path inside a YAML flow map, so a
    // non-empty value has to begin with a comma, as in ", allowShowingInStore: false". The step
    // lets the manager initialise before a test reads it.
    SpecialLevelPackManager& pack(const std::string& fields = "", const std::string& catalogue = "packs/cats") {
        Object& o = spawn(
            "name: Pack\ncomponents:\n  - SpecialLevelPackManager: {name: Cats, storeSelection: Cat, "
            "levelDefinitionList: " +
            catalogue + fields + "}\n");
        step();
        return *o.getComponent<SpecialLevelPackManager>();
    }
    // Repeated loads must give the same object: tests mark a record through one call and read the
    // mark through the next.
    SpecialAdProgressionItemModel& model(const char* id) {
        return *world.resources().load<SpecialAdProgressionItemModel>(std::string("rewards/") + id);
    }
};

TEST_F(LevelPacks, AManagerRegistersCopiesItsCatalogueAndLinksItsModels) {
    useContent();
    SpecialLevelPackManager& cats = pack();
    ASSERT_EQ(SpecialLevelPackManager::allManagers.size(), 1u);
    EXPECT_EQ(SpecialLevelPackManager::getLevelPackManager(LevelPackSelection::Cat), &cats);
    EXPECT_EQ(SpecialLevelPackManager::getLevelPackManager(LevelPackSelection::Dog), nullptr);
    ASSERT_TRUE(cats.levelDefinitionList);
    EXPECT_EQ(cats.levelDefinitionList->transform().parent(), &cats.transform());
    ASSERT_EQ(cats.definitions.size(), 2u);
    // levelIndex counts from 1 while the vector counts from 0, so the second entry holds 2.
    EXPECT_EQ(cats.definitions[1]->levelIndex, 2);
    EXPECT_EQ(model("a").manager.get(), &cats);
    // Each key is the manager's name followed by a fixed suffix, here "Cats" plus
    // "ExclamationMark". Renaming a pack would therefore detach it from a player's saved values.
    EXPECT_EQ(cats.exclamationMarkNotificationPrefKey, "CatsExclamationMark");
    EXPECT_EQ(cats.allowShowingInStorePrefKey, "CatsAllowShowingInStore");
    EXPECT_EQ(cats.everShowedExclamationMarkNotificationPrefKey, "CatsEverShowedExclamationMark");
    EXPECT_TRUE(log.contains("SpecialLevelPackManager: Level definitions: 2"));
    EXPECT_TRUE(log.contains("SpecialLevelPackManager: Definitions: 2"));
    // The index counts from 0: with two definitions, 1 is the last that exists and 2 is already
    // past the end.
    EXPECT_TRUE(cats.doesRewardExist(1));
    EXPECT_FALSE(cats.doesRewardExist(2));
}

TEST_F(LevelPacks, AnEntryOfAnotherKindStopsInitialisation) {
    useContent();
    SpecialLevelPackManager& broken = pack("", "packs/plain");
    // One bad entry gives one error, leaves the definitions empty and ends the work before the
    // summary line is logged.
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("is not a SpecialLevelDefinition", LogLevel::Error));
    EXPECT_TRUE(broken.definitions.empty());
    EXPECT_FALSE(log.contains("SpecialLevelPackManager: Definitions:"));
}

TEST_F(LevelPacks, BadgeAndStoreFlagsSaveOnlyWhenTheyChange) {
    useContent();
    SpecialLevelPackManager& cats = pack(", allowShowingInStore: false");
    EXPECT_FALSE(cats.allowShowingInStore);  // a new player starts with the template's value
    EXPECT_TRUE(cats.markAllowShowingInStore());
    EXPECT_EQ(Preferences::getInt("CatsAllowShowingInStore"), 1);
    // With the key removed, a needless second save would bring it back, so its absence afterwards
    // proves that nothing was written.
    Preferences::deleteKey("CatsAllowShowingInStore");
    EXPECT_FALSE(cats.markAllowShowingInStore());
    EXPECT_FALSE(Preferences::hasKey("CatsAllowShowingInStore"));

    cats.addExclamationMark();
    EXPECT_EQ(Preferences::getInt("CatsExclamationMark"), 1);
    EXPECT_EQ(Preferences::getInt("CatsEverShowedExclamationMark"), 1);
    Preferences::deleteKey("CatsExclamationMark");
    cats.addExclamationMark();
    EXPECT_FALSE(Preferences::hasKey("CatsExclamationMark"));
    cats.clearExclamationMark();
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Preferences::getInt("CatsExclamationMark", -1), 0);
    Preferences::deleteKey("CatsExclamationMark");
    cats.clearExclamationMark();
    EXPECT_FALSE(Preferences::hasKey("CatsExclamationMark"));

    cats.handleAdvertiseLevel(&model("b"));  // badge already off: the model is marked all the same
    EXPECT_TRUE(model("b").wasShown());

    // Has the same pack name as the first manager and so reads the same preference keys.
    SpecialLevelPackManager& again = pack(", allowShowingInStore: false");
    EXPECT_TRUE(again.allowShowingInStore);  // the saved value wins over the template
    EXPECT_TRUE(again.everShowedExclamationMark);
    EXPECT_FALSE(again.exclamationMark);
}

TEST_F(LevelPacks, LoadLevelStartsTheLastDefinitionThatCarriesTheModel) {
    GameManager& manager = startGame();
    settle(manager);
    SpecialLevelPackManager& cats = pack();
    // Model a sits on both levels/two and levels/three, and the later entry wins. The regular
    // chain's own index stays at 1, because a pack level does not advance it.
    cats.loadLevel(&model("a"));
    settle(manager);
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_EQ(manager.level->levelIndex, 2);  // its place in the pack's catalogue
    EXPECT_EQ(manager.levelIndex, 1);

    // No definition carries b, so the call logs an error and leaves the current level running.
    cats.loadLevel(&model("b"));
    step(3);
    EXPECT_TRUE(log.contains("Critical error: level definition not found for model b", LogLevel::Error));
    EXPECT_EQ(loadedName(manager), "three");
}

TEST_F(LevelPacks, APlayedPackLevelThatAsksIsSkippedInTheRegularChain) {
    content.write("levels/with_pack.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: First, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {name: Vip, components: [{SpecialLevelDefinition: {levelTemplatePath: levels/two, model: rewards/a, skipIfPlayed: true}}]}
  - {name: Third, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
    // Entry 2 is the pack level, so the game begins right on the entry to be skipped.
    Preferences::setInt("LevelIndex", 2);
    useContent();
    // The mark has to be set before the game starts, since the first load already decides whether
    // to skip. That is also why useContent() comes before startGame() here.
    model("a").markAsUnlocked();
    GameManager& manager = startGame("", "levels/with_pack");
    settle(manager);
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_EQ(manager.levelIndex, 3);
    // A skipped level still reports a start and a completion before the next one starts.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"started 2", "completed 2", "started 3"}));
}

TEST_F(LevelPacks, ShowLevelPackInStoreLetsAHiddenPackInWithABadge) {
    useContent();
    SpecialLevelPackManager& cats = pack(", allowShowingInStore: false");
    // Each call finishes a fresh level object, so the second run repeats the whole event with the
    // pack already allowed in the store.
    auto finish = [this](const char* badge) {
        Object& o = spawn(std::string("name: L\ncomponents: [BlendShapeLevel, {ShowLevelPackInStore: {storeSelection: "
                                      "Cat, showExclamationMark: ") +
                          badge + "}}]");
        step();
        o.getComponent<BlendShapeLevel>()->finishLevelWithSuccess();
        step(2);
    };
    finish("true");
    EXPECT_TRUE(cats.allowShowingInStore);
    EXPECT_TRUE(cats.exclamationMark);
    cats.clearExclamationMark();
    finish("true");
    EXPECT_FALSE(cats.exclamationMark);  // already in the store: no badge from it
}

TEST_F(LevelPacks, ADueProgressionWithoutItsScreenStillLetsThePlayerOn) {
    content.write("levels/marked.yaml", R"(
name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: First, components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - name: Second
    components: [{LevelDefinition: {levelTemplatePath: levels/two}}, {SpecialAdProgressionItemLevel: {progressionItem: rewards/a}}]
  - {name: Third, components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
    GameManager& manager = startGame("", "levels/marked");
    settle(manager);
    ASSERT_EQ(SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression(), &model("a"));
    // Spawned inactive, as it serves just for calling the interception directly.
    Object& controller = spawn("name: Controller\nactive: false\ncomponents: [BlendShapeLevel]");
    auto& blendShapeLevel = *controller.getComponent<BlendShapeLevel>();
    EXPECT_FALSE(blendShapeLevel.tryInterceptSpecialAdLevelAdvancement());  // not shown, and no screen made

    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_TRUE(log.contains("No unlock-progression screen could be made", LogLevel::Warning));
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_EQ(manager.levelIndex, 2);

    model("a").markAsShown();  // once shown, the interception moves on to the next level itself
    // The chain's index goes from 2 to 3 while the running level claims to be 1, so the
    // interception has a next level, number 3, to load.
    manager.incrementLevelIndex();
    manager.level->levelIndex = 1;  // as if the marked level had been replayed
    EXPECT_TRUE(blendShapeLevel.tryInterceptSpecialAdLevelAdvancement());
    settle(manager);
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_FALSE(blendShapeLevel.tryInterceptSpecialAdLevelAdvancement());  // no window holds level 3
}

}  // namespace
}  // namespace zel::game
