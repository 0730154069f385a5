/*
 * Turns keys and typed lines into developer actions. Once a frame the console maps the first
 * pressed key to one action; Return splits the field's line into words, hands that one event to
 * the listeners and then stores the line for recall. DebugCommands joins the listeners on its
 * first frame, works on a trimmed copy of the words, and answers in the log and on the reply line.
 * The event's cursor is state that its checks share: a check that restarts it comes first, and
 * those that continue follow. The collection scene's controller works on stored preferences and
 * coins without the console.
 */
#include "game/services/devtools/debug_console.hpp"

#include "engine/canvas/text.hpp"
#include "engine/canvas/text_field.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/packs/story_item_model.hpp"
#include "game/meta/story/story_pack.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace zel::game {

// ---- the command --------------------------------------------------------------------------------------------------

DebugConsoleEvent::DebugConsoleEvent(const std::string& text) {
    // The first word has to exist before the loop appends to back(). "coins 200" gives two words,
    // and "coins " gives "coins" and an empty one.
    words.emplace_back();
    for (char c : text) {
        // std::isspace is undefined for a negative value, which a plain char can hold for the
        // bytes of non-ASCII text.
        if (std::isspace(static_cast<unsigned char>(c)))
            words.emplace_back();
        else
            words.back() += c;
    }
}

// Accepts a word only as a whole: "+5" gives 5, while "12a", "+", "2147483648" and an empty word
// fail. `value` means something only when this returns true.
bool DebugConsoleEvent::parseInt(const std::string& word, int& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    if (begin != end && *begin == '+') {
        ++begin;  // from_chars takes a minus sign only
        // Without this test "+-5" would pass as -5 once the plus is skipped.
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end || *begin == '+') return false;
    auto [at, ec] = std::from_chars(begin, end, value);
    return ec == std::errc{} && at == end;
}

bool DebugConsoleEvent::isString(const std::string& s) {
    iteratedIndex = 0;
    return andString(s);
}

bool DebugConsoleEvent::andString(const std::string& s) {
    if (iteratedIndex < 0 || size_t(iteratedIndex) >= words.size()) return false;
    // The cursor steps even on a mismatch, so trying a second word at the same place needs the
    // cursor put back first.
    return words[size_t(iteratedIndex++)] == s;
}

bool DebugConsoleEvent::isStrings(const std::vector<std::string>& strings) {
    // Has to come first: std::equal takes its length from `strings` and would read past the end of
    // a shorter command.
    if (strings.size() > words.size()) return false;
    if (!std::equal(strings.begin(), strings.end(), words.begin())) return false;
    iteratedIndex = int(strings.size());
    return true;
}

bool DebugConsoleEvent::isInt() {
    iteratedIndex = 0;
    return andInt();
}

bool DebugConsoleEvent::andInt() {
    if (iteratedIndex < 0 || size_t(iteratedIndex) >= words.size()) return false;
    int value = 0;
    // A failed parse leaves the cursor on the word, so another check can still look at it as text.
    if (!parseInt(words[size_t(iteratedIndex)], value)) return false;
    ++iteratedIndex;
    return true;
}

int DebugConsoleEvent::getInt(int index) const {
    if (index < 0 || size_t(index) >= words.size())
        throw std::out_of_range("no word " + std::to_string(index) + " in a command of " +
                                std::to_string(words.size()));
    int value = 0;
    if (!parseInt(words[size_t(index)], value))
        throw std::invalid_argument("'" + words[size_t(index)] + "' is not a whole number");
    return value;
}

int DebugConsoleEvent::popInt() {
    // The cursor stands one past the number just accepted, so at 0 there is nothing to step back
    // to. After "coins 200" it is 2, goes back to 1, and word 1 is read as 200.
    if (iteratedIndex <= 0) throw std::out_of_range("no number was just read");
    return getInt(--iteratedIndex);
}

std::string DebugConsoleEvent::remainingText() {
    std::string text;
    // A cursor past the last word gives an empty text. Otherwise the text ends in a space, which
    // the caller removes if it is unwanted.
    for (size_t i = size_t(std::max(iteratedIndex, 0)); i < words.size(); ++i) text += words[i] + " ";
    iteratedIndex = 0;
    return text;
}

// ---- the console --------------------------------------------------------------------------------------------------

void DebugConsole::describe(TypeBuilder<DebugConsole>& type) {
    using D = DebugConsole;
    type.runTimeField("inputField", &D::inputField)
        .operation("send", &D::send)
        .operation("recall", &D::recall)
        .operation("nextLanguage", &D::nextLanguage)
        .operation("nextStep", &D::nextStep)
        .operation("faster", &D::faster)
        .operation("slower", &D::slower);
}

void DebugConsole::onFirstFrame() {
    inputField = object().getComponent<TextField>();
    if (!inputField) logWarning("the developer console has no text field on its object: typed commands go nowhere");
}

void DebugConsole::onUpdate() {
    // While the device's keyboard is up (a tester typing the developer code, say) the keys are its own: the console
    // lets go of its line and acts on none of them, so nothing typed there is sent, remembered or shown.
    if (platform::Platform::current().device().keyboardStatus() == platform::KeyboardStatus::Visible) {
        if (inputField) inputField->deactivate();
        return;
    }
    if (Input::keyPressed(KEY_SEND)) return send();
    if (Input::keyPressed(KEY_FOCUS)) {
        if (inputField) inputField->activate();
        return;
    }
    // The debugger's break: there is no editor to pause, so the key is only taken.
    if (Input::keyPressed(KEY_BREAK)) return;
    if (Input::keyPressed(KEY_RECALL)) return recall();
    if (Input::keyPressed(KEY_NEXT_LEVEL)) {
        if (GameManager::Instance) GameManager::Instance->loadNextLevel();
        return;
    }
    if (Input::keyPressed(KEY_PREVIOUS_LEVEL)) {
        if (GameManager::Instance) GameManager::Instance->loadPrevLevel();
        return;
    }
    if (Input::keyPressed(KEY_NEXT_LANGUAGE)) return nextLanguage();
    if (Input::keyPressed(KEY_NEXT_STEP)) return nextStep();
    if (Input::keyPressed(KEY_FASTER)) return faster();
    if (Input::keyPressed(KEY_SLOWER)) return slower();
}

// Listeners share this one event by reference, so one that moves the cursor or edits the words
// changes what a later one sees. The line is stored after delivery whether or not a listener
// understood it.
void DebugConsole::send() {
    std::string text = inputField ? inputField->text() : std::string();
    DebugConsoleEvent event(text);
    if (events.count() > 0) events.deliver(event);
    Preferences::setString(LAST_COMMAND_KEY, text);
    Preferences::save();
    if (inputField) inputField->setText("");
}

void DebugConsole::recall() {
    // Only fills the field; the command runs again when Return is pressed.
    if (inputField) inputField->setText(Preferences::getString(LAST_COMMAND_KEY));
}

// Finds the current locale by name and selects the next one by code. With three locales the third
// leads back to the first; a current locale that is not in the list changes nothing.
void DebugConsole::nextLanguage() {
    const std::vector<Locale>& locales = Localization::locales();
    const std::string& name = Localization::selectedLocale().name;
    auto it = std::find_if(locales.begin(), locales.end(), [&](const Locale& l) { return l.name == name; });
    if (it == locales.end()) return;
    ++it;
    Localization::selectLocale((it == locales.end() ? locales.front() : *it).code);
}

void DebugConsole::nextStep() {
    Level* level = GameManager::Instance ? GameManager::Instance->level.get() : nullptr;
    // dynamic_cast of a null pointer gives null, so no manager, no level and a level of another
    // kind all end at the test below.
    auto* blendShapeLevel = dynamic_cast<BlendShapeLevel*>(level);
    // Between steps (the level starting or finishing) there is nothing to advance.
    if (!blendShapeLevel || !blendShapeLevel->currentCutScene) return;
    blendShapeLevel->currentCutScene->advanceCutScene();
}

// Two quick presses from 1.0 give 1.5 and then 2.0. Each press kills the earlier tween, so the
// delay before the return to 1.0 starts again; without the kill, two tweens would be setting the
// scale at the same time.
void DebugConsole::faster() {
    Clock::setTimeScale(Clock::timeScale() + 0.5f);
    timeScaleTween.kill();
    timeScaleTween = Tweens::to(
                         this, [] { return Clock::timeScale(); }, [](float v) { Clock::setTimeScale(v); }, 1.0f, 2.0f)
                         .delay(1.0f);
}

// Steps from 1.0 to 0.5 to 0 and stays there, since the scale must not go negative. Unlike
// faster(), it starts no tween back to normal.
void DebugConsole::slower() { Clock::setTimeScale(std::max(Clock::timeScale() - 0.5f, 0.0f)); }

// ---- the console's commands ---------------------------------------------------------------------------------------

void DebugCommands::describe(TypeBuilder<DebugCommands>& type) {
    type.field("console", &DebugCommands::console)
        .field("replyText", &DebugCommands::replyText)
        .runTimeField("reply", &DebugCommands::reply);
}

void DebugCommands::onFirstFrame() {
    if (!console) return logWarning("{}: no console to answer", label());
    // The callback captures `this`, so it has to be disconnected before this object goes; the
    // owner passed here is what onDestroy disconnects by.
    console->events.add(*this, [this](DebugConsoleEvent& command) { handle(command); });
}

void DebugCommands::onDestroy() {
    if (console) console->events.remove(*this);
}

void DebugCommands::handle(DebugConsoleEvent& typed) {
    // White space before or after a command is no part of it, and a line of nothing else is Return on an empty line.
    auto filled = [](const std::string& word) { return !word.empty(); };
    auto first = std::find_if(typed.words.begin(), typed.words.end(), filled);
    if (first == typed.words.end()) return;
    // base() of the reverse iterator points one past the last filled word, which is the end that
    // assign expects. The words "", "coins", "5", "" leave the middle two.
    auto last = std::find_if(typed.words.rbegin(), typed.words.rend(), filled).base();
    // A separate event keeps the typed words and their cursor unchanged for the other listeners.
    DebugConsoleEvent command("");
    command.words.assign(first, last);
    if (command.isString("coins")) {
        // After "coins 200" the cursor is 2, the number of words. "coins 200 5" stops at 2 of 3,
        // and two spaces before the number put an empty word where it is expected, so both get the
        // usage answer.
        if (!command.andInt() || command.iteratedIndex != int(command.words.size()))
            return answer("coins takes one whole number: coins 200");
        int amount = command.popInt();
        if (!CurrencyManager::Instance) return answer("There is no coin balance here");
        CurrencyManager::Instance->addCurrency(amount);
        return answer("Coins: " + std::to_string(CurrencyManager::Instance->count));
    }
    // isString moved the cursor past the first word although it did not match; without the reset
    // the answer would leave that word out.
    command.iteratedIndex = 0;
    std::string text = command.remainingText();
    if (!text.empty()) text.pop_back();
    answer("Unknown command '" + text + "'. Commands: coins N");
}

void DebugCommands::answer(std::string text) {
    // Logged before the move, which leaves `text` with unspecified contents. The reply is kept
    // even when there is no text object to show it.
    logInfo("console: {}", text);
    reply = std::move(text);
    if (replyText) replyText->setText(reply);
}

// ---- the collection scene -----------------------------------------------------------------------------------------

void DebugBreak::describe(TypeBuilder<DebugBreak>&) {}

void CollectionSceneController::describe(TypeBuilder<CollectionSceneController>& type) {
    using C = CollectionSceneController;
    type.field("allItemsController", &C::allItemsController)
        .operation("DeleteAllPreferences", &C::DeleteAllPreferences)
        .operation("ResetPurchasedItems", &C::ResetPurchasedItems)
        .operation("AddCurrency", &C::AddCurrency);
}

void CollectionSceneController::onCreate() {
    if (allItemsController) allItemsController->InitializeModel();
}

void CollectionSceneController::DeleteAllPreferences() {
    // Clears everything kept in the preferences, the console's last command included.
    Preferences::deleteAll();
    Preferences::save();
}

void CollectionSceneController::ResetPurchasedItems() {
    if (!allItemsController) return logError("the collection scene has no story catalogue to reset");
    // Only the keys made of the prefix and an item's id are deleted, and the item objects
    // themselves are not changed here. Empty entries are skipped, and one save after the loop
    // covers all the deletions.
    for (const Ref<StoryItemModel>& item : allItemsController->allItems)
        if (item) Preferences::deleteKey(std::string(AllItemsController::ITEM_ID_PREFIX) + item->itemId);
    Preferences::save();
}

void CollectionSceneController::AddCurrency() {
    if (!CurrencyManager::Instance) return logError("the collection scene has no coin balance to add to");
    CurrencyManager::Instance->addCurrency(200);
}

}  // namespace zel::game
