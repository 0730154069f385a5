/*
 * Drives a GameManager through whole level changes and checks the loaded level, the saved index,
 * the log and the analytics events. Content files and the stored index are put in place first,
 * because startGame and the first load read them. A handler only begins a change, which then runs
 * over several frames under a cover, so the tests let frames pass with settle or step before they
 * look at the new level. The manager, the world and Preferences outlive a single pass, which is
 * why tests that start several games destroy the level and the manager in between.
 */
#include "engine/canvas/canvas.hpp"
#include "flow_fixture.hpp"

#include "engine/localization/string_binding.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "platform/platform.hpp"

#include <climits>
#include <fstream>
#include <functional>

namespace zel::game {
namespace {

TEST_F(FlowTest, StartUpLoadsTheSavedIndexUnderTheCoverAndSavesIt) {
    Preferences::setInt("LevelIndex", 2);
    GameManager& manager = startGame();
    EXPECT_EQ(GameManager::Instance.get(), &manager);
    // One frame is enough for start-up to count the catalogue and bring the cover, but not for the
    // level: the change is still pending until settle has run.
    step();
    EXPECT_EQ(manager.maxLevelIndex, 3);
    EXPECT_EQ(manager.analyticsHelpers.size(), 1u);
    EXPECT_EQ(ProbeCover::covers, 1);
    EXPECT_TRUE(manager.isLevelChangePending());
    settle(manager);
    ASSERT_EQ(loadedName(manager), "two");
    EXPECT_EQ(manager.level->levelIndex, 2);
    EXPECT_EQ(static_cast<ProbeLevel*>(manager.level.get())->starts, 1);
    EXPECT_EQ(Preferences::getInt("LevelIndex"), 2);
    // The index must have reached the store itself, not just the value held in memory.
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"started 2"});
    EXPECT_TRUE(log.contains("GameManager.Start() level index: 2 load level on start:  True"));
    EXPECT_EQ(errors(), 0);
}

// The entry follows from (index - 1) % 3 for the three entries. Index 6 gives 5 % 3 = 2, the third
// entry. Index -4 gives -5 % 3 = -2, which is no entry, so an error is logged and the index goes
// back to 1. Index -5 gives -6 % 3 = 0 and is played unchanged. INT_MIN lands on 0 as well, but
// only if the subtraction is done in a type wider than int.
TEST_F(FlowTest, AnyStoredIndexStartsTheGame) {
    struct Case {
        int stored;
        const char* level;
        int index;
    } cases[] = {
        // The signed remainder lets some negative indexes land on an entry, which is played as it is.
        {4, "one", 4},
        {6, "three", 6},
        {0, "one", 1},
        {-4, "one", 1},
        {-5, "one", -5},
        {INT_MAX, "one", INT_MAX},
        {INT_MIN, "one", INT_MIN},
    };
    for (const Case& c : cases) {
        Preferences::setInt("LevelIndex", c.stored);
        log.clear();
        GameManager& manager = startGame();
        settle(manager);
        EXPECT_EQ(loadedName(manager), c.level) << c.stored;
        EXPECT_EQ(manager.levelIndex, c.index) << c.stored;
        // The error is expected exactly when the index had to be replaced, so this one comparison
        // covers both kinds of case.
        EXPECT_EQ(log.contains("Level not found: ", LogLevel::Error), c.index != c.stored) << c.stored;
        // The level goes before its manager, and both go at once rather than at the end of a
        // frame, so that the next pass finds no level it could adopt.
        if (manager.level) destroyImmediate(manager.level->object());
        destroyImmediate(manager.object());
    }
}

// Follows one win from the completion screen to the next entry, then checks a repeated completion
// and the step past the end of the catalogue.
TEST_F(FlowTest, CompleteThenAdvanceLoadsTheNextEntryOnceAndLoops) {
    GameManager& manager = startGame("      gameCompleteUiTemplate: screens/complete\n");
    settle(manager);
    // The completion screen already exists, inactive, once the level is up. Completing the level
    // shows this same object instead of making another one.
    Object* hidden = world.find("Complete");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->activeSelf());
    // Drains the events of start-up, so that the comparison below sees just the completion.
    takeEvents();

    manager.handleLevelComplete();
    step();
    ASSERT_TRUE(manager.ui);
    EXPECT_EQ(&manager.ui->object(), hidden);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"completed 1"});

    // The index is raised and saved here, ahead of the change of level. The advance below
    // therefore passes false as its second argument, or the index would move twice.
    EXPECT_TRUE(manager.incrementLevelIndex());
    EXPECT_EQ(Preferences::getInt("LevelIndex"), 2);
    manager.handleAdvanceLevel(true, false, true, false);
    // Had this call gone through, its true second argument would have moved the index on to 3, and
    // a third cover would have been counted below.
    manager.handleAdvanceLevel(true, true, true, false);  // a second tap while the cover comes is ignored
    EXPECT_TRUE(log.contains("already under way", LogLevel::Warning));
    settle(manager);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_EQ(manager.levelIndex, 2);
    EXPECT_EQ(ProbeCover::covers, 2);

    // A screen that is on its way out is never made current again.
    manager.handleLevelComplete();
    step();
    UIManager* first = manager.ui.get();
    manager.handleLevelComplete();
    step();
    ASSERT_TRUE(manager.ui);
    EXPECT_NE(manager.ui.get(), first);
    EXPECT_FALSE(manager.ui->pendingDestruction());
    // The two completions of index 2 count. The earlier one of index 1 does not, or this would be
    // 3.
    EXPECT_EQ(manager.numberOfLevelSuccessesInARow, 2);

    // Jumps to the last entry. The advance raises the index to 4, which is not wrapped: (4 - 1) %
    // 3 = 0 picks the first entry and (4 - 1) / 3 = 1 is the number of finished rounds. The streak
    // starts again because the index changed.
    manager.levelIndex = 3;
    manager.handleAdvanceLevel(true, true, true, false);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_EQ(manager.levelIndex, 4);
    EXPECT_TRUE(manager.isLevelsLooped());
    EXPECT_EQ(manager.getLevelsLoopedCount(), 1);
    EXPECT_EQ(manager.numberOfLevelSuccessesInARow, 0);
    EXPECT_EQ(errors(), 0);
}

// A streak of failures belongs to one index: restarts keep it, and moving on to another index
// clears it. The third failure in a row also raises the event for excessive failures.
TEST_F(FlowTest, FailuresAndRestartsKeepTheStreakOfOneIndex) {
    GameManager& manager = startGame("      gameOverUiTemplate: screens/screen\n");
    settle(manager);
    takeEvents();
    EXPECT_EQ(manager.levelsLoaded, 1);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Fetched anew in every pass, because a restart replaces the level. For the same reason
        // the cancel count is read before settle, while this pointer still refers to the level
        // that was left.
        auto* level = static_cast<ProbeLevel*>(manager.level.get());
        level->finishLevelWithFailure();
        EXPECT_TRUE(manager.hasLevelFailed(*level));
        ASSERT_TRUE(manager.ui && manager.ui->object().getComponent<ProbeScreen>());
        manager.handleRestartGame(true, false);
        manager.handleRestartGame(true, false);         // a second tap while the cover comes
        EXPECT_FLOAT_EQ(ProbeScreen::lastFade, 0.45f);  // out a little faster than the cover comes in
        EXPECT_EQ(level->cancels, 1);
        settle(manager);
        EXPECT_EQ(loadedName(manager), "one");
    }
    EXPECT_EQ(manager.numberOfLevelFailsInARow, 3);
    // One load at start-up plus three restarts. The ignored second taps add none.
    EXPECT_EQ(manager.levelsLoaded, 4);
    std::vector<std::string> expected = {"failed 1 Level failed",
                                         "restarted 1",
                                         "started 1",
                                         "failed 1 Level failed",
                                         "restarted 1",
                                         "started 1",
                                         "failed 1 Level failed",
                                         "excessive 1 x3",
                                         "restarted 1",
                                         "started 1"};
    EXPECT_EQ(takeEvents(), expected);
    EXPECT_TRUE(
        log.contains("Issuing LevelExcessiveFailures analytics event: Level Index: 1 Is Special: False "
                     "Special Pack Name:  Special Level Index: 1 "));

    // Gives the level an index that differs from the manager's, to show that the message carries
    // both: 1 comes from the manager and 4 from the level.
    manager.level->isSpecialLevel = true;
    manager.level->specialLevelPackName = "Crates";
    manager.level->levelIndex = 4;
    log.clear();
    manager.issueLevelSkippedAnalyticsEvent();
    EXPECT_TRUE(
        log.contains("Issuing Level Skipped analytics event: Level Index: 1 Is Special: True "
                     "Special Pack Name: Crates Special Level Index: 4 "));
    manager.level->isSpecialLevel = false;
    takeEvents();

    // A level that refuses to restart stops the request before a change begins, so nothing is
    // pending and no event goes out.
    static_cast<ProbeLevel*>(manager.level.get())->restartable = false;
    manager.handleRestartGame(true, false);
    EXPECT_FALSE(manager.isLevelChangePending());
    EXPECT_TRUE(takeEvents().empty());

    manager.handleAdvanceLevel(true, true, false, false);
    settle(manager);
    EXPECT_EQ(manager.numberOfLevelFailsInARow, 0);
    EXPECT_FALSE(manager.hasLevelFailed(*manager.level));
}

// A failure disables the Canvas components inside the level, nested ones included, when the
// game-over screen opens. The level's content is rewritten before startGame so that the manager
// loads this version of it.
TEST_F(FlowTest, TheFailedScreenPutsAwayTheLevelsOwnScreenParts) {
    content.write("levels/one.yaml", R"(
name: one
components: [ProbeLevel]
children:
  - name: Chat
    components: [RectTransform, Canvas]
    children: [{name: Answers, components: [RectTransform, Canvas]}]
)");
    GameManager& manager = startGame("      gameOverUiTemplate: screens/screen\n");
    settle(manager);
    Object& level = manager.level->object();
    EXPECT_TRUE(level.find("Chat")->getComponent<Canvas>()->enabled());
    static_cast<ProbeLevel*>(manager.level.get())->finishLevelWithFailure();
    ASSERT_TRUE(manager.ui);
    EXPECT_FALSE(level.find("Chat")->getComponent<Canvas>()->enabled());
    EXPECT_FALSE(level.find("Chat/Answers")->getComponent<Canvas>()->enabled());
    EXPECT_EQ(errors(), 0);
}

// The completion arrives while the restart is still under way. It must leave no current screen
// behind, keep the index at 1 and leave the prepared completion screen inactive.
TEST_F(FlowTest, ACompletionDuringARestartOpensNoScreen) {
    GameManager& manager = startGame("      gameCompleteUiTemplate: screens/complete\n");
    settle(manager);
    manager.handleRestartGame(false, false);
    manager.handleLevelComplete();
    settle(manager);
    EXPECT_FALSE(manager.ui);
    EXPECT_EQ(manager.levelIndex, 1);
    EXPECT_EQ(world.find("Complete")->activeSelf(), false);
}

// The second entry demands to be skipped. Index 2 is reported as started and completed without its
// level being loaded, then the index moves to 3 and is saved, so a later start does not meet the
// skipped entry again.
TEST_F(FlowTest, ASkippedEntryReportsItselfAndTheNextOneLoads) {
    writeCatalogue("levels/skipping", {"levels/one"});
    content.write("levels/skipping.yaml", R"(
name: Skipping
components: [LevelDefinitionList]
children:
  - {components: [{LevelDefinition: {levelTemplatePath: levels/one}}]}
  - {components: [{SkippedDefinition: {levelTemplatePath: levels/two}}]}
  - {components: [{LevelDefinition: {levelTemplatePath: levels/three}}]}
)");
    Preferences::setInt("LevelIndex", 2);
    GameManager& manager = startGame("", "levels/skipping");
    settle(manager);
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_EQ(Preferences::getInt("LevelIndex"), 3);
    std::vector<std::string> expected = {"started 2", "completed 2", "started 3"};
    EXPECT_EQ(takeEvents(), expected);
    EXPECT_TRUE(log.contains("Skipping level because it demands to be skipped: 2"));
}

// A level that already stands in the world is taken over in place of a catalogue entry, and it
// keeps its own levelIndex of 0.
TEST_F(FlowTest, APlacedLevelIsAdoptedUnlessItIsOnItsWayOut) {
    GameManager& manager = startGame();
    settle(manager);
    Object& placed = spawn("name: Placed\ncomponents: [ProbeLevel]");
    manager.transitionToNextLevel(false, false);
    settle(manager);
    ASSERT_EQ(loadedName(manager), "Placed");
    EXPECT_EQ(manager.level->levelIndex, 0);  // not stamped
    manager.unloadLevel();
    // The unloaded object is still in the world, merely marked for destruction. The load that
    // follows in the same frame must pass over it and take entry one from the catalogue.
    EXPECT_TRUE(placed.pendingDestruction());
    manager.loadLevel(nullptr, -1, true);
    EXPECT_EQ(loadedName(manager), "one");
    // Loading requires that the previous level was unloaded first; with one still in place the
    // call throws.
    EXPECT_THROW(manager.loadLevel(nullptr, -1, true), std::runtime_error);
}

// With two entries, index 2 points at the missing template, so the manager logs the error and
// falls back to index 1. If the first entry is missing too, there is nothing left to fall back to:
// it logs that and gives up instead of trying for ever.
TEST_F(FlowTest, MissingTemplatesResetToTheFirstLevelOrStop) {
    writeCatalogue("levels/holes", {"levels/one", "levels/missing"});
    Preferences::setInt("LevelIndex", 2);
    GameManager& manager = startGame("", "levels/holes");
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_EQ(manager.levelIndex, 1);
    EXPECT_TRUE(log.contains("Level not found: 2", LogLevel::Error));

    writeCatalogue("levels/empty", {"levels/missing"});
    destroyImmediate(manager.level->object());
    destroyImmediate(manager.object());
    log.clear();
    GameManager& broken = startGame("", "levels/empty");
    step(5);
    EXPECT_FALSE(broken.level);
    EXPECT_TRUE(log.contains("Level 1 not found.", LogLevel::Error));
    EXPECT_FALSE(broken.isLevelChangePending());  // the failed reload no longer counts
}

// Stepping back from index 1 wraps to 3, the length of the catalogue. Stepping forward from 3 does
// not wrap: the index becomes 4, which plays the first entry again and is saved as 4.
TEST_F(FlowTest, DebugNavigationWrapsBelowTheFirstLevel) {
    GameManager& manager = startGame();
    settle(manager);
    manager.loadPrevLevel();
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 3);
    EXPECT_EQ(loadedName(manager), "three");
    manager.loadNextLevel();
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 4);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_EQ(Preferences::getInt("LevelIndex"), 4);
}

// The choice of catalogue depends on the feature flags and on how often the index has passed the
// end of the regular catalogue, so it is worked out again at each call.
TEST_F(FlowTest, SwitchesChooseTheCatalogue) {
    Object& switches = spawn("name: Switches\ncomponents: [FeatureFlags]");
    FeatureFlags& flags = *switches.getComponent<FeatureFlags>();
    FeatureFlags::Instance = flags;
    // The flags must be set before startGame, because the first load already picks its catalogue
    // by them.
    flags.endGameRandomizationSeed = 1;
    Preferences::setInt("LevelIndex", 5);
    GameManager& manager =
        startGame("      levelsAWithCareCenter: levels/care\n      levelsRandomSeed2: levels/seed2\n");
    settle(manager);
    // Start-up counts the regular catalogue; the first load already sees the index past its end.
    EXPECT_EQ(manager.maxLevelIndex, 3);
    // Index 5 would be "two" in the regular catalogue, as (5 - 1) % 3 = 1. Getting "three" shows
    // that the entry came from the seeded catalogue, used here during the first repeat round.
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_EQ(manager.getLevelsTemplate(), manager.levelsRandomSeed2.get());
    // (7 - 1) / 3 = 2 finished rounds.
    manager.levelIndex = 7;  // looped twice: the regular one again
    EXPECT_EQ(manager.getLevelsTemplate(), manager.levelsA.get());
    manager.levelIndex = 1;
    flags.careCenter = true;
    EXPECT_EQ(manager.getLevelsTemplate(), manager.levelsAWithCareCenter.get());
    flags.bonusLevels = true;  // its care-center catalogue is unset: the regular one stands in
    EXPECT_EQ(manager.getLevelsTemplate(), manager.levelsA.get());
    // Without a FeatureFlags instance the choice still works and gives the regular catalogue.
    FeatureFlags::Instance = {};
    EXPECT_EQ(manager.getLevelsTemplate(), manager.levelsA.get());
}

// Raising the index while a level with RequestReview is loaded starts the request. It has two
// stages, asking and then showing, and a failure in either is logged with the same wording. The
// "Attempting to show..." line tells them apart: it appears only once the first stage has
// succeeded.
TEST_F(FlowTest, LeavingAReviewLevelAsksForAReviewAndLogsHowItWent) {
    using platform::ReviewError;
    content.write("levels/one.yaml", "name: one\ncomponents: [ProbeLevel, RequestReview]\n");
    struct Case {
        ReviewError request, launch;
        const char* says;
    };
    const Case cases[] = {
        {ReviewError::None, ReviewError::None, "Review shown successfully!"},
        {ReviewError::Network, ReviewError::None, "Error occurred when requesting review flow: Network"},
        {ReviewError::None, ReviewError::Unknown, "Error occurred when requesting review flow: Unknown"},
    };
    for (const Case& c : cases) {
        platform::Settings settings;
        settings.review.requestError = c.request;
        settings.review.launchError = c.launch;
        platform::Platform::of(world).configure(settings, {});
        // Needed in every pass, since the increment further down saves index 2.
        Preferences::setInt("LevelIndex", 1);
        log.clear();
        GameManager& manager = startGame();
        settle(manager);
        EXPECT_TRUE(manager.incrementLevelIndex());
        step(10);
        EXPECT_TRUE(log.contains("Request android review...."));
        EXPECT_EQ(log.contains("Attempting to show..."), c.request == ReviewError::None);
        EXPECT_TRUE(log.contains(c.says)) << c.says;
        if (manager.level) destroyImmediate(manager.level->object());
        destroyImmediate(manager.object());
        step();
    }
}

// At INT_MAX the index cannot grow, so it drops back to a lower one that plays the following
// entry. With three entries INT_MAX plays "one", and INT_MAX - 5 plays "two": one step forward
// less two rounds of three. With an empty catalogue there is no round to subtract, and the index
// stays put.
TEST_F(FlowTest, WinningAtTheTopOfTheIndexRangeStillMovesOnInOrder) {
    EXPECT_EQ(GameManager::nextLevelIndex(4, 3), 5);
    EXPECT_EQ(GameManager::nextLevelIndex(INT_MAX - 1, 3), INT_MAX);
    EXPECT_EQ(GameManager::nextLevelIndex(INT_MAX, 3), INT_MAX - 5);
    EXPECT_EQ(GameManager::nextLevelIndex(INT_MAX, 0), INT_MAX);

    Preferences::setInt("LevelIndex", INT_MAX - 1);
    GameManager& manager = startGame();
    settle(manager);
    std::vector<std::string> played{loadedName(manager)};
    for (int win = 0; win < 4; ++win) {
        ASSERT_TRUE(manager.incrementLevelIndex());
        manager.handleAdvanceLevel(true, false, true, false);
        settle(manager);
        played.push_back(loadedName(manager));
        EXPECT_EQ(Preferences::getInt("LevelIndex"), manager.levelIndex);
        // The lowest index reached is INT_MAX - 5, so the drop happens once and counting goes up
        // again from there.
        EXPECT_GT(manager.levelIndex, INT_MAX - 6);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"three", "one", "two", "three", "one"}));
    EXPECT_EQ(errors(), 0);
}

// Opens a real store in a prepared folder and checks which message the player gets. Damage and a
// failed lock do not make open fail: it still returns a store, and the game starts with it.
TEST_F(FlowTest, ASavedGameThatWasDamagedOrCannotBeSavedIsToldOnceOnScreen) {
    content.write("screens/message.yaml", R"(
name: Message
components:
  - UIModalTextDialog: {titleText: /Title:StringBinding, messageText: /Text:StringBinding}
children:
  - {name: Title, components: [StringBinding]}
  - {name: Text, components: [StringBinding]}
)");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* message;  ///< Empty: no message.
    } cases[] = {
        {"a sound store", [](const std::filesystem::path&) {}, ""},
        {"a damaged store",
         [](const std::filesystem::path& data) { std::ofstream(data / "preferences.db") << std::string(5000, 'x'); },
         "SaveLost"},
        {"a lock that is a folder",
         [](const std::filesystem::path& data) { std::filesystem::create_directory(data / "preferences.lock"); },
         "SaveOff"},
        // Both at once: the player hears of both, not only of the damage.
        {"a damaged store that cannot be saved",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "preferences.db") << std::string(5000, 'x');
             std::filesystem::create_directory(data / "preferences.lock");
         },
         "SaveLostOff"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        zel::testing::TempFolder data;
        c.prepare(data.path());
        PreferenceStore::Status status;
        std::string message;
        auto opened = PreferenceStore::open(data.path(), status, message);
        ASSERT_TRUE(opened) << message;
        Preferences::install(opened.get());
        log.clear();
        GameManager& manager = startGame("      modalTextDialogUI: screens/message\n");
        settle(manager);
        step(10);
        auto* dialog = world.find("Message");
        if (!*c.message) {
            EXPECT_FALSE(dialog);
        } else {
            ASSERT_TRUE(dialog);
            auto* text = dialog->find("Text")->getComponent<StringBinding>();
            // Compares the key of the text, which does not depend on the language in use.
            EXPECT_EQ(text->reference().key, c.message);
        }
        if (manager.level) destroyImmediate(manager.level->object());
        if (dialog) destroyImmediate(*dialog);
        destroyImmediate(manager.object());
        // The fixture's store is put back before `opened` is destroyed at the end of the pass, so
        // Preferences is not left with a pointer to a store that is gone.
        Preferences::install(store.get());
    }
}

}  // namespace
}  // namespace zel::game
