/*
 * Checks what happens as a level ends: finishing, delayed failing, celebration effects and the
 * choice of an easy next level. The flow tests start a GameManager over the fixture's small
 * catalogue and settle it until a level is loaded. Components under test are then instantiated
 * inactive beneath that level, so that they act at the moment the test activates them. A restart
 * loads a new level object, so copies for it must be made again.
 */
#include "game/flow/level/level_end.hpp"
#include "game/flow/manager/flow_fixture.hpp"

namespace zel::game {
namespace {

TEST_F(FlowTest, FinishLevelNeverAdvancesPastAFailure) {
    GameManager& manager = startGame();
    settle(manager);
    Object& root = manager.level->object();
    Object& finish = instantiate(*&makeTemplate("name: Win\nactive: false\ncomponents: "
                                                "[{FinishLevel: {finishWithSuccess: true, advanceLevel: true}}]"),
                                 root.transform());
    Object& fail = instantiate(makeTemplate("name: Lose\nactive: false\ncomponents: [FinishLevel]"), root.transform());
    fail.setActive(true);
    EXPECT_TRUE(manager.level->finished);
    // The level is already finished, so finishLevelWithSuccess returns false. That answer alone
    // does not tell a failed level from a won one, which the second half of the test covers.
    finish.setActive(true);  // the success answers false and, after a failure, nothing advances
    EXPECT_FALSE(manager.isLevelChangePending());
    EXPECT_EQ(manager.levelIndex, 1);

    manager.handleRestartGame(false, false);
    settle(manager);
    Object& again = instantiate(*&makeTemplate("name: Win\nactive: false\ncomponents: "
                                               "[{FinishLevel: {finishWithSuccess: true, advanceLevel: true}}]"),
                                manager.level->object().transform());
    // The level is won before the component runs, so its own attempt answers false too, yet this
    // time it must advance. The cast holds because the catalogue's levels carry ProbeLevel.
    static_cast<ProbeLevel*>(manager.level.get())->finishLevelWithSuccess();
    again.setActive(true);  // an earlier success still advances
    settle(manager);
    EXPECT_EQ(manager.levelIndex, 2);
    EXPECT_EQ(loadedName(manager), "two");
}

TEST_F(FlowTest, FailLevelWaitsAndDiesWithItsObject) {
    GameManager& manager = startGame();
    settle(manager);
    Object& root = manager.level->object();
    Object& slow = instantiate(makeTemplate("name: Slow\nactive: false\ncomponents: [{FailLevel: {delay: 0.5}}]"),
                               root.transform());
    slow.setActive(true);
    step(10);
    // Ten of the thirty frames that make up 0.5 seconds have passed. The next forty would be more
    // than enough, so the level stays unfinished only if the wait ended with the deactivation.
    slow.setActive(false);
    step(40);
    EXPECT_FALSE(manager.level->finished);
    slow.setActive(true);
    step(40);
    EXPECT_TRUE(manager.level->finished);
    EXPECT_TRUE(manager.hasLevelFailed(*manager.level));
    // With no level above them, both components must do nothing: no error is logged and the object
    // stays active.
    Object& outside = spawn("name: Outside\ncomponents: [FailLevel, FinishLevel]");
    step(2);
    EXPECT_TRUE(outside.activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(FlowTest, CelebrationsSpawnTheirEffectAtTheirOrigin) {
    Object& effect = makeTemplate("name: Confetti\nposition: [3, 4, 5]");
    Object& party = spawn("name: Party\nposition: [1, 0, 0]\ncomponents: [LevelCompletionCelebration]");
    auto& celebration = *party.getComponent<LevelCompletionCelebration>();
    celebration.normalEffectTemplate = effect;
    celebration.celebrate(LevelCompletionCelebration::CelebrationType::None);
    celebration.celebrate(LevelCompletionCelebration::CelebrationType::Love);  // no template: nothing
    EXPECT_EQ(party.childCount(), 0u);
    celebration.celebrate(LevelCompletionCelebration::CelebrationType::Normal);
    ASSERT_EQ(party.childCount(), 1u);
    // The effect lands on the party's own position; the (3, 4, 5) written in the template is not
    // used.
    EXPECT_TRUE(party.child(0).transform().position() == Vec3(1, 0, 0));
    // Each effect goes once it has played, so that wins do not pile them up on the camera.
    step(int(celebration.effectSeconds * 60) - 30);
    // The first effect has about thirty frames left, so for a moment there are two. Sixty frames
    // later only the second remains, which shows that each has its own lifetime.
    celebration.celebrate(LevelCompletionCelebration::CelebrationType::Normal);
    EXPECT_EQ(party.childCount(), 2u);
    step(60);
    EXPECT_EQ(party.childCount(), 1u);
    step(int(celebration.effectSeconds * 60));
    EXPECT_EQ(party.childCount(), 0u);
}

TEST_F(FlowTest, SkillTrackingDecidesWhetherTheNextLevelIsEasy) {
    Object& switches = spawn("name: Switches\ncomponents: [FeatureFlags]");
    FeatureFlags& flags = *switches.getComponent<FeatureFlags>();
    FeatureFlags::Instance = flags;
    GameManager& manager = startGame();
    settle(manager);
    struct Case {
        bool allow, dynamic;
        float seconds;
        int fails;
        // The rows show that 20 seconds on a level make the next one easy and 10 do not, that two
        // fails in a row do so even at 10, and that the duration is ignored when not allowed. With
        // dynamic difficulty off, the last row is easy at zero seconds.
        bool easy;
    } cases[] = {
        {false, true, 20, 0, false}, {true, true, 20, 0, true}, {true, true, 10, 0, false},
        {true, true, 10, 2, true},   {true, false, 0, 0, true},
    };
    for (auto& c : cases) {
        flags.allowEasyBasedOnLevelDuration = c.allow;
        // Stays on while the duration is measured; the row's own value is set only before the
        // question is asked.
        flags.dynamicDifficulty = true;
        PlayerSkillTracker::handleLevelLoaded(*manager.level);
        // Steps of a tenth of a second, so 20 seconds take 200 steps.
        step(int(c.seconds * 10), 0.1f);
        PlayerSkillTracker::handleLevelUnloaded(*manager.level);
        flags.dynamicDifficulty = c.dynamic;
        manager.numberOfLevelFailsInARow = c.fails;
        EXPECT_EQ(PlayerSkillTracker::shouldLevelBeEasy(), c.easy) << c.seconds << " " << c.fails;
    }
    FeatureFlags::Instance = {};
    // The last row answered true with the same state, so only the missing flags can turn this to
    // false.
    EXPECT_FALSE(PlayerSkillTracker::shouldLevelBeEasy());
}

}  // namespace
}  // namespace zel::game
