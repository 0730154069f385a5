/*
 * Checks how special level packs record progress, hand out rewards, choose the level that follows
 * and fall back to the regular chain. The fixture writes small catalogues to a content folder and
 * spawns pack managers from YAML, then steps a frame so they load their definitions and saved
 * counters. Tests that play levels start a game and let it settle, then call the level's complete
 * and destroy hooks; the others only attach the content folder and work on the manager directly.
 * Progress is kept in Preferences under the keys given in the YAML and in the unlock records of a
 * shared reward model.
 */
#include "game/meta/packs/pack_kinds.hpp"

#include "game/flow/manager/flow_fixture.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"

#include <climits>

namespace zel::game {
namespace {

class PackKinds : public FlowTest {
protected:
    PackKinds() {
        content.write("rewards/yoga.yaml", "asset: SpecialAdProgressionItemModel\nid: yoga\nindexed: true\n");
        // The three levels share one indexed model, so their records differ only by index, as in
        // wasUnlocked(1).
        std::string yaml = "name: Pack catalogue\ncomponents: [LevelDefinitionList]\nchildren:\n";
        for (const char* level : {"one", "two", "three"})
            yaml += std::string("  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/") + level +
                    ", model: rewards/yoga}}]}\n";
        content.write("packs/three.yaml", yaml);
        // Seven entries of the same level without a model: the claiming test needs only the length
        // of the pack.
        yaml = "name: Seven\ncomponents: [LevelDefinitionList]\nchildren:\n";
        for (int i = 0; i < 7; ++i)
            yaml += "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/one}}]}\n";
        content.write("packs/seven.yaml", yaml);
        // One level without a model, for the cases where a pack has no unlock record to look at.
        content.write("packs/bare.yaml",
                      "name: Bare\ncomponents: [LevelDefinitionList]\nchildren:\n"
                      "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/two}}]}\n");
    }
    // For tests that don't start a game. It has to run before a pack is spawned, or the pack can't
    // find its definition list.
    void useContentOnly() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }
    template <class T>
    T& pack(const std::string& type, const std::string& fields) {
        Object& o = spawn("name: " + type + "\ncomponents:\n  - " + type + ": {name: P, storeSelection: Cat, " +
                          fields + "}\n");
        // The frame lets the manager load its keys and definitions. Every pack made here is called
        // P and selected as Cat in the store, which the lookups by selection below rely on.
        step();
        return *o.getComponent<T>();
    }
    // Extra fields are appended after the last one, so they must begin with a comma and a space,
    // as in ", goToStoreOnCompletion: true".
    UnarySpecialLevelPackManager& unary(const std::string& fields = "") {
        return pack<UnarySpecialLevelPackManager>(
            "UnarySpecialLevelPackManager",
            "levelDefinitionList: packs/three, lastCompletedIndexPrefKey: last" + fields);
    }
    // Here the comma is already in place, so the fields must start without one and must not be
    // empty.
    TernarySpecialLevelPackManager& ternary(const std::string& fields) {
        return pack<TernarySpecialLevelPackManager>(
            "TernarySpecialLevelPackManager",
            "currentLevelIndexPrefKey: cur, claimedLevelIndexPrefKey: claimed, " + fields);
    }
    SpecialAdProgressionItemModel& yoga() {
        // The packs' definitions refer to this same model, so marks made through it are seen by
        // the managers and the other way round.
        return *world.resources().load<SpecialAdProgressionItemModel>("rewards/yoga");
    }
    /// Starts pack level `i` and lets it load.
    void play(GameManager& manager, SpecialLevelPackManager& p, int i) {
        // Handing over a definition loads that pack level instead of the next one in the chain.
        // The index is zero-based and must lie inside the pack.
        manager.transitionToNextLevel(true, false, p.definitions[size_t(i)].get());
        settle(manager);
    }
};

TEST_F(PackKinds, AUnaryLevelIsMarkedAsItStartsCompletesAndIsLeft) {
    GameManager& manager = startGame();
    settle(manager);
    auto& cats = unary();
    play(manager, cats, 1);
    Level& level = *manager.level;
    EXPECT_TRUE(level.isSpecialLevel);
    EXPECT_EQ(level.specialLevelPackName, "P");
    EXPECT_EQ(level.specialLevelPackManager.get(), &cats);
    // Level numbers start at 1 while pack indexes start at 0, so pack index 1 is level 2 here and
    // is saved as 1 below.
    EXPECT_EQ(level.levelIndex, 2);
    EXPECT_TRUE(yoga().wasUnlocked());    // the plain key, at the start
    EXPECT_FALSE(yoga().wasUnlocked(1));  // its own index only once completed
    level.willInterceptComplete();
    EXPECT_TRUE(yoga().wasUnlocked(1));
    EXPECT_EQ(Preferences::getInt("last"), 1);
    EXPECT_TRUE(cats.isAtLeastOneLevelUnlocked());
    EXPECT_FALSE(cats.areAllUnlocked());

    manager.handleAdvanceLevel(true, true, true, false);  // leave: the regular chain goes on, index untouched
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_EQ(manager.levelIndex, 1);
    EXPECT_FALSE(manager.level->isSpecialLevel);
}

TEST_F(PackKinds, AUnaryLeaveWaitingForAllCompleteCyclesThroughThePack) {
    GameManager& manager = startGame();
    settle(manager);
    // Only one of the three levels gets completed in this test, so the condition for the store
    // isn't met and leaving leads to another pack level.
    auto& cats = unary(", goToStoreOnCompletionOnlyIfAllComplete: true");
    play(manager, cats, 2);
    // Completion must come before the leave, because it records index 2, from which the following
    // level is worked out.
    manager.level->willInterceptComplete();
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_EQ(manager.level->levelIndex, 1);  // (2 + 1) modulo 3
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_TRUE(manager.level->isSpecialLevel);
}

TEST_F(PackKinds, AUnaryStoreLeaveFallsBackToTheChainWithoutAStoreScreen) {
    GameManager& manager = startGame();
    settle(manager);
    auto& cats = unary(", goToStoreOnCompletion: true");
    play(manager, cats, 0);
    // This world has no store screen, so the attempt to go there logs a warning and the regular
    // chain takes over.
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_TRUE(log.contains("No store screen could be made", LogLevel::Warning));
    EXPECT_FALSE(manager.level->isSpecialLevel);
}

TEST_F(PackKinds, UnaryNextLevelIndexComesFromTheRecordsWhenNothingWasCompleted) {
    useContentOnly();
    auto& cats = unary();
    EXPECT_EQ(cats.getNextLevelIndex(), 0);  // nothing unlocked: -1 + 1
    // All three are marked, yet the index filled in from the records is 0, not 2, so the next
    // level is 0 + 1 = 1.
    for (int i = 0; i < 3; ++i) yoga().markAsUnlocked(i);
    // Reset to "nothing completed", since only then are the unlock records consulted.
    cats.lastCompletedIndex = -1;
    EXPECT_EQ(cats.getNextLevelIndex(), 1);
    EXPECT_EQ(cats.lastCompletedIndex, 0);
    EXPECT_FALSE(Preferences::hasKey("last"));  // filled in, not saved
    EXPECT_TRUE(cats.areAllUnlocked());
    cats.lastCompletedIndex = 2;
    EXPECT_EQ(cats.getNextLevelIndex(), 0);  // wraps after the last

    auto& bare = pack<UnarySpecialLevelPackManager>("UnarySpecialLevelPackManager", "levelDefinitionList: packs/bare");
    EXPECT_TRUE(bare.areAllUnlocked());  // no models: nothing to wait for
    EXPECT_FALSE(bare.isAtLeastOneLevelUnlocked());
}

TEST_F(PackKinds, ClaimingRaisesByThreeAndTakesTheLastFewWithTheSwitch) {
    useContentOnly();
    // The pack has seven levels. 3 + 3 = 6 leaves one, which the switch adds to make 7. 5 + 3 = 8
    // isn't cut back to the pack's length. INT_MAX - 2 can't take three more without overflowing,
    // so the claim changes nothing and the badge stays.
    struct Case {
        int claimed;
        bool remaining;
        int expected;
    };
    for (Case c : {Case{3, false, 6}, Case{3, true, 7}, Case{5, true, 8}, Case{INT_MAX - 2, false, INT_MAX - 2}}) {
        // The manager loads a saved counter over the value in the YAML, so the count claimed in
        // one row would otherwise replace the start value of the next.
        Preferences::deleteAll();
        auto& dinos = ternary("levelDefinitionList: packs/seven, claimedLevelIndex: " + std::to_string(c.claimed) +
                              ", unlockRemainingIfLessThan3Left: " + (c.remaining ? "true" : "false"));
        dinos.addExclamationMark();
        dinos.handleClaimReward();
        EXPECT_EQ(dinos.claimedLevelIndex, c.expected) << c.claimed;
        EXPECT_EQ(dinos.exclamationMark, c.expected == c.claimed) << "a claim clears the badge";
    }
}

TEST_F(PackKinds, TernaryCountersOnlyGrowAndSaveWhenTheyDo) {
    useContentOnly();
    auto& dinos = ternary("levelDefinitionList: packs/three, currentLevelIndex: 2, claimedLevelIndex: 3");
    // Neither call raises its counter, 2 over 2 and 1 over 3, so both values stay and no key is
    // written.
    dinos.setCurrentRewardIndex(2);
    dinos.setClaimedRewardIndex(1);
    EXPECT_FALSE(Preferences::hasKey("cur"));
    EXPECT_FALSE(Preferences::hasKey("claimed"));
    dinos.setCurrentRewardIndex(3);
    EXPECT_EQ(Preferences::getInt("cur"), 3);
    // Reward indexes are zero-based: with three levels, 2 is the last one that can be available.
    EXPECT_TRUE(dinos.isRewardAvailable(2));
    EXPECT_FALSE(dinos.isRewardAvailable(3));  // past the pack
    EXPECT_TRUE(dinos.isRewardClaimed(2));
    EXPECT_FALSE(dinos.isLastLevel());
    // Assigned directly because the setter only raises and would keep 3. Index 2 is the last level
    // of the three.
    dinos.currentLevelIndex = 2;
    EXPECT_TRUE(dinos.isLastLevel());
    auto& again = ternary("levelDefinitionList: packs/three");
    EXPECT_EQ(again.currentLevelIndex, 3);  // loaded over the template's value
    EXPECT_EQ(again.claimedLevelIndex, 3);  // saved beside the current index

    pack<TernarySpecialLevelPackManager>("TernarySpecialLevelPackManager", "claimedLevelIndexPrefKey: claimed");
    EXPECT_TRUE(log.contains("Assertion error: currentLevelIndexPrefKey is unset!!", LogLevel::Error));
}

TEST_F(PackKinds, ATernaryLeaveGoesToTheNextClaimedLevelElseStoreElseChain) {
    GameManager& manager = startGame();
    settle(manager);
    // Two claimed levels cover the indexes 0 and 1. Leaving index 0 therefore leads straight to
    // index 1, and leaving index 1 finds index 2 unclaimed.
    auto& dinos = ternary("levelDefinitionList: packs/three, claimedLevelIndex: 2, goToStoreOnCompletion: true");
    play(manager, dinos, 0);
    manager.level->willInterceptComplete();
    EXPECT_EQ(dinos.currentLevelIndex, 1);
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_EQ(manager.level->levelIndex, 2);  // claimed: straight on
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_TRUE(log.contains("No store screen could be made"));  // unclaimed with the store switch: the store
    play(manager, dinos, 2);
    // Drops the warning from the leave before, so that the check below sees only what the last
    // level's leave logs.
    log.clear();
    manager.level->willInterceptDestroy();  // the last level: back to the chain even with the store switch
    settle(manager);
    EXPECT_FALSE(log.contains("No store screen could be made"));
    EXPECT_FALSE(manager.level->isSpecialLevel);
    // The counter reached 3 although this test calls the complete hook for the first level only,
    // so progress doesn't depend on that call alone.
    EXPECT_EQ(dinos.currentLevelIndex, 3);
}

TEST_F(PackKinds, SetTernaryRewardIndexRaisesOnlyATernaryPack) {
    useContentOnly();
    auto& dinos = ternary("levelDefinitionList: packs/three, currentLevelIndex: 1");
    // The component acts in the frame after its spawn. It finds the pack by its store selection,
    // Cat, and not by its name.
    spawn("name: S\ncomponents: [{SetTernarySpecialLevelRewardIndex: {pack: Cat, index: 3, allowIncrementing: true}}]");
    step();
    EXPECT_EQ(dinos.currentLevelIndex, 3);
    spawn("name: S\ncomponents: [{SetTernarySpecialLevelRewardIndex: {pack: Cat, index: 0, allowDecrementing: true}}]");
    step();
    EXPECT_EQ(dinos.currentLevelIndex, 3);  // lowering is not settled: the raising setter keeps it
    // No Dog pack has been spawned in this test, so the wrong-type message also stands for a
    // lookup that finds no manager.
    spawn("name: S\ncomponents: [{SetTernarySpecialLevelRewardIndex: {pack: Dog, index: 5, allowIncrementing: true}}]");
    step();
    EXPECT_TRUE(
        log.contains("Critical error: pack manager is not a TernarySpecialLevelPackManager - wrong type detected!",
                     LogLevel::Error));
}

TEST_F(PackKinds, APlayedUnaryLevelThatSkipsLeavesTheRegularIndexAlone) {
    content.write("packs/skip.yaml",
                  "name: Skip\ncomponents: [LevelDefinitionList]\nchildren:\n"
                  "  - {components: [{SpecialLevelDefinition: {levelTemplatePath: levels/two, model: rewards/yoga, "
                  "skipIfPlayed: true}}]}\n");
    GameManager& manager = startGame();
    settle(manager);
    auto& cats = pack<UnarySpecialLevelPackManager>("UnarySpecialLevelPackManager", "levelDefinitionList: packs/skip");
    // The request is for "two", but the level is skipped at once and the game ends up at "one" in
    // the regular chain.
    play(manager, cats, 0);
    EXPECT_EQ(manager.levelIndex, 1);  // the callback marks it played first, so it skips; the chain stays put
    EXPECT_EQ(loadedName(manager), "one");
}

TEST_F(PackKinds, ManagersLeaveTheRegistryWhenDestroyedAndSaveNothingBeforeTheirKeys) {
    useContentOnly();
    Object& early = spawn("name: E\ncomponents: [{VIPLevelPackManager: {name: VIP, lastCompletedIndexPrefKey: k}}]");
    auto& vip = *early.getComponent<VIPLevelPackManager>();
    // Instance is set at the spawn already, a frame before the keys are ready.
    EXPECT_EQ(VIPLevelPackManager::Instance.get(), &vip);
    vip.addExclamationMark();  // before the first frame: no keys yet
    EXPECT_FALSE(Preferences::hasKey("ExclamationMark"));
    EXPECT_FALSE(Preferences::hasKey("k"));
    step();
    EXPECT_EQ(SpecialLevelPackManager::allManagers.size(), 1u);
    destroy(early);
    step();
    EXPECT_TRUE(SpecialLevelPackManager::allManagers.empty());
    // Looking up a selection without a manager gives null, so callers have to check the result.
    EXPECT_EQ(SpecialLevelPackManager::getLevelPackManager(LevelPackSelection::VIP), nullptr);
}

TEST_F(PackKinds, YogaPacksTurnTheStorePageTheFirstTimeTheyShow) {
    useContentOnly();
    for (const char* type : {"GoatLevelPackManager", "DogLevelPackManager"}) {
        // Showing starts switched off, because only the change from off to on counts as the first
        // time.
        Object& o = spawn(std::string("name: Y\ncomponents: [{") + type + ": {name: " + type +
                          ", allowShowingInStore: false}}]");
        step();
        YogaPanel::yogaTypeInFocus = YogaType::Cat;
        EXPECT_TRUE(o.getComponent<UnarySpecialLevelPackManager>()->markAllowShowingInStore());
        EXPECT_NE(YogaPanel::yogaTypeInFocus, YogaType::Cat) << type;
        // The focus is set back to Cat so that a second page turn would be noticed. The repeated
        // call must return false and leave the page alone.
        YogaPanel::yogaTypeInFocus = YogaType::Cat;
        EXPECT_FALSE(o.getComponent<UnarySpecialLevelPackManager>()->markAllowShowingInStore());
        EXPECT_EQ(YogaPanel::yogaTypeInFocus, YogaType::Cat);
    }
}

TEST_F(PackKinds, TheMildLovePosesRebuildThePackOnceAndBack) {
    useContentOnly();
    // The regular list has three levels and the mild one a single level, so the number of
    // definitions tells which list is in use.
    auto& poses = pack<LovePosesLevelPackManager>(
        "LovePosesLevelPackManager",
        "currentLevelIndexPrefKey: c, claimedLevelIndexPrefKey: d, levelDefinitionList: packs/three, "
        "regularLevelDefinitionList: packs/three, mildAlternateLevelDefinitionList: packs/bare");
    EXPECT_EQ(poses.definitions.size(), 3u);
    poses.forceEnableMildLovePoses();
    EXPECT_EQ(poses.definitions.size(), 1u);
    EXPECT_EQ(Preferences::getInt("shouldUseMildLovePoses"), 1);
    // Building the definitions writes a log line, so an empty log after the second call shows that
    // the pack wasn't rebuilt.
    log.clear();
    poses.forceEnableMildLovePoses();
    EXPECT_FALSE(log.contains("SpecialLevelPackManager: Definitions:"));  // once only
    poses.cancelMildLovePoses();
    EXPECT_EQ(poses.definitions.size(), 3u);
    // Cancelling stores 0 under the key rather than leaving the 1 from before.
    EXPECT_EQ(Preferences::getInt("shouldUseMildLovePoses"), 0);
    EXPECT_FALSE(LovePosesLevelPackManager::shouldUseMildLovePoses());
}

TEST_F(PackKinds, MonstersArePartOfTheRegularLevelsByEitherSwitch) {
    useContentOnly();
    auto& monsters = pack<MonstersLevelPackManager>("MonstersLevelPackManager",
                                                    "currentLevelIndexPrefKey: c, claimedLevelIndexPrefKey: d");
    // Must be asked before the flags are spawned: without an instance the answer is false.
    EXPECT_FALSE(monsters.isPackPartOfRegularLevel());  // no switches at all
    auto& flags = *spawn("name: F\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
    FeatureFlags::Instance = &flags;
    flags.monstersPartOfLevelsWithBonus = true;
    EXPECT_TRUE(monsters.isPackPartOfRegularLevel());
}

}  // namespace
}  // namespace zel::game

namespace zel::game {
namespace {

TEST_F(PackKinds, DanceAndPoseLevelsLeadIntoTheirPackAndSkipWhenReached) {
    content.write("levels/couple.yaml",
                  "name: couple\ncomponents: [{CoupleDancingLevel: {levelNumberInLevelPack: 2}}]\n");
    content.write("levels/pole.yaml", "name: pole\ncomponents: [PoleDancingLevel]\n");
    // These three form the regular chain, so the couple and pole levels are played as ordinary
    // levels that belong to a pack as well.
    writeCatalogue("levels/dances", {"levels/couple", "levels/pole", "levels/one"});
    GameManager& manager = startGame("", "levels/dances");
    // The packs are spawned before the game settles, so they are already there when the couple
    // level loads and looks for its own.
    auto& couples = pack<CoupleDancingLevelPackManager>(
        "CoupleDancingLevelPackManager",
        "allowShowingInStore: false, currentLevelIndexPrefKey: cc, claimedLevelIndexPrefKey: cd");
    pack<PoleDancingLevelPackManager>("PoleDancingLevelPackManager",
                                      "currentLevelIndexPrefKey: pc, claimedLevelIndexPrefKey: pd");
    settle(manager);
    ASSERT_EQ(loadedName(manager), "couple");
    EXPECT_TRUE(couples.allowShowingInStore);  // the level lets its pack into the store
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    // The level carries number 2 within its pack, and leaving it raises both counters from 0 to
    // that number.
    EXPECT_EQ(couples.currentLevelIndex, 2);
    EXPECT_EQ(couples.claimedLevelIndex, 2);
    EXPECT_TRUE(couples.exclamationMark);
    EXPECT_EQ(loadedName(manager), "pole");  // no advert screen: the chain goes on
    EXPECT_EQ(manager.levelIndex, 2);

    // Assigned directly to place the pack well ahead of this level, so leaving it has nothing to
    // unlock and gives no badge.
    PoleDancingLevelPackManager::Instance->currentLevelIndex = 4;  // far into the pack: no badge, just on
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_FALSE(PoleDancingLevelPackManager::Instance->exclamationMark);
    EXPECT_EQ(loadedName(manager), "one");

    // The chain index starts at 1, so this points at the couple level. Its pack stands at 2, which
    // already reaches the level's number 2, so the transition moves on to the pole level at index
    // 2.
    manager.levelIndex = 1;  // the couple level again: its pack is past it, so it is skipped
    manager.transitionToNextLevel(true, false);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "pole");
    EXPECT_EQ(manager.levelIndex, 2);
}

}  // namespace
}  // namespace zel::game
