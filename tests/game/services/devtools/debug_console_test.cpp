/*
 * Checks the debug console from the bottom up: how a typed line becomes words with a cursor, how
 * keys and text reach the console and its field, and what listeners such as the coin command do
 * with the result. Keyboard tests queue input events and step one frame, in which the console
 * either acts on a key or lets the field take text. Return turns the field's line into an event,
 * stores the line in the preferences and clears the field. Time scale, preferences and manager
 * instances are shared between tests, so the fixtures and tests set or reset them.
 */
#include "game/services/devtools/debug_console.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/text_field.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/packs/story_item_model.hpp"
#include "game/meta/story/story_pack.hpp"
#include "platform/platform.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <climits>
#include <memory>
#include <stdexcept>

namespace zel::game {
namespace {

using Words = std::vector<std::string>;

// Each separator ends a word, so a line with n of them has n + 1 words, and an empty line has one
// empty word.
TEST(DebugConsoleEvent, SplitsAtEveryWhiteSpaceCharacterKeepingEmptyWords) {
    struct Case {
        std::string text;
        Words words;
    } cases[] = {
        {"", {""}},
        {"coins 200", {"coins", "200"}},
        {"coins  5", {"coins", "", "5"}},
        {" lead", {"", "lead"}},
        {"trail ", {"trail", ""}},
        {"a\tb\nc", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        DebugConsoleEvent e(c.text);
        EXPECT_EQ(e.words, c.words) << "'" << c.text << "'";
        EXPECT_EQ(e.iteratedIndex, 0);
    }
}

// The table covers both ends of the range and one step beyond. The lowest value has a magnitude
// one greater than the highest, so the limit depends on the sign.
TEST(DebugConsoleEvent, AnIntegerIsAWholeSignedWordThatFitsIn32Bits) {
    struct Case {
        std::string word;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-17", true, -17},
        {"+8", true, 8},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"+-3", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        DebugConsoleEvent e(c.word);
        // A successful isInt moves the cursor past the word; a failed one leaves it at 0.
        EXPECT_EQ(e.isInt(), c.ok) << "'" << c.word << "'";
        if (c.ok) {
            EXPECT_EQ(e.getInt(0), c.value) << c.word;
            // Steps the cursor back over the word just accepted and reads it there. getInt before
            // it takes an index and leaves the cursor alone, so both give the same number.
            EXPECT_EQ(e.popInt(), c.value) << c.word;
        } else {
            EXPECT_EQ(e.iteratedIndex, 0) << c.word;
            EXPECT_THROW(e.getInt(0), std::invalid_argument) << c.word;
        }
    }
}

// The "is" calls match from the first word and the "and" calls go on from the cursor. A string
// test uses up its word even when it fails, but a number test moves on only when it succeeds.
TEST(DebugConsoleEvent, TheCursorMovesWordByWord) {
    DebugConsoleEvent e("coins  5");
    EXPECT_TRUE(e.isString("coins"));
    EXPECT_FALSE(e.andInt());  // the empty word between the spaces
    // Still 1: the failed number test left the empty word to be matched by the next line.
    EXPECT_EQ(e.iteratedIndex, 1);
    EXPECT_TRUE(e.andString(""));
    EXPECT_TRUE(e.andInt());
    EXPECT_EQ(e.popInt(), 5);
    // Reading took the cursor back from 3 to 2, so the same word can be accepted again.
    EXPECT_EQ(e.iteratedIndex, 2);
    EXPECT_TRUE(e.andInt());
    EXPECT_FALSE(e.andInt());  // past the end
    EXPECT_FALSE(e.andString("5"));

    // A word that does not match still moves the cursor on.
    DebugConsoleEvent f("level next 3");
    EXPECT_FALSE(f.isString("Level"));
    EXPECT_EQ(f.iteratedIndex, 1);
    EXPECT_TRUE(f.andString("next"));
    // Joins the words from the cursor on with a space after each, hence the one at the end, and
    // resets the cursor. The second call therefore returns the whole line.
    EXPECT_EQ(f.remainingText(), "3 ");
    EXPECT_EQ(f.iteratedIndex, 0);
    EXPECT_EQ(f.remainingText(), "level next 3 ");
}

TEST(DebugConsoleEvent, MatchingSeveralWordsMovesTheCursorOnlyOnSuccess) {
    DebugConsoleEvent one("coins");
    // Placed away from 0 so that an untouched cursor can be told from a reset one. The line is
    // also shorter than the pattern, which must fail without reading beyond its only word.
    one.iteratedIndex = 1;
    EXPECT_FALSE(one.isStrings({"coins", "add"}));
    EXPECT_EQ(one.iteratedIndex, 1);

    DebugConsoleEvent e("coins add 50");
    EXPECT_FALSE(e.isStrings({"coins", "take"}));
    EXPECT_EQ(e.iteratedIndex, 0);
    EXPECT_TRUE(e.isStrings({"coins", "add"}));
    EXPECT_EQ(e.iteratedIndex, 2);
    EXPECT_TRUE(e.andInt());
    EXPECT_EQ(e.popInt(), 50);
    // An empty pattern matches and has no words to pass, so the cursor goes to 0. A successful
    // match sets it to the number of words matched, counted from the start.
    EXPECT_TRUE(e.isStrings({}));
    EXPECT_EQ(e.iteratedIndex, 0);
}

TEST(DebugConsoleEvent, ReadingANumberOutsideTheWordsRaisesRatherThanReadingPastThem) {
    DebugConsoleEvent e("go 4");
    EXPECT_THROW(e.getInt(2), std::out_of_range);
    EXPECT_THROW(e.getInt(-1), std::out_of_range);
    // The cursor is at 0, so the word before it would have index -1.
    EXPECT_THROW(e.popInt(), std::out_of_range);  // nothing accepted yet
    EXPECT_EQ(e.iteratedIndex, 0);
    // Word 0 exists but is not a number, so the exception differs from that of a bad index.
    EXPECT_THROW(e.getInt(0), std::invalid_argument);
}

// A console and its text field on one object, fed through the real input queue.
class Console : public zel::testing::WorldTest {
protected:
    Console() {
        Preferences::install(nullptr);
        world.addSystem(std::make_unique<InputSystem>());
        Object& o = spawn(R"(
name: Console
components:
  - RectTransform
  - DebugConsole
  - TextField
)");
        console = o.getComponent<DebugConsole>();
        field = o.getComponent<TextField>();
        // One frame for the components to start before the first key arrives.
        step();
    }
    // The time scale is global, and the speed keys would otherwise leave it changed for later
    // tests.
    ~Console() override { Clock::setTimeScale(1); }
    // Each call takes a whole frame, so two calls are never seen together. To press two keys in
    // one frame, queue both and step once.
    void key(const std::string& name) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.text = name;
        Input::queue(e);
        step();
    }
    // Typed characters travel as a different kind of event from key presses, which is why a key
    // such as "=" adds nothing to the field.
    void type(const std::string& text) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = text;
        Input::queue(e);
        step();
    }
    DebugConsole* console = nullptr;
    TextField* field = nullptr;
};

TEST_F(Console, ReturnSendsTheTypedLineStoresItAndClearsTheField) {
    std::vector<Words> heard;
    Object& ear = spawn("name: Ear");
    // The words are copied because the event is only lent to the listener for the call.
    console->events.add(ear, [&](DebugConsoleEvent& e) { heard.push_back(e.words); });
    type("coins 5");  // not focused: nothing is taken
    EXPECT_EQ(field->text(), "");
    key("Escape");
    EXPECT_TRUE(field->isFocused());
    type("coins  5");
    EXPECT_EQ(field->text(), "coins  5");
    key("Return");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (Words{"coins", "", "5"}));
    // The line is stored as typed, with both spaces, and not put together again from its words.
    EXPECT_EQ(Preferences::getString(DebugConsole::LAST_COMMAND_KEY), "coins  5");
    EXPECT_EQ(field->text(), "");

    // An empty line is sent too, as one empty word, and remembered as empty.
    key("Return");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], (Words{""}));
    EXPECT_TRUE(Preferences::hasKey(DebugConsole::LAST_COMMAND_KEY));
    EXPECT_EQ(Preferences::getString(DebugConsole::LAST_COMMAND_KEY, "unset"), "");
}

TEST_F(Console, UpBringsBackTheLastLineAndOnlyTheFirstKeyOfAFrameActs) {
    Preferences::setString(DebugConsole::LAST_COMMAND_KEY, "coins 300");
    key("Up");
    EXPECT_EQ(field->text(), "coins 300");
    // Return and Up in one frame: Return comes first in the order, so the line is sent and not recalled.
    for (const char* name : {"Up", "Return"}) {
        InputEvent e;
        e.kind = InputEvent::Kind::Key;
        e.text = name;
        Input::queue(e);
    }
    // Up was queued first, so the console's own order decides and not the order of arrival. Had Up
    // acted at all, the field would hold "coins 300" again.
    step();
    EXPECT_EQ(field->text(), "");
}

TEST_F(Console, AListenerMayLeaveWhileACommandIsDelivered) {
    Object& first = spawn("name: First");
    Object& second = spawn("name: Second");
    int firstHeard = 0, secondHeard = 0;
    console->events.add(first, [&](DebugConsoleEvent&) {
        ++firstHeard;
        // The listener takes itself and the next one off the list while that list is being walked.
        // The second must not hear even the command in progress, and the second send reaches
        // nobody.
        console->events.remove(first);
        console->events.remove(second);
    });
    console->events.add(second, [&](DebugConsoleEvent&) { ++secondHeard; });
    console->send();
    console->send();
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(console->events.count(), 0u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Console, EqualsSpeedsUpThenEasesBackToNormalAndLessThanSlowsDownToAStop) {
    // Each press adds 0.5, so two take the scale from 1 to 1.5 and then 2.
    key("=");
    step(30);  // half a second of game time
    key("=");
    EXPECT_FLOAT_EQ(Clock::timeScale(), 2.0f);
    // The first press's return was cut short. The wait counts game time, running twice as fast now: 25 frames
    // are 0.83 s of it, still before the return begins; a few frames on it has begun.
    step(25);
    EXPECT_FLOAT_EQ(Clock::timeScale(), 2.0f);
    // 35 frames at double speed are 1.17 s of game time. The return has begun but is still far
    // from done, hence the two bounds.
    step(10);
    EXPECT_LT(Clock::timeScale(), 2.0f);
    EXPECT_GT(Clock::timeScale(), 1.5f);
    step(400);
    EXPECT_FLOAT_EQ(Clock::timeScale(), 1.0f);

    // Each press takes 0.5 off: 1, 0.5, 0. The third finds nothing left to take and must not turn
    // the scale negative.
    key("<");
    key("<");
    EXPECT_FLOAT_EQ(Clock::timeScale(), 0.0f);
    key("<");
    EXPECT_FLOAT_EQ(Clock::timeScale(), 0.0f);
    step(200);
    EXPECT_FLOAT_EQ(Clock::timeScale(), 0.0f);  // no return after slowing down
}

TEST_F(Console, DownWithoutACurrentStepDoesNothing) {
    Types::get<GameManager>();
    auto* gm = spawn("name: Game\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
    GameManager::Instance = gm;
    // A level that has no current step, so the key finds a game and a level but nothing to act on.
    gm->level = spawn("name: Level\ncomponents: [BlendShapeLevel]").getComponent<Level>();
    key("Down");
    EXPECT_EQ(errors(), 0);
    // Also keeps the shared pointer from outliving this test's world.
    GameManager::Instance = nullptr;
    key("Down");  // no game at all
    EXPECT_EQ(errors(), 0);
}

TEST_F(Console, KeysPressedArriveWhileTheFieldHasFocus) {
    key("Escape");
    type("abc");
    key("Backspace");
    EXPECT_EQ(field->text(), "ab");
    key("=");
    EXPECT_FLOAT_EQ(Clock::timeScale(), 1.5f);
    EXPECT_EQ(field->text(), "ab");  // a key is not typed text
}

TEST_F(Console, WhileTheDevicesKeyboardIsUpTheConsoleTakesNoKeysAndNoTyping) {
    // Seeded so that each leak would show: Return would store "co", Up would put "coins 5" in the
    // field, and "=" would raise the scale to 1.5.
    Preferences::setString(DebugConsole::LAST_COMMAND_KEY, "coins 5");
    key("Escape");
    type("co");
    // From here on, input belongs to the device's keyboard. The console's field loses its focus
    // but keeps the text it had.
    platform::Platform::of(world).device().openKeyboard("", true, true);
    type("8370");
    key("Return");
    key("Up");
    key("=");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "co");
    EXPECT_EQ(Preferences::getString(DebugConsole::LAST_COMMAND_KEY), "coins 5");
    EXPECT_FLOAT_EQ(Clock::timeScale(), 1.0f);
}

TEST_F(Console, TheCoinCommandAddsOnlyForAWellFormedLine) {
    auto* coins = spawn("name: Coins\ncomponents: [CurrencyManager]").getComponent<CurrencyManager>();
    CurrencyManager::Instance = coins;
    auto* commands = spawn("name: Commands\ncomponents: [DebugCommands]").getComponent<DebugCommands>();
    // Linked by hand before the step, so that the commands have their console when they start.
    commands->console = console;
    step();
    // The cases share one running balance: 250, then 200 after -50, and 207 after the last
    // accepted line. White space around a line is ignored, but a double space inside it makes an
    // empty word and is refused.
    struct Case {
        std::string line;
        int coins;
        std::string reply;
    } cases[] = {
        {"coins 250", 250, "Coins: 250"},
        {"coins -50", 200, "Coins: 200"},
        {"coins", 200, "coins takes one whole number: coins 200"},
        {"coins 5 6", 200, "coins takes one whole number: coins 200"},
        {"coins 99999999999", 200, "coins takes one whole number: coins 200"},
        {"coinz 5", 200, "Unknown command 'coinz 5'. Commands: coins N"},
        {" \tcoins 7 ", 207, "Coins: 207"},
        {"coins  7", 207, "coins takes one whole number: coins 200"},
        {" \t ", 207, ""},
    };
    for (const Case& c : cases) {
        // Cleared each time, so that the empty reply expected for a blank line cannot be an older
        // answer.
        commands->reply.clear();
        // The text is set directly. Return sends it even though the field was never focused.
        field->setText(c.line);
        key("Return");
        EXPECT_EQ(coins->count, c.coins) << c.line;
        EXPECT_EQ(commands->reply, c.reply) << c.line;
    }
    // The manager belongs to this test's world, so the shared pointer must not outlast it.
    CurrencyManager::Instance = nullptr;
}

// A catalogue of two story items on disk, cake and ball, each with its own file that the list
// refers to by path.
class Collection : public zel::testing::WorldTest {
protected:
    Collection() {
        Preferences::install(nullptr);
        for (const char* id : {"cake", "ball"})
            content.write(std::string("story/") + id + ".yaml",
                          std::string("asset: StoryItemModel\nitemId: ") + id + "\nitemPrice: 10\nlevelIndex: 1\n");
        content.write("story/items.yaml", "asset: AllItemsController\nallItems: [story/cake, story/ball]\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    zel::testing::TempFolder content;
};

TEST_F(Collection, TheButtonsForgetBoughtItemsWipeEverythingAndAddCoins) {
    // A purchase is stored under "StoryItem_" and the item's id. It is written before the spawn,
    // since the catalogue reads it when it is created.
    Preferences::setInt("StoryItem_cake", 1);
    Preferences::setInt("StoryItem_other", 1);
    Preferences::setInt("CurrencyCount", 40);
    Object& o = spawn(R"(
name: Collection
components:
  - CurrencyManager
  - CollectionSceneController: {allItemsController: story/items}
)");
    auto* scene = o.getComponent<CollectionSceneController>();
    auto* coins = o.getComponent<CurrencyManager>();
    CurrencyManager::Instance = coins;
    step();
    ASSERT_TRUE(scene->allItemsController);
    EXPECT_TRUE(scene->allItemsController->GetItemById("cake")->DidPurchaseItem);  // read on creation

    scene->AddCurrency();
    // 40 stored coins plus the 200 that one press adds. The new count is also written to the
    // preferences, as checked below.
    EXPECT_EQ(coins->count, 240);
    // Walks the catalogue's own items, so the key of an unknown id and the coins stay.
    scene->ResetPurchasedItems();
    EXPECT_FALSE(Preferences::hasKey("StoryItem_cake"));
    EXPECT_TRUE(Preferences::hasKey("StoryItem_other"));  // not one of the catalogue's
    EXPECT_EQ(Preferences::getInt("CurrencyCount"), 240);
    // Run last because it wipes the whole store, including what the earlier checks needed to find.
    scene->DeleteAllPreferences();
    EXPECT_FALSE(Preferences::hasKey("StoryItem_other"));
    EXPECT_FALSE(Preferences::hasKey("CurrencyCount"));
    CurrencyManager::Instance = nullptr;
}

}  // namespace
}  // namespace zel::game
