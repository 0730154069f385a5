/*
 * Opens the completion screen from YAML and steps frames to follow its sequence: level index,
 * reward, coin flight, cross promotion, notifications and saving. What the screen does depends on
 * shared state, namely the feature flags, the GameManager, the CurrencyManager and the loaded
 * level, so a test sets these before it spawns the screen. Tests that loop over cases destroy the
 * screen and step once before the next case. Timings are counted in frames, 60 to the second, and
 * include the one step that `open` makes.
 */
#include "game/flow/screens/complete_ui.hpp"

#include "engine/canvas/image.hpp"
#include "engine/preferences/preference_file.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "platform/local/local_notifications.hpp"
#include "screens_fixture.hpp"
#include "support/temp_folder.hpp"

namespace zel::game {
namespace {

// References have the form path:Component, from the root of this object. Coin is an inactive,
// transparent template that the screen copies. Continue starts hidden while the other buttons
// start visible, so a test can tell a button that was switched from one left alone.
constexpr const char* kScreen = R"(
name: Complete
components:
  - RectTransform
  - Canvas
  - BlendShapeCompleteUI:
      currencyCountText: /Count:Text
      currencyEffectImage: /Coins/Coin
      currencyBadgeImage: /Badge
      titleText: /Title:Text
      continueButton: /Continue:Button
      claimButton: /Claim:Button
      replayButton: /Replay:Button
      storeButton: /Store:Button
      storyButton: /Story:Button
      homeDecoButton: /Home:Button
      exitButtonPanel: /Exit
children:
  - {name: Count, components: [RectTransform, Text]}
  - {name: Title, components: [RectTransform, {Text: {text: Well done}}]}
  - {name: Badge, position: [300, 800, 0], components: [RectTransform]}
  - name: Coins
    components: [RectTransform]
    children: [{name: Coin, active: false, components: [RectTransform, {Image: {color: [1, 1, 1, 0]}}]}]
  - {name: Continue, active: false, components: [RectTransform, Image, Button]}
  - {name: Claim, components: [RectTransform, Image, Button]}
  - {name: Replay, components: [RectTransform, Image, Button]}
  - {name: Store, components: [RectTransform, Image, Button]}
  - {name: Story, components: [RectTransform, Image, Button]}
  - {name: Home, components: [RectTransform, Image, Button]}
  - {name: Exit, components: [RectTransform]}
)";

class CompleteScreen : public ScreensTest {
protected:
    Object& open(std::string yaml = kScreen) {
        Object& o = spawn(yaml);
        step();
        return o;
    }
    // The template stays in the layer and is not a flying coin.
    static size_t flyingCoins(Object& screen) { return screen.find("Coins")->childCount() - 1; }
    /// Three entries for the loaded level 1: `second` and `third` add components to the entries after it.
    LevelDefinitionList& catalogue(const std::string& second, const std::string& third = "") {
        // `second` is the whole component list of E2, while `third` is pasted behind E3's
        // LevelDefinition and so has to begin with a comma.
        auto& list = *spawn(
                          "name: List\ncomponents: [LevelDefinitionList]\nchildren:\n"
                          "  - {name: E1, components: [LevelDefinition]}\n"
                          "  - {name: E2, components: [" +
                          second + "]}\n  - {name: E3, components: [LevelDefinition" + third + "]}\n")
                          .getComponent<LevelDefinitionList>();
        list.initialize();
        // Keeps a manager that the test has already set up, and makes one only if there is none.
        GameManager& gm = GameManager::Instance ? *GameManager::Instance : gameManager();
        gm.levels = &list;
        gm.maxLevelIndex = 3;
        return list;
    }
};

TEST_F(CompleteScreen, CoinsCountUpAfterASecondWhileTwentyCoinsFlyToTheBadge) {
    manager<CurrencyManager>("CurrencyManager").count = 30;
    Object& o = spawn(R"(
name: Complete
components:
  - RectTransform
  - Canvas
  - UIComplete: {currencyCountText: /Count:Text, currencyEffectImage: /Coins/Coin, currencyBadgeImage: /Badge}
children:
  - {name: Count, components: [RectTransform, Text]}
  - {name: Badge, position: [300, 800, 0], components: [RectTransform]}
  - name: Coins
    components: [RectTransform]
    children: [{name: Coin, active: false, components: [RectTransform, {Image: {color: [1, 1, 1, 0]}}]}]
)");
    step();
    auto& screen = *o.getComponent<UIComplete>();
    EXPECT_TRUE(screen.wasShown);
    EXPECT_EQ(textOf(*o.find("Count")), "30");
    // With the step above this is frame 56, just short of a second; ten more frames cross it.
    step(55);
    EXPECT_EQ(flyingCoins(o), 0u);
    step(10);
    ASSERT_EQ(flyingCoins(o), 20u);
    // Child 0 is the template, so the first copy is child 1.
    Object& coin = o.find("Coins")->child(1);
    EXPECT_TRUE(coin.activeSelf());
    float scale = coin.transform().localScale().x;
    EXPECT_TRUE(scale >= 0.75f && scale <= 1.25f) << scale;
    step(30);
    EXPECT_NEAR(coin.getComponent<Image>()->alpha(), 1, 1e-5);
    // The reward is 50, so the text must be strictly between 30 and 80 while the coins are in the
    // air.
    int halfway = std::stoi(textOf(*o.find("Count")));
    EXPECT_TRUE(halfway > 30 && halfway < 80) << halfway;
    step(40);
    EXPECT_EQ(textOf(*o.find("Count")), "80");
    EXPECT_EQ(screen.currencyCount, 80);
    EXPECT_EQ(flyingCoins(o), 0u);  // each destroyed where it landed
    EXPECT_EQ(errors(), 0);
}

// The coins may fly in a layer of their own, moved and scaled (a small burst on the screen): they still land on
// the badge.
TEST_F(CompleteScreen, CoinsFlyingInALayerOfTheirOwnLandOnTheBadge) {
    manager<CurrencyManager>("CurrencyManager").count = 0;
    Object& o = spawn(R"(
name: Complete
components:
  - RectTransform
  - Canvas
  - UIComplete: {currencyEffectImage: /Holder/Coins/Coin, currencyBadgeImage: /Holder/Badge}
children:
  - name: Holder
    position: [100, 50, 0]
    components: [RectTransform]
    children:
      - {name: Badge, position: [-170, 0, 0], components: [RectTransform]}
      - name: Coins
        position: [40, 300, 0]
        scale: [0.4, 0.4, 1]
        components: [RectTransform]
        children: [{name: Coin, active: false, position: [200, 100, 0], components: [RectTransform, Image]}]
)");
    step(62);
    Object& layer = *o.find("Holder")->find("Coins");
    // The template and twenty copies.
    ASSERT_EQ(layer.childCount(), 21u);
    Object& coin = layer.child(1);
    // The Ref turns false when the coin is destroyed, whereas the plain reference `coin` must not
    // be used after that.
    Ref<Object> watched = &coin;
    // World positions, because badge and coins have different parents. In the units of the coin
    // layer the badge lies at ((-170 - 40) / 0.4, (0 - 300) / 0.4) = (-525, -750), far from its
    // own (-170, 0).
    Vec3 badge = o.find("Holder")->find("Badge")->transform().position();
    Vec3 last = coin.transform().position();
    for (int i = 0; i < 80 && watched; ++i) {
        // Sampled before each step, since the step may destroy the coin. `last` is then the
        // position one frame before landing, hence the tolerance of 3. The limit of 80 frames ends
        // the loop if the coin never lands.
        last = coin.transform().position();
        step();
    }
    EXPECT_FALSE(watched) << "destroyed once landed";
    EXPECT_NEAR(last.x, badge.x, 3) << "landed on the badge, not at its offset within another layer";
    EXPECT_NEAR(last.y, badge.y, 3);
}

TEST_F(CompleteScreen, ASpecialLevelMovesNothingAndPaysNothing) {
    flags().showReplayButton = false;
    manager<CurrencyManager>("CurrencyManager").count = 120;
    loadedLevel(true);
    Object& o = open();
    auto& screen = *o.getComponent<BlendShapeCompleteUI>();
    EXPECT_FALSE(screen.levelIndexIncremented);
    EXPECT_FALSE(screen.allowAddingCurrency);
    EXPECT_TRUE(o.find("Continue")->activeSelf());
    EXPECT_FALSE(o.find("Claim")->activeSelf());
    EXPECT_FALSE(o.find("Replay")->activeSelf());
    EXPECT_FALSE(o.find("Exit")->activeSelf());
    EXPECT_TRUE(o.find("Store")->activeSelf());
    // Long enough for the coins to have started and landed had there been a reward.
    step(150);
    EXPECT_EQ(textOf(*o.find("Count")), "120");
    EXPECT_EQ(flyingCoins(o), 0u);
}

TEST_F(CompleteScreen, ADestroyHookRemovesTheModeButtonsAndACompleteHookThatFailsIsOnlyLogged) {
    manager<CurrencyManager>("CurrencyManager").count = 7;
    Level& level = loadedLevel(true);
    // An empty hook is enough: that one is set decides whether the mode buttons go, not what it
    // does.
    level.willInterceptDestroy.set(level, [] {});
    Ref<Level> held = &level;
    // Destroys the level before it throws, so the rest of the sequence has to cope both with the
    // exception and with a level that is gone.
    level.willInterceptComplete.set(level, [held] {
        destroy(held->object());
        throw std::runtime_error("hook failed");
    });
    Object& o = open();
    EXPECT_TRUE(log.contains("hook failed", LogLevel::Error));
    EXPECT_EQ(textOf(*o.find("Count")), "7");  // the sequence went on to the coins
    // The removed buttons are looked up only after another frame.
    step();
    EXPECT_EQ(o.find("Store"), nullptr);
    EXPECT_EQ(o.find("Story"), nullptr);
    EXPECT_EQ(o.find("Home"), nullptr);
    EXPECT_NE(o.find("Replay"), nullptr);
    // Runs past the frame at which the promotion would appear, about 90.
    step(120);  // the cross promotion finds no level and stays away
}

TEST_F(CompleteScreen, TheCrossPromotionShowsOnlyOnRegularLevelsWhileNoButtonWasUsed) {
    struct Case {
        bool special;
        bool clicked;
        bool shown;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        GameManager& gm = gameManager();
        Object& promo = spawn("name: Promo\nactive: false");
        gm.crossPromo = &promo;
        loadedLevel(c.special);
        Object& o = open();
        auto& screen = *o.getComponent<BlendShapeCompleteUI>();
        // Stands for any use of a button before the promotion is due.
        if (c.clicked) screen.handleClaimUnlockableLevelClick();
        // Frame 86, still too early; ten more frames take it past a second and a half.
        step(85);
        EXPECT_FALSE(promo.activeSelf());
        step(10);
        EXPECT_EQ(promo.activeSelf(), c.shown) << c.special << c.clicked;
        step(65);
        // The title fades out to make room for the promotion, and keeps its full alpha when none
        // is shown.
        EXPECT_NEAR(o.find("Title")->getComponent<Text>()->alpha(), c.shown ? 0 : 1, 1e-5);
        screen.hideAndDestroy();
        // Hiding the screen also takes the promotion away and clears the permission, so it cannot
        // come up later.
        EXPECT_FALSE(promo.activeSelf());
        EXPECT_FALSE(screen.allowShowCrossPromo);
        destroy(o);
        step();
    }
}

TEST_F(CompleteScreen, ANextLevelThatOpensWithARewardedAdTakesNoInterstitialHere) {
    struct Case {
        const char* next;
        bool vipForRv;
        bool adsKept;
    } cases[] = {{"{SpecialLevelDefinition: {requiresRvAtStart: true}}", true, false},
                 {"{SpecialLevelDefinition: {requiresRvAtStart: true}}", false, true},
                 {"SpecialLevelDefinition", true, true},
                 {"LevelDefinition", true, true}};
    for (const Case& c : cases) {
        GameManager& gm = gameManager();
        flags().vipForRv = c.vipForRv;
        // The loaded level is entry 1, so `next` describes the level that the player reaches by
        // completing it.
        catalogue(c.next);
        loadedLevel().levelIndex = 1;
        gm.wasLevelIndexDecrementedSinceLastIncrement = true;  // a replay: no coins, unless the ad rule clears that
        Object& o = open();
        auto& screen = *o.getComponent<BlendShapeCompleteUI>();
        EXPECT_EQ(gm.levelIndex, 2);
        // Only the first case, which has both the requirement and the flag, gives up the ad. There
        // the replay mark is cleared too, so coins are paid exactly when the ad is dropped.
        EXPECT_EQ(screen.allowShowingAdOnEnd, c.adsKept) << c.next << c.vipForRv;
        EXPECT_EQ(screen.allowAddingCurrency, !c.adsKept) << c.next << c.vipForRv;
        destroy(o);
        step();
    }
}

TEST_F(CompleteScreen, AProgressionEntryRemovesTheModeButtons) {
    gameManager();
    LevelDefinitionList& list = catalogue("LevelDefinition");
    // E1 is the entry of the loaded level 1. The component has to be there before the screen
    // opens, and it removes the mode buttons without any destroy hook on the level.
    list.getLevels()[0]->object().addComponent<SpecialAdProgressionItemLevel>();
    loadedLevel().levelIndex = 1;
    Object& o = open();
    step();
    EXPECT_EQ(o.find("Store"), nullptr);
    EXPECT_EQ(o.find("Home"), nullptr);
    EXPECT_NE(o.find("Continue"), nullptr);
}

TEST_F(CompleteScreen, TheNextLevelsNotificationGoesToTheScheduler) {
    GameManager& gm = gameManager();
    FeatureFlags& f = flags();
    f.notifications = true;
    f.doubleNotification = true;
    // Completing level 1 leads to E2, whose text goes out first; E3 supplies the second
    // notification. The #heart mark must arrive as the emoji.
    catalogue("LevelDefinition, {ContextualNotification: {text: 'Come back #heart'}}",
              ", {ContextualNotification: {text: 'And again'}}");
    auto& scheduler = *spawn("name: N\ncomponents: [NotificationManager]").getComponent<NotificationManager>();
    scheduler.initialize();
    struct Case {
        bool destroyHook;
        int index;  ///< The player's index before the screen opens.
        const char* issued;
    } cases[] = {{true, 1, ""}, {false, 5, ""}, {false, 1, "And again"}};  // 5: looped
    for (const Case& c : cases) {
        // Set for every case, because a completed screen may have moved it. Index 5 lies beyond
        // the three entries.
        gm.levelIndex = c.index;
        Level& level = loadedLevel();
        level.levelIndex = 1;
        if (c.destroyHook) level.willInterceptDestroy.set(level, [] {});
        // Cleared so that an empty string means this case issued nothing. Otherwise the field
        // holds the last text issued, which is why the final case expects E3's.
        scheduler.issuedNotification.clear();
        Object& o = open();
        step();
        EXPECT_EQ(scheduler.issuedNotification, c.issued) << c.index;
        destroy(o);
        step();
    }
    auto& schedule = platform::Platform::current().localNotifications().schedule();
    ASSERT_EQ(schedule.size(), 2u);  // each completion replaces what was pending
    EXPECT_EQ(schedule[0].text, "Come back \u2764\uFE0F");
    EXPECT_EQ(schedule[1].text, "And again");
}

TEST_F(CompleteScreen, AtTheTopOfTheIndexRangeTheNotificationAfterTheNextStillGoesOut) {
    // A one-level catalogue never counts as looped, so its notifications go out at every index, the last one too.
    GameManager& gm = gameManager();
    FeatureFlags& f = flags();
    f.notifications = true;
    f.doubleNotification = true;
    auto& list = *spawn(
                      "name: List\ncomponents: [LevelDefinitionList]\nchildren:\n"
                      "  - {name: E1, components: [LevelDefinition, {ContextualNotification: {text: Only}}]}\n")
                      .getComponent<LevelDefinitionList>();
    list.initialize();
    gm.levels = &list;
    gm.maxLevelIndex = 1;
    auto& scheduler = *spawn("name: N\ncomponents: [NotificationManager]").getComponent<NotificationManager>();
    scheduler.initialize();
    // Completion moves the index to INT_MAX. The level after the next then cannot be found by
    // adding one to an int, as signed overflow is undefined, yet its notification is still
    // expected.
    gm.levelIndex = INT_MAX - 1;
    loadedLevel().levelIndex = 1;
    open();
    step();
    ASSERT_EQ(gm.levelIndex, INT_MAX);
    auto& schedule = platform::Platform::current().localNotifications().schedule();
    ASSERT_EQ(schedule.size(), 2u) << "the second notification, for the level after the next, was skipped";
    EXPECT_EQ(schedule[0].text, "Only");
    EXPECT_EQ(schedule[1].text, "Only");
    // Both texts are the same here, so the fire times tell the two notifications apart.
    EXPECT_LT(schedule[0].fireTime, schedule[1].fireTime);
}

TEST_F(CompleteScreen, AWinAndItsRewardReachTheSavedGameInOneCommit) {
    zel::testing::TempFolder data;
    PreferenceStore::Status status;
    std::string message;
    auto store = PreferenceStore::open(data.path(), status, message);
    ASSERT_TRUE(store) << message;
    // Installs a plain pointer while `store` keeps ownership, so it is taken out again at the end,
    // before the store is destroyed.
    Preferences::install(store.get());
    // Reads the file on disk rather than the values in memory, so it sees only what was committed.
    // A key not yet written reads as -1.
    auto saved = [&] {
        PreferenceMap values;
        std::string reason;
        EXPECT_EQ(PreferenceFile::read(data.path() / "preferences.db", values, reason), PreferenceFile::Result::Opened);
        auto get = [&](const char* key) {
            auto it = values.find(key);
            return it == values.end() ? -1 : std::get<int>(it->second);
        };
        return std::pair{get("LevelIndex"), get("CurrencyCount")};
    };
    GameManager& gm = gameManager();
    manager<CurrencyManager>("CurrencyManager").count = 30;
    catalogue("LevelDefinition");
    loadedLevel().levelIndex = 1;
    {
        // As the game steps each frame: what the frame saves lands when it ends.
        Preferences::SaveBatch frame;
        spawn(kScreen);
        step();
        EXPECT_EQ(gm.levelIndex, 2);
        // The reward, 30 + 50, is in the manager after a single step, long before any coin flies.
        EXPECT_EQ(CurrencyManager::Instance->count, 80);
        EXPECT_EQ(saved(), std::pair(-1, -1)) << "a part of the win was committed on its own";
    }
    // The batch ended with the block above, and index and currency appear in the file together.
    EXPECT_EQ(saved(), std::pair(2, 80));
    Preferences::install(nullptr);
}

}  // namespace
}  // namespace zel::game
