/*
 * Runs the story feature through a real world: buying items with coins, choosing which chapter is
 * in reach, the chapter screen with its ad, coin and exit buttons, the home button, and the paged
 * book. Tests usually call pack() first, which sets the balance and spawns the services, then
 * spawn a chapter() and step frames, since components act over several of them. Item assets are
 * shared between the test, the catalogue and the screens, so a flag set on one is seen by all.
 * Tests that load levels call startGame() and settle() before pack().
 */
#include "game/meta/story/story_pack.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/story/story_book.hpp"
#include "game/meta/story/story_screen.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/platform.hpp"
#include "support/paths.hpp"

namespace zel::game {
namespace {

/// A chapter: its steps, the dog, and the story screen with one buy button per item given.
std::string chapter(const std::string& model, const std::vector<std::string>& items,
                    const std::string& canvasExtra = "") {
    std::string yaml = R"(
name: Chapter
components: [BlendShapeLevel, StoryLevel]
children:
  - {name: Wait, components: [{CutScene: {next: /Story}}]}
  - {name: Story, active: false, components: [CutScene]}
  - {name: Dog, components: [StoryHusky]}
  - name: Canvas
    components:
      - StoryCanvas: {playButton: /Canvas/Play:Button, playRvButton: /Canvas/PlayRv:Button, gemButton: /Canvas/Gem:Button, exitButtonPanel: /Canvas/Exit, closeButton: /Canvas/Close:Button, currencyPanel: /Canvas/Coins:CurrencyPanel, currencyEffectImage: /Canvas/Coin:RectTransform, transitionTemplate: screens/cover)" +
                       (model.empty() ? "" : ", optionalModel: " + model) + canvasExtra + R"(}
    children:
      - {name: Play, active: false, components: [RectTransform, Button]}
      - {name: PlayRv, components: [RectTransform, Button]}
      - name: Gem
        active: false
        components: [RectTransform, Button, Image]
        children: [{name: Label, components: [RectTransform, {Text: {text: "+250"}}]}]
      - {name: Exit, components: [RectTransform]}
      - {name: Close, components: [RectTransform, Button]}
      - {name: Coins, components: [RectTransform, CurrencyPanel]}
      - {name: Coin, active: false, components: [RectTransform, Image]}
      - name: Items
        components: [RectTransform]
        children:
)";
    // Each item becomes a child of /Canvas/Items with its own status objects. The entry is written
    // once with @ standing for its root, because the component needs full paths.
    for (const std::string& item : items) {
        std::string entry =
            "          - name: " + item + R"(
            components: [RectTransform, {StoryItemUI: {itemModel: story/)" +
            item +
            ", currencyController: story/coins, itemOwned: @/Owned, itemAvailableWithCoin: @/Buy, itemUnavailable: "
            "@/Short, notEnoughCoinsToastMessage: @/Toast, itemTemplateContainer: @/Shelf, itemPriceTexts: "
            "[\"@/Price:Text\"]}}]" +
            R"(
            children:
              - {name: Owned, active: false}
              - {name: Buy, active: false}
              - {name: Short, active: false}
              - {name: Toast, active: false}
              - {name: Shelf}
              - {name: Price, components: [RectTransform, Text]}
              - {name: Badge, active: false, components: [ExclamationMarkSprite]}
)";
        std::string at = "/Canvas/Items/" + item;
        // The search goes on from the position just replaced. That ends because the inserted path
        // holds no @ itself, so an item id must not contain one. For item a, "@/Buy" becomes
        // "/Canvas/Items/a/Buy".
        for (size_t p = entry.find('@'); p != std::string::npos; p = entry.find('@', p)) entry.replace(p, 1, at);
        yaml += entry;
    }
    return yaml;
}

// Holds a temporary content folder's worth of story assets on top of the flow fixture: five items
// over three chapters, and two chapter lists, one of them empty. The constructor only writes files
// and does not spawn anything, so a test can still store preferences before pack() brings the
// services up.
class Story : public FlowTest {
protected:
    Story() {
        Types::get<LoveStoryLevelPackManager>();
        content.write("story/coins.yaml", "asset: CurrencyController\n");
        content.write("story/toy.yaml", "name: Toy\n");
        // The level given here counts chapters from 1, while currentLevelIndex in the tests below
        // counts from 0: level 3 belongs to the chapter opened at index 2.
        auto item = [&](const std::string& id, int price, int level) {
            content.write("story/" + id + ".yaml",
                          "asset: StoryItemModel\nitemId: " + id + "\nitemPrice: " + std::to_string(price) +
                              "\nlevelIndex: " + std::to_string(level) + "\nitemTemplate: story/toy\n");
        };
        item("a", 100, 1);
        item("b", 200, 2);
        item("c", 300, 3);
        item("free", 0, 3);
        item("d", 300, 3);
        // The items are listed out of order on purpose, so that the sorted result cannot come from
        // the file order. Only c before d matters, as these two share chapter and price.
        content.write("story/items.yaml",
                      "asset: AllItemsController\ncurrencyController: story/coins\n"
                      "allItems: [story/c, story/d, story/b, story/free, story/a]\n");
        writeCatalogue("packs/story", {"levels/one", "levels/two", "levels/three"}, "SpecialLevelDefinition");
        writeCatalogue("packs/none", {}, "SpecialLevelDefinition");
    }
    /// The coin balance, the switches, the ad manager and the story pack of a main scene.
    LoveStoryLevelPackManager& pack(int coins = 0, const std::string& list = "packs/story") {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        // The balance goes into the preferences before the services are spawned, because
        // CurrencyManager takes its starting count from there.
        Preferences::setInt("CurrencyCount", coins);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        Object& main = spawn(
            R"(
name: Services
components: [CurrencyManager, FeatureFlags, TavrolinAdManager]
children:
  - name: Story
    components:
      - LoveStoryLevelPackManager: {name: Story, storeSelection: Story, rewardAdPlacement: Story, levelDefinitionList: )" +
            list +
            R"(, currentLevelIndexPrefKey: StoryCurrent, claimedLevelIndexPrefKey: StoryClaimed, allItemsController: story/items, dogCollarStoryItemModel: story/b, transitionTemplate: screens/cover}
)");
        // One frame lets the services start; after it the catalogue is sorted, ownership is read,
        // and CurrencyManager::Instance can be used by coins().
        step();
        ads = main.getComponent<TavrolinAdManager>();
        flags = main.getComponent<FeatureFlags>();
        return *main.find("Story")->getComponent<LoveStoryLevelPackManager>();
    }
    StoryItemModel& item(const std::string& id) { return *world.resources().load<StoryItemModel>("story/" + id); }
    CurrencyManager& coins() { return *CurrencyManager::Instance; }
    // Marks an item as owned after pack() has already read the preferences. Both places are
    // needed: the stored string for code that reads it again, and the flag on the loaded model for
    // code that looks at the item.
    void own(const std::string& id) {
        Preferences::setString(std::string("StoryItem_") + id, "Purchased");
        item(id).DidPurchaseItem = true;
    }
    // Turns seconds into frames at 60 a second, rounding to the nearest: 1.5 gives int(90.5), so
    // 90 steps.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    // Looks only at the button's own switch, not at its parents, and answers false for an unset
    // reference.
    static bool shown(const Ref<Button>& b) { return b && b->object().activeSelf(); }

    TavrolinAdManager* ads = nullptr;
    FeatureFlags* flags = nullptr;
};

// The preference is written before pack() because ownership is read while the catalogue starts.
// Sorting puts chapter 1 (a), then 2 (b), then chapter 3 by price: free at 0, then c and d at 300.
// The first level needs 100, the price of a, and the highest purchased index is 2, the chapter of
// b.
TEST_F(Story, TheCatalogueSortsByChapterThenPriceAndReadsWhatIsOwned) {
    Preferences::setString("StoryItem_b", "Purchased");
    LoveStoryLevelPackManager& story = pack();
    std::vector<std::string> expected{"a", "b", "free", "c", "d"};  // c and d tie and keep their authored order
    EXPECT_EQ(story.allItemsController->itemIds, expected);
    ASSERT_EQ(story.items.size(), 5u);
    EXPECT_EQ(story.items[1]->itemId, "b");
    EXPECT_TRUE(item("b").DidPurchaseItem);
    // An item found owned at start counts as displayed, so its reveal is not played again. A
    // purchase made during play leaves this flag false.
    EXPECT_TRUE(item("b").DidDisplayItem);
    EXPECT_FALSE(item("a").DidPurchaseItem);
    EXPECT_EQ(story.claimedLevelIndex, 3);
    EXPECT_FALSE(story.showAdWhenAdvancingLevel);
    EXPECT_EQ(story.getRequiredCurrencyToUnlockFirstLevel(), 100);
    EXPECT_EQ(story.getHighestPurchasedIndex(), 2);
}

// The expected pair is the highest chapter in which something can be bought and the lowest in
// which something cannot. They may be the same chapter: with a and b owned and 300 coins, either c
// or d fits but not both, so both answers are 3. With nothing left to buy the second answer is 4,
// one past the last chapter, and the first is -1.
TEST_F(Story, TheAccessibleChapterBuysInOrderAgainstWhatWouldBeLeft) {
    LoveStoryLevelPackManager& story = pack();
    struct Case {
        int coins;
        std::vector<std::string> owned;
        bool delaySecond;
        int accessible, lowestOutOfReach;
        bool available;
    };
    for (const Case& c : {
             Case{350, {}, false, 2, 3, true},  // 100 + 200 fit, the third would need 600
             Case{99, {}, false, -1, 1, false},
             Case{0, {"a", "b"}, false, -1, 3, false},
             Case{300, {"a", "b"}, false, 3, 3, true},  // the free item neither counts nor costs
             Case{350, {}, true, 1, 2, true},           // the held-back second chapter costs 500
             Case{600, {"a", "b", "c", "d"}, false, -1, 4, false},
         }) {
        // The items are shared by all cases, so ownership from the case before has to be wiped in
        // both the preference and the model.
        for (const char* id : {"a", "b", "c", "d"}) {
            Preferences::deleteKey(std::string("StoryItem_") + id);
            item(id).DidPurchaseItem = false;
        }
        for (const std::string& id : c.owned) own(id);
        // Zero means no override. Clearing it lets the price of b follow the switch alone: 500
        // when the second chapter is held back, 200 otherwise. With 350 coins the held-back case
        // therefore stops at chapter 1, as 250 remain after a.
        item("b").OverrideItemPrice = 0;
        flags->delaySecondStoryLevel = c.delaySecond;
        coins().count = c.coins;
        EXPECT_EQ(story.getHighestAccessibleLevelIndex(), c.accessible) << c.coins;
        EXPECT_EQ(story.getLowestNonAccessibleLevelIndex(), c.lowestOutOfReach) << c.coins;
        EXPECT_EQ(story.isAtLeastOneItemAvailableToPurchase(), c.available) << c.coins;
        EXPECT_EQ(item("b").ItemPrice(), c.delaySecond ? 500 : 200);
    }
}

// Follows one balance through refused and accepted purchases. Refusals must leave both the coins
// and the preference untouched; the single accepted one takes 100 from 150, and the added 500 then
// make 550, which the two last refusals do not change.
TEST_F(Story, BuyingSpendsOnceAndOnlyWhatTheBalanceCovers) {
    LoveStoryLevelPackManager& story = pack(150);
    AllItemsController& catalogue = *story.allItemsController;
    EXPECT_TRUE(catalogue.currencyController->CanPurchase(item("a")));
    item("a").OverrideItemPrice = 151;  // the item's own price, override included, decides
    EXPECT_FALSE(catalogue.currencyController->CanPurchase(item("a")));
    EXPECT_FALSE(catalogue.TryPurchaseItem("a"));
    // Back to zero, so the authored price of 100 applies again when a is bought below.
    item("a").OverrideItemPrice = 0;
    EXPECT_FALSE(catalogue.TryPurchaseItem("b"));  // 200 > 150
    EXPECT_EQ(coins().count, 150);
    EXPECT_FALSE(Preferences::hasKey("StoryItem_b"));
    EXPECT_TRUE(catalogue.TryPurchaseItem("a"));
    EXPECT_EQ(coins().count, 50);
    EXPECT_EQ(Preferences::getString("StoryItem_a"), "Purchased");
    EXPECT_TRUE(item("a").DidPurchaseItem);
    EXPECT_FALSE(item("a").DidDisplayItem);  // its reveal is still to play
    coins().addCurrency(500);
    EXPECT_FALSE(catalogue.TryPurchaseItem("a"));  // owned
    EXPECT_EQ(coins().count, 550);
    EXPECT_FALSE(catalogue.TryPurchaseItem("nothing"));
    EXPECT_TRUE(log.contains("No story item \"nothing\" to buy", LogLevel::Error));
    EXPECT_EQ(coins().count, 550);
}

// The badge appears when the highest reachable chapter rises above the last one notified. At 50
// coins nothing is in reach, at 100 chapter 1 is, and at 300 chapter 2 is too, since 100 + 200 fit
// exactly.
TEST_F(Story, CoinsThatOpenANewChapterBadgeTheStoryUntilItIsVisited) {
    LoveStoryLevelPackManager& story = pack();
    EXPECT_EQ(story.lastNotifiedAvailableLevelIndex, -1);
    coins().addCurrency(50);
    EXPECT_FALSE(story.exclamationMark);
    coins().addCurrency(50);  // the first chapter is within reach
    EXPECT_TRUE(story.exclamationMark);
    EXPECT_EQ(story.highestAccessibleLevelIndex, 1);
    // The visit stores chapter 1 as the last one seen. Without it, the next change of the balance
    // could not be told from a new chapter coming into reach.
    story.handleVisited();
    story.clearExclamationMark();
    EXPECT_EQ(Preferences::getInt("LoveStoryLastLevelIndex"), 1);
    // Adding nothing still runs the check, which finds chapter 1 again and stays quiet.
    coins().addCurrency(0);
    EXPECT_FALSE(story.exclamationMark);
    coins().addCurrency(200);  // the second as well
    EXPECT_TRUE(story.exclamationMark);
}

// Covers both ends of the chapter list: an index past the end falls back to the last chapter, and
// completing the last one returns the player to regular levels. The home switch turns on only when
// the index stands exactly at the last chapter, 2 of 0 to 2.
TEST_F(Story, TheLatestChapterOpensAndTheLastSwitchesTheHomeOn) {
    GameManager& manager = startGame();
    settle(manager);
    LoveStoryLevelPackManager& story = pack();
    story.currentLevelIndex = 7;  // beyond the last: the last opens
    flags->showHomeDeco = false;
    story.loadLatestLevel(false);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "three");
    EXPECT_TRUE(manager.level->isSpecialLevel);
    EXPECT_EQ(manager.level->specialLevelPackName, "Story");
    EXPECT_FALSE(flags->showHomeDeco);  // the pack stands past its last level, not at it
    // The level's overlay over a chapter has no settings, no restart and no level number.
    Object& overlay = spawn(R"(
name: Gameplay
components:
  - RectTransform
  - Canvas
  - {UIGameplay: {levelIndexText: /Level/Number:Text}}
  - {BlendShapeGameplayUI: {settingsButton: /Settings:Button, restartButton: /Restart:Button}}
children:
  - {name: Settings, components: [RectTransform, Image, Button]}
  - {name: Restart, components: [RectTransform, Image, Button]}
  - {name: Level, components: [RectTransform, Image], children: [{name: Number, components: [RectTransform, Text]}]}
)");
    step();
    // All three objects start out active in the yaml, so finding them inactive shows that the
    // overlay reacted to the special level loaded above.
    EXPECT_FALSE(overlay.find("Settings")->activeSelf());
    EXPECT_FALSE(overlay.find("Restart")->activeSelf());
    EXPECT_FALSE(overlay.find("Level")->activeSelf());
    destroy(overlay);
    step();
    story.currentLevelIndex = 2;
    // The switch and its preference are checked before settle(), as they are set within this call
    // and not when the chapter has finished loading.
    story.loadLatestLevel(false);
    EXPECT_TRUE(flags->showHomeDeco);
    EXPECT_EQ(Preferences::getInt("abShowHomeDecoConfigKey"), 1);
    settle(manager);

    // Leaving a completed chapter goes on to the regular levels after the last one.
    manager.level->willInterceptComplete();
    EXPECT_EQ(story.currentLevelIndex, 3);
    EXPECT_FALSE(story.isLastLevel());
    // Must follow willInterceptComplete(), which has moved the index to 3. With no chapter at that
    // index, leaving starts a regular level instead.
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_FALSE(manager.level->isSpecialLevel);
}

// The same two calls as at the end of the story, in the same order, but from index 0: completing
// moves the index to 1, and leaving then loads the chapter found there. The index has to move
// first, or the same chapter would open again.
TEST_F(Story, AChapterLeadsIntoTheNextWithoutAnAd) {
    GameManager& manager = startGame();
    settle(manager);
    LoveStoryLevelPackManager& story = pack();
    story.loadLatestLevel(false);
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");
    manager.level->willInterceptComplete();
    manager.level->willInterceptDestroy();
    settle(manager);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_TRUE(manager.level->isSpecialLevel);
}

TEST_F(Story, AStoryWithoutChaptersLogsAndStartsNothing) {
    GameManager& manager = startGame();
    settle(manager);
    LoveStoryLevelPackManager& story = pack(0, "packs/none");
    // Counted before the call and compared after settle(), so that a load started late would show
    // up as well.
    int loads = manager.levelsLoaded;
    story.loadLatestLevel(false);
    settle(manager);
    EXPECT_TRUE(log.contains("The story has no chapters to open", LogLevel::Error));
    EXPECT_EQ(manager.levelsLoaded, loads);
}

// Goes through the whole path of the play button: the item is owned and its ad watched before the
// screen is spawned, a click starts the story, and the screen hides its exit, its items and the
// button. The chapter moves from the Wait step to Story, the step Wait names as its next.
TEST_F(Story, OwningEveryItemOffersPlayWhichStartsTheChapterOnce) {
    LoveStoryLevelPackManager& story = pack();
    item("a").markRvWatched();
    own("a");
    // The badge is set by hand so that its clearing, a couple of frames after the start, can be
    // seen.
    story.addExclamationMark();
    Object& level = spawn(chapter("story/a", {"a"}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step();
    EXPECT_EQ(canvas.storyLevel.get(), level.getComponent<StoryLevel>());
    EXPECT_EQ(level.getComponent<StoryLevel>()->husky.get(), level.find("Dog")->getComponent<StoryHusky>());
    EXPECT_TRUE(shown(canvas.playButton));  // the template's first state: watched, so play
    EXPECT_FALSE(shown(canvas.playRvButton));
    step(3);
    EXPECT_TRUE(canvas.rvButtonShown);
    canvas.playButton->click();
    EXPECT_TRUE(canvas.storyStarted);
    EXPECT_TRUE(level.find("Story")->activeSelf());  // the chapter's step ran on
    EXPECT_FALSE(level.find("Canvas/Exit")->activeSelf());
    EXPECT_FALSE(level.find("Canvas/Items")->activeSelf());
    EXPECT_FALSE(shown(canvas.playButton));
    step(2);
    EXPECT_FALSE(story.exclamationMark);
    canvas.handlePlayClicked();  // again: only the button is disabled
    EXPECT_FALSE(canvas.playButton->interactable());
    // A second start would have moved the chapter on from this step, so finding Story still
    // current shows that the repeated call did nothing.
    EXPECT_EQ(level.getComponent<BlendShapeLevel>()->currentCutScene.get(),
              level.find("Story")->getComponent<CutScene>());
}

// The ad for a is not watched, so this screen would normally offer the ad button. BeginStory
// starts the chapter from the Wait step without a click, and the screen must then keep both
// buttons hidden.
TEST_F(Story, ABegunStoryKeepsItsButtonsHidden) {
    pack();
    own("a");
    Object& level = spawn(chapter("story/a", {"a"}));
    level.addComponent<BeginStory>().introCutScene = level.find("Wait")->getComponent<CutScene>();
    step(4);
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    EXPECT_TRUE(canvas.storyStarted);
    // This flag records that the step for an all-owned chapter has run, not that a button can be
    // seen; here it is true while both buttons are inactive.
    EXPECT_TRUE(canvas.rvButtonShown);
    EXPECT_FALSE(shown(canvas.playButton));
    EXPECT_FALSE(shown(canvas.playRvButton));
    EXPECT_TRUE(level.find("Story")->activeSelf());
}

// The ad must be rewarded once per click sequence, and its result must not depend on the screen
// that asked for it. The first half lets the ad end with the screen in place, the second destroys
// the screen while the ad is running.
TEST_F(Story, TheAdOfAChapterIsWatchedOnceAndCountsAfterTheScreenIsGone) {
    pack();
    own("a");
    seconds(7);  // past the ad network's preload
    Object& level = spawn(chapter("story/a", {"a"}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    EXPECT_TRUE(shown(canvas.playRvButton));
    EXPECT_FALSE(shown(canvas.playButton));
    canvas.playRvButton->click();
    canvas.playRvButton->click();  // during the ad: ignored
    EXPECT_TRUE(canvas.adRunning);
    seconds(4);
    EXPECT_TRUE(item("a").wasRvWatched());
    EXPECT_TRUE(canvas.storyStarted);

    // Removes the watched mark of item a, so a second screen has an ad to offer again.
    Preferences::deleteKey("StoryItemRva");
    Object& again = spawn(chapter("story/a", {"a"}));
    auto& second = *again.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    second.playRvButton->click();
    // The screen goes before the ad ends, so the reward has to be written through something that
    // outlives the canvas. From here on the reference to it must not be used.
    destroy(again);
    seconds(4);
    EXPECT_TRUE(item("a").wasRvWatched());
}

TEST_F(Story, AChapterWithoutItsModelNeedsNoAd) {
    pack();
    Object& level = spawn(chapter("", {}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    EXPECT_TRUE(canvas.wasRvWatched());
    EXPECT_TRUE(shown(canvas.playButton));
    EXPECT_FALSE(shown(canvas.playRvButton));
    EXPECT_FALSE(canvas.rvButtonShown);  // no buy buttons: the all-owned step never runs
}

// Two screens with the same option behave differently. For b the ad is waived by a switch, so the
// play button is shown and waits for a click; for a the ad really was watched, and the story
// starts without the button.
TEST_F(Story, SecondChapterSwitchAndAvoidedPlayButton) {
    pack();
    own("b");
    // Item b carries no watched mark, so its play button can only come from this switch.
    flags->secondStoryNoRv = true;
    Object& second = spawn(chapter("story/b", {"b"}, ", avoidShowingPlayButton: true"));
    auto& canvas = *second.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    EXPECT_TRUE(shown(canvas.playButton));  // shown, never started by itself
    EXPECT_FALSE(canvas.storyStarted);
    destroy(second);

    own("a");
    item("a").markRvWatched();
    Object& first = spawn(chapter("story/a", {"a"}, ", avoidShowingPlayButton: true"));
    auto& auto_ = *first.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    EXPECT_TRUE(auto_.storyStarted);  // started a few frames in, without a click
}

// Buys the dearer item first so that one purchase changes both buttons: 250 less 200 leaves 50,
// which turns b to owned and puts a, at 100, out of reach.
TEST_F(Story, BuyButtonsShowTheirLookSpendAndFlyCoins) {
    pack(250);
    Object& level = spawn(chapter("story/a", {"a", "b"}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step();
    Object& a = *level.find("Canvas/Items/a");
    Object& b = *level.find("Canvas/Items/b");
    EXPECT_TRUE(a.find("Buy")->activeSelf());
    EXPECT_TRUE(a.find("Badge")->activeSelf());
    EXPECT_EQ(a.find("Price")->getComponent<Text>()->text(), "100");
    b.getComponent<StoryItemUI>()->Button_PurchaseItem();
    EXPECT_EQ(coins().count, 50);
    EXPECT_TRUE(b.find("Owned")->activeSelf());
    EXPECT_EQ(b.find("Shelf")->transform().childCount(), 1u);             // the item's object
    // The eight are the canvas's authored children, from Play to Items; the flying coins are added
    // beside them as copies and have to be gone again after three seconds.
    EXPECT_EQ(level.find("Canvas")->transform().childCount(), 8u + 20u);  // twenty coins on their way
    EXPECT_FALSE(a.find("Badge")->activeSelf());                          // 50 no longer buys the first
    // With 50 coins this purchase is refused, which brings up the toast and leaves the displayed
    // count at 50.
    a.getComponent<StoryItemUI>()->Button_PurchaseItem();
    EXPECT_TRUE(a.find("Toast")->activeSelf());
    EXPECT_EQ(canvas.currencyCount, 50);
    seconds(3);
    EXPECT_EQ(level.find("Canvas")->transform().childCount(), 8u);
    // Item a is still not owned, so the step that follows a full set of purchases has not run.
    EXPECT_FALSE(canvas.rvButtonShown);
}

// The offer's switch raises the authored label of +250 to +300, and the amount paid must match it:
// the balance goes from 0 to 300. Afterwards the story is opened again at its current chapter, the
// first.
TEST_F(Story, TheCoinOfferPaysOnceThenReopensTheStory) {
    GameManager& manager = startGame();
    settle(manager);
    LoveStoryLevelPackManager& story = pack();
    flags->gemRv300 = true;
    seconds(7);
    Object& level = spawn(chapter("story/c", {}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step();
    EXPECT_EQ(level.find("Canvas/Gem/Label")->getComponent<Text>()->text(), "+300");
    // The button is authored inactive and is switched on here by hand, so the test does not depend
    // on the rules for showing the offer.
    canvas.gemButton->object().setActive(true);
    Image& look = *canvas.gemButton->object().getComponent<Image>();
    float alpha = look.alpha();
    canvas.handleGemButtonClick();
    canvas.handleGemButtonClick();  // during the ad: ignored, and not dimmed again
    // Dimming twice would leave 0.49 of the alpha, so 0.7 shows that the second click returned
    // before touching the image.
    EXPECT_NEAR(look.alpha(), alpha * 0.7f, 1e-4);
    destroy(level);  // the grant outlives the screen
    seconds(4);
    settle(manager);
    EXPECT_EQ(coins().count, 300);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_TRUE(manager.level->isSpecialLevel);
    (void)story;
}

// Once the screen is leaving, further exits, a restart and a purchase are ignored. The load
// counter may rise by one only, however many of them arrive in the same frame.
TEST_F(Story, ExitLeadsOnOnce) {
    GameManager& manager = startGame();
    settle(manager);
    pack();
    Object& level = spawn(chapter("story/a", {"a"}));
    auto& canvas = *level.find("Canvas")->getComponent<StoryCanvas>();
    step();
    int loads = manager.levelsLoaded;
    // Enough for item a at 100, so the unchanged balance below comes from the leaving screen and
    // not from a lack of coins.
    coins().count = 500;
    canvas.handleExitClick();
    canvas.handleExitClick();
    canvas.handleRestartClick();
    level.find("Canvas/Items/a")->getComponent<StoryItemUI>()->Button_PurchaseItem();  // while the screen leaves
    EXPECT_EQ(coins().count, 500);
    settle(manager);
    step(5);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_FALSE(manager.level->isSpecialLevel);
}

// Without extra fields the button shows when the story has been begun or a chapter is in reach: 0
// and -1 hide it, 1 and -1 or 0 and 3 show it. The two options narrow this further, one to a set
// badge, the other to a story not yet at its last chapter, index 2 of three.
TEST_F(Story, TheStoryButtonShowsByItsRulesAndOpensTheStoryOnce) {
    GameManager& manager = startGame();
    settle(manager);
    LoveStoryLevelPackManager& story = pack();
    // The fields text is pasted inside the component's braces, so anything but an empty string has
    // to begin with a comma.
    auto button = [&](const std::string& fields) -> StoryButton& {
        Object& o = spawn("name: B\ncomponents: [Button, {StoryButton: {button: /:Button, exclamationMark: /Badge" +
                          fields + "}}]\nchildren: [{name: Badge, active: false}]");
        return *o.getComponent<StoryButton>();
    };
    struct Case {
        int current, accessible;
        bool badge;
        std::string fields;
        bool shows;
    };
    for (const Case& c : {
             Case{0, -1, false, "", false},
             Case{1, -1, false, "", true},
             Case{0, 3, false, "", true},
             Case{1, -1, false, ", showOnlyIfExclamationMarkActive: true", false},
             Case{1, -1, true, ", showOnlyIfExclamationMarkActive: true", true},
             Case{2, -1, false, ", showOnlyIfStoryNotFinished: true", false},
             Case{2, -1, false, "", true},
         }) {
        // The pack's state is written directly, with no coins involved, and must be in place
        // before the button is spawned and stepped.
        story.currentLevelIndex = c.current;
        story.highestAccessibleLevelIndex = c.accessible;
        story.exclamationMark = c.badge;
        StoryButton& b = button(c.fields);
        step();
        EXPECT_EQ(b.object().activeSelf(), c.shows) << c.current << c.fields;
        // The badge follows the pack's mark whether or not the button itself is shown.
        EXPECT_EQ(b.object().find("Badge")->activeSelf(), c.badge);
        destroy(b.object());
    }
    story.currentLevelIndex = 1;
    story.exclamationMark = true;
    StoryButton& b = button("");
    step();
    int loads = manager.levelsLoaded;
    // Two clicks before any frame passes: only one level may load, the chapter at index 1, and
    // opening it clears the badge.
    b.button->click();
    b.button->click();
    settle(manager);
    step(3);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_FALSE(story.exclamationMark);
}

// With the switch on, the handler marks the first chapter's ad as watched, turns the coin offer
// on, and clears the canvas's option that would have kept the play button away.
TEST_F(Story, TheFreeFirstChapterIsMarkedWatchedAndShowsTheCoinOffer) {
    pack();
    flags->firstStoryLevelFree = true;
    Object& level = spawn(chapter("story/a", {}, ", avoidShowingPlayButton: true"));
    // The handler is added by code and gets its model and canvas before the first step, because it
    // works from both once frames run.
    auto& handler = level.addComponent<FirstStoryLevelFreeFeatureFlagHandler>();
    handler.firstStoryLevelModel = &item("a");
    handler.storyCanvas = level.find("Canvas")->getComponent<StoryCanvas>();
    step(4);
    EXPECT_TRUE(item("a").wasRvWatched());
    EXPECT_TRUE(flags->showGemButton);
    EXPECT_FALSE(handler.storyCanvas->avoidShowingPlayButton);
}

// The provider asks the manager for its present level each time instead of keeping a transform, so
// the answer changes as soon as another level is put in place.
TEST_F(Story, TheTransitionFollowsTheLoadedChaptersDog) {
    GameManager& manager = startGame();
    settle(manager);
    pack();
    Object& holder = spawn("name: Provider\ncomponents: [StoryCharacterTransformProvider]");
    auto& provider = *holder.getComponent<StoryCharacterTransformProvider>();
    EXPECT_EQ(provider.getTransform(), nullptr);  // a regular level has no dog
    Object& level = spawn(chapter("", {}));
    // Puts the spawned chapter in place of the loaded level by hand, which avoids a level load;
    // the dog is found after one more frame.
    manager.level = level.getComponent<Level>();
    step();
    EXPECT_EQ(provider.getTransform(), &level.find("Dog")->transform());
}

}  // namespace
}  // namespace zel::game

namespace zel::game {
namespace {

// The chapter starts when the last page is shown, not when the reader closes the book. Pages turn
// after one second each, so at 1.5 seconds the second page is up, and by 3 seconds the third.
TEST_F(Story, TheBookScreenStartsItsChapterOnceItsLastPageIsShown) {
    content.write("ui/page.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
    GameManager& manager = startGame();
    settle(manager);
    auto* level = manager.level->object().getComponent<ProbeLevel>();
    ASSERT_TRUE(level);
    // The level has run before the book appears, so starts are compared with this number and not
    // with zero.
    int starts = level->starts;
    // Reaching the last page fires pagesFinished, which calls two targets: the screen component
    // that starts the chapter, and the object that is switched on. The book does not need to know
    // either of them.
    Object& book = spawn(R"(
name: Book
components:
  - RectTransform
  - Canvas
  - StoryBookUI
  - BookDefinition: {bookPages: [ui/page, ui/page, ui/page]}
  - StoryBook:
      definition: /:BookDefinition
      page: /Page:BookPageHolder
      autoFlipSeconds: 1
      pagesFinished: [{target: "/:StoryBookUI", call: handlePagesFinished}, {target: /Story screen, call: setActive, with: true}]
children:
  - name: Page
    components: [RectTransform, BookPageHolder]
    children: [{name: Sheet, components: [RectTransform, Image, {BookPage: {image: "/Page/Sheet:Image"}}]}]
  - {name: Story screen, active: false}
)");
    auto& screen = *book.getComponent<StoryBookUI>();
    seconds(1.5f);
    EXPECT_EQ(level->starts, starts) << "the second of three pages";
    EXPECT_FALSE(book.find("Story screen")->activeSelf());
    seconds(1.5f);
    EXPECT_TRUE(screen.started);
    EXPECT_EQ(level->starts, starts + 1) << "the last page starts the chapter";
    EXPECT_TRUE(book.find("Story screen")->activeSelf());
    // Calls the handler again by hand; the started flag has to keep the level from being started
    // twice.
    screen.handlePagesFinished();
    seconds(3);
    EXPECT_EQ(level->starts, starts + 1) << "once";
}

// Uses the project's own content folder instead of a temporary one, since the pages refer to the
// real ui/reward images.
class Book : public zel::testing::WorldTest {
protected:
    Book() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }
};

// A single sheet shows all the pages in turn, so progress is read from its title and picture. The
// listener counts how often the end is announced; it must stay at one, even when a further flip is
// tried and more time passes.
TEST_F(Book, PagesTurnByThemselvesAndByHandAndTheEndIsToldOnce) {
    Object& o = spawn(R"(
name: Book
components:
  - BookDefinition: {bookPages: [ui/reward_story, ui/reward_cake, ui/reward_ball], bookPageTitles: [One, Two, Three]}
  - StoryBook: {definition: "/:BookDefinition", page: "/Page:BookPageHolder", autoFlipSeconds: 2, flipSeconds: 0.4, pageColor: [1, 1, 1, 0]}
children:
  - name: Page
    components: [RectTransform, BookPageHolder]
    children:
      - name: Sheet
        components: [BookPage: {image: "/Page/Sheet/Picture:Image", backgroundImage: "/Page/Sheet:Image", shadow: "/Page/Sheet/Shadow:Image", title: "/Page/Sheet/Title:Text"}, RectTransform, Image]
        children:
          - {name: Picture, components: [RectTransform, Image]}
          - {name: Shadow, components: [RectTransform, Image]}
          - {name: Title, components: [RectTransform, Text]}
)");
    auto& book = *o.getComponent<StoryBook>();
    int told = 0;
    book.pagesFinished.addListener(book, [&told] { ++told; });
    step();
    Text& title = *o.find("Page/Sheet/Title")->getComponent<Text>();
    EXPECT_EQ(title.text(), "One");
    EXPECT_FALSE(o.find("Page/Sheet/Shadow")->activeSelf());  // a see-through page casts none
    EXPECT_FALSE(book.flip(false));                           // nothing before the first page
    // 150 frames are 2.5 seconds: 2 until the page turns by itself and 0.4 for the turn, so the
    // second page has settled but is not yet due to turn.
    step(int(2.5f * 60));
    EXPECT_EQ(book.currentPage, 1);
    EXPECT_EQ(title.text(), "Two");
    EXPECT_EQ(o.find("Page/Sheet/Picture")->getComponent<Image>()->sprite.get(),
              world.resources().load<Sprite>("ui/reward_cake").get());
    EXPECT_TRUE(book.flip(true));
    EXPECT_FALSE(book.flip(true));  // one page turns at a time
    // Half a second, longer than the 0.4 a turn takes, so the flip begun by hand has ended and the
    // third page is up.
    step(30);
    EXPECT_EQ(title.text(), "Three");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(book.flip(true));  // the last page
    // Well beyond the 2 seconds after which a page turns by itself: on the last page the timer
    // must neither turn nor announce the end again.
    step(5 * 60);
    EXPECT_EQ(told, 1);
}

TEST_F(Book, ABookWithoutPagesIsLoggedAndTheBookScreenShowsWithoutFading) {
    spawn("name: Empty\ncomponents: [StoryBook]");
    step();
    EXPECT_TRUE(log.contains("A story book needs its pages", LogLevel::Error));
    Object& screen = spawn(
        "name: Book screen\ncomponents: [RectTransform, StoryBookUI]\nchildren: [{name: Cover, components: "
        "[RectTransform, Image]}]");
    step(2);
    EXPECT_FLOAT_EQ(screen.find("Cover")->getComponent<Image>()->alpha(), 1);  // the screens' fade-in would start at 0
}

}  // namespace
}  // namespace zel::game
