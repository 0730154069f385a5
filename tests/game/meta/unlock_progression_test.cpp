/*
 * Checks how rewards are unlocked over a run of levels. Markers on catalogue entries give each
 * item the level that unlocks it and the number of steps leading there; the models then turn the
 * player's level into a step, a percentage or the reward now due. Initializing a
 * LevelDefinitionList writes these numbers into shared item assets, so a later catalogue in the
 * same test overwrites them. Tests that install a GameManager or FeatureFlags instance clear it
 * again at their end.
 */
#include "game/meta/progression/unlock_progression.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <map>

namespace zel::game {
namespace {

class UnlockProgression : public zel::testing::WorldTest {
protected:
    // Preferences work on a store in memory, created anew for each test, so a flag saved by one
    // test is not found by the next.
    UnlockProgression() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        for (const char* id : {"cats", "dogs", "goats"})
            content.write(std::string("rewards/") + id + ".yaml",
                          std::string("asset: SpecialAdProgressionItemModel\nid: ") + id + "\n");
        content.write("rewards/ball.yaml", "asset: UnlockableItemModel\nitemId: ball\n");
        content.write("rewards/bone.yaml", "asset: AnimalUnlockableItemModel\nitemId: bone\nanimal: Dog\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    // This body runs before the members are destroyed, so Preferences lets go of the raw pointer
    // while the store still exists.
    ~UnlockProgression() override { Preferences::install(nullptr); }

    /// A catalogue of `entries` plain entries; `markers` adds components to the entry at a 0-based position.
    LevelDefinitionList& catalogue(int entries, const std::map<int, std::string>& markers) {
        std::string yaml = "name: List\ncomponents: [LevelDefinitionList]\nchildren:\n";
        for (int i = 0; i < entries; ++i) {
            auto found = markers.find(i);
            yaml += "  - {name: E" + std::to_string(i) + ", components: [LevelDefinition" +
                    (found != markers.end() ? ", " + found->second : "") + "]}\n";
        }
        auto& list = *spawn(yaml).getComponent<LevelDefinitionList>();
        list.initialize();
        return list;
    }
    SpecialAdProgressionItemModel& model(const char* id) {
        return *world.resources().load<SpecialAdProgressionItemModel>(std::string("rewards/") + id);
    }
    // The manager's object is spawned inactive and registered by hand, giving the models a level
    // index to read without a running game.
    GameManager& gameManager(int levelIndex) {
        auto& gm = *spawn("name: GM\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
        GameManager::Instance = &gm;
        gm.levelIndex = levelIndex;
        return gm;
    }

    std::unique_ptr<PreferenceStore> store;
    zel::testing::TempFolder content;
};

TEST_F(UnlockProgression, TheCatalogueWritesEachWindowFromItsMarker) {
    std::string cats = "{SpecialAdProgressionItemLevel: {progressionItem: rewards/cats}}";
    std::string dogs = "{SpecialAdProgressionItemLevel: {progressionItem: rewards/dogs}}";
    std::string goats = "{SpecialAdProgressionItemLevel: {progressionItem: rewards/goats}}";
    // The first window counts from entry 0 with that entry included, so a marker at 5 has six
    // steps. Later ones count from the previous marker: 12 - 5 = 7, and 27 - 12 = 15, which is cut
    // to 10.
    LevelDefinitionList& list = catalogue(30, {{5, cats}, {12, dogs}, {27, goats}});
    ASSERT_EQ(list.specialAdProgressionItems.size(), 3u);
    struct Case {
        const char* id;
        int unlockedAt, steps;
    } cases[] = {{"cats", 5, 6}, {"dogs", 12, 7}, {"goats", 27, 10}};  // 15 after the previous: capped at 10
    for (auto& c : cases) {
        EXPECT_EQ(model(c.id).levelIndexAtWhichItsUnlocked, c.unlockedAt) << c.id;
        EXPECT_EQ(model(c.id).numberOfStepsToUnlock, c.steps) << c.id;
    }
    EXPECT_EQ(list.specialAdProgressionItems[1].get(), &model("dogs"));
}

// These items count differently from the ad progressions. A marker on entry 0 is ignored, and
// entry 0 adds no step: the ball at 3 has three steps, where an ad progression would have four.
// The bone at 11 lies 8 after the ball and is cut to 5.
TEST_F(UnlockProgression, UnlockableItemsSkipTheFirstEntryAndTakeAtMostFiveSteps) {
    std::string ball = "{UnlockableItemLevel: {unlockableItem: rewards/ball}}";
    std::string bone = "{UnlockableItemLevel: {unlockableItem: rewards/bone}}";
    LevelDefinitionList& first = catalogue(4, {{0, ball}});
    EXPECT_TRUE(first.unlockableItems.empty());
    LevelDefinitionList& list = catalogue(14, {{3, ball}, {11, bone}});
    ASSERT_EQ(list.unlockableItems.size(), 2u);
    auto& ballItem = *list.unlockableItems[0];
    auto& boneItem = *list.unlockableItems[1];
    EXPECT_EQ(ballItem.levelIndexAtWhichItsUnlocked, 3);
    EXPECT_EQ(ballItem.numberOfStepsToUnlock, 3);
    EXPECT_EQ(boneItem.levelIndexAtWhichItsUnlocked, 11);
    EXPECT_EQ(boneItem.numberOfStepsToUnlock, 5);
    EXPECT_EQ(dynamic_cast<AnimalUnlockableItemModel&>(boneItem).animal, AnimalType::Dog);
    EXPECT_EQ(boneItem.ItemId(), "bone");
}

// Each marker is kept or dropped by comparing the switch with its requireCareCenterFlag, so
// exactly one of the two stays in either state of the switch. The switch is read while the
// catalogue is initialized and has to be set before that.
TEST_F(UnlockProgression, CareCentreMarkersLeaveTheCatalogueByTheSwitches) {
    auto& flags = *spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
    FeatureFlags::Instance = &flags;
    std::string marker = "{CareCenterSpecialAdProgressionItemLevel: {progressionItem: rewards/cats}}";
    std::string inverse =
        "{CareCenterSpecialAdProgressionItemLevel: {progressionItem: rewards/dogs, requireCareCenterFlag: false}}";
    flags.careCenter = false;
    LevelDefinitionList& without = catalogue(6, {{2, marker}, {4, inverse}});
    ASSERT_EQ(without.specialAdProgressionItems.size(), 1u);
    EXPECT_EQ(without.specialAdProgressionItems[0].get(), &model("dogs"));
    // Entries 0 to 4 make five steps. Had the marker at 2 still counted, the window would have
    // been 4 - 2 = 2.
    EXPECT_EQ(model("dogs").numberOfStepsToUnlock, 5);  // the removed marker counts as a plain entry
    step();
    EXPECT_FALSE(without.getLevels()[2]->getComponent<SpecialAdProgressionItemLevel>());

    flags.careCenter = true;
    LevelDefinitionList& with = catalogue(6, {{2, marker}, {4, inverse}});
    ASSERT_EQ(with.specialAdProgressionItems.size(), 1u);
    EXPECT_EQ(with.specialAdProgressionItems[0].get(), &model("cats"));
    // shouldSkip() reads the switches when it is called, so it answers for the new state although
    // the catalogue was built under the old one.
    flags.careCenterLater = true;
    EXPECT_TRUE(with.getLevels()[2]->getComponent<CareCenterSpecialAdProgressionItemLevel>()->shouldSkip());
    FeatureFlags::Instance = nullptr;
}

// The keys are spelled out in full because flags already saved are found by this exact text;
// changing a letter would lose them. For an indexed model the two calls without an argument
// differ: markAsShown() writes index 0, while markAsUnlocked() writes the key with no index, so
// unlocking index 2 leaves wasUnlocked() false.
TEST_F(UnlockProgression, FlagsAreSavedUnderTheirKeys) {
    SpecialAdProgressionItemModel& m = model("cats");
    m.indexed = true;
    EXPECT_FALSE(m.wasUnlocked(2));
    m.markAsUnlocked(2);
    m.markAsShown();
    EXPECT_EQ(Preferences::getInt("SepcialAdLevelPlayedcats2"), 1);
    EXPECT_EQ(Preferences::getInt("SepcialAdLevelShowncats0"), 1);
    EXPECT_FALSE(m.wasUnlocked());
    m.markAsUnlocked();
    EXPECT_EQ(Preferences::getInt("SepcialAdLevelPlayedcats"), 1);
    EXPECT_TRUE(m.wasUnlocked() && m.wasUnlocked(2) && m.wasShown());
    m.indexed = false;
    EXPECT_FALSE(m.wasShown());  // a plain model reads the key without the index
}

// With the unlock at 10 and five steps, the window opens after level 5. Level 8 gives (8 - 5) / 5
// = 0.6 and step 8 - 6 = 2. Past the window the percentage stays at 1, but the step falls back to
// 0.
TEST_F(UnlockProgression, StepsAndPercentagesFollowThePlayersIndex) {
    SpecialAdProgressionItemModel& m = model("cats");
    m.levelIndexAtWhichItsUnlocked = 10;
    m.numberOfStepsToUnlock = 5;
    struct Case {
        int level;
        float completion;
        int step;
    } cases[] = {{5, 0, 0}, {6, 0.2f, 0}, {8, 0.6f, 2}, {10, 1, 4}, {11, 1, 0}};
    for (auto& c : cases) {
        EXPECT_FLOAT_EQ(m.getCompletionPercentgageForLevelIndex(c.level), c.completion) << c.level;
        EXPECT_EQ(m.getProgressionStepIndexForLevelIndex(c.level), c.step) << c.level;
    }
    gameManager(11);
    m.numberOfSkippedSteps = 1;
    // Here 0.8 is the completion of level 9, (9 - 5) / 5, so the bar runs from there to full.
    EXPECT_FLOAT_EQ(m.getFromCompletionPercentage(), 0.8f);  // a = 10 reaches U: one level back
    EXPECT_FLOAT_EQ(m.getToCompletionPercentage(), 1);
    // At the largest int the result must stay full; a sum that overflowed would land far below the
    // window.
    GameManager::Instance->levelIndex = INT_MAX;
    EXPECT_FLOAT_EQ(m.getToCompletionPercentage(), 1);

    m.numberOfStepsToUnlock = 0;  // a window without steps answers a number, never NaN
    EXPECT_FALSE(std::isnan(m.getCompletionPercentgageForLevelIndex(12)));
    EXPECT_EQ(m.getSprite(), nullptr);
    GameManager::Instance = nullptr;
}

// The due reward is decided by the level that was completed, not by the manager's index. Markers
// at 5 and 10 make levels 1 to 5 lead to cats and 6 to 10 to dogs; after 10 no marker is left, so
// nothing is due. No level, a special level or an index beyond maxLevelIndex gives null as well.
TEST_F(UnlockProgression, TheDueProgressionIsTheWindowOfTheLevelJustCompleted) {
    LevelDefinitionList& list =
        catalogue(12, {{5, "{SpecialAdProgressionItemLevel: {progressionItem: rewards/cats}}"},
                       {10, "{SpecialAdProgressionItemLevel: {progressionItem: rewards/dogs}}"}});
    GameManager& gm = gameManager(7);  // the complete screen has already moved the index on
    gm.levels = &list;
    gm.maxLevelIndex = 12;
    EXPECT_EQ(SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression(), nullptr);  // no level
    Level& level = *spawn("name: L\ncomponents: [Level]").getComponent<Level>();
    gm.level = &level;
    struct Case {
        int completed;
        const char* id;
    } cases[] = {{1, "cats"}, {5, "cats"}, {6, "dogs"}, {10, "dogs"}, {11, "none"}};
    for (auto& c : cases) {
        level.levelIndex = c.completed;
        auto* due = SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression();
        EXPECT_EQ(due ? due->id : "none", c.id) << c.completed;
    }
    level.levelIndex = 3;
    level.isSpecialLevel = true;
    EXPECT_EQ(SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression(), nullptr);
    level.isSpecialLevel = false;
    // One past the maximum of 12. Level 3 lies in the window of cats, so the null comes from this
    // index alone.
    gm.levelIndex = 13;  // looped
    EXPECT_EQ(SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression(), nullptr);
    GameManager::Instance = nullptr;
}

// The entry's marker installs a function that runs on the level created for it. As the item was
// already shown, that function lets the pack into the store and badges it, at the end of the
// frame.
TEST_F(UnlockProgression, AMarkerShownBeforeBadgesItsPackWhenTheLevelStarts) {
    LevelDefinitionList& list = catalogue(
        3, {{1, "{SpecialAdProgressionItemLevel: {progressionItem: rewards/cats, showOnStartIfWasNotShown: true}}"}});
    auto& pack = *spawn("name: Pack\ncomponents: [{SpecialLevelPackManager: {name: Cats, allowShowingInStore: false}}]")
                      .getComponent<SpecialLevelPackManager>();
    step();
    // The model is tied to the pack and marked as shown before the level is handed over, since the
    // function looks at both.
    model("cats").manager = &pack;
    model("cats").markAsShown();
    LevelDefinition& entry = *list.getLevels()[1];
    ASSERT_TRUE(entry.levelInstanceCustomizationFunc);
    EXPECT_FALSE(list.getLevels()[0]->levelInstanceCustomizationFunc);
    Level& level = *spawn("name: L\ncomponents: [Level]").getComponent<Level>();
    entry.handleLevelInstanceCreated(level);
    EXPECT_FALSE(pack.exclamationMark);  // waits for the end of the frame
    step();
    EXPECT_TRUE(pack.allowShowingInStore && pack.exclamationMark);
    pack.clearExclamationMark();
    // The pack is in the store by now, so a second level from the same entry must not bring the
    // cleared badge back.
    entry.handleLevelInstanceCreated(level);
    step();
    EXPECT_FALSE(pack.exclamationMark);  // only the first time the pack is let into the store
}

}  // namespace
}  // namespace zel::game
