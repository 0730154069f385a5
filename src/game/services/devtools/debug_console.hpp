#pragma once
// Developer tools for desktop runs: the keyboard console on a text field
// (typed commands for listeners, the last command recalled, level skipping,
// the language cycled, time sped up and slowed down), and the story
// collection's debug scene.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/tween/tween.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel {
class Text;
class TextField;
}  // namespace zel

namespace zel::game {

class AllItemsController;

/// A typed command split into words, with a cursor that listeners match it word by word with.
class DebugConsoleEvent {
public:
    /// Split at every white-space character: two spaces in a row give an empty word between them, and an empty
    /// text gives one empty word.
    explicit DebugConsoleEvent(const std::string& text);

    std::vector<std::string> words;
    int iteratedIndex = 0;

    /// From the first word: whether it is `s`.
    bool isString(const std::string& s);
    /// Whether the word at the cursor is `s` (exactly); the cursor moves on either way, unless past the end.
    bool andString(const std::string& s);
    /// Whether the command begins with these words; only then the cursor goes just past them.
    bool isStrings(const std::vector<std::string>& strings);
    /// From the first word: whether it is a whole 32-bit decimal integer.
    bool isInt();
    /// Whether the word at the cursor is a whole 32-bit decimal integer; the cursor moves on only when it is.
    bool andInt();
    /// The word at `index` as an integer; throws std::out_of_range for an index past the words and
    /// std::invalid_argument for a word that is not a 32-bit integer.
    int getInt(int index) const;
    /// The integer `andInt` just accepted: the cursor steps back one word and that word is read as `getInt` does.
    int popInt();
    /// The words from the cursor on, each followed by one space; the cursor goes back to the start.
    std::string remainingText();

    /// Whether a whole word is a 32-bit decimal integer, with an optional sign.
    static bool parseInt(const std::string& word, int& value);
};

class DebugConsole : public Script {
public:
    static void describe(TypeBuilder<DebugConsole>& type);
    static constexpr const char* LAST_COMMAND_KEY = "LastDebugCommand";

    /// Who hears the commands sent with Return. Listeners may join or leave while a command is delivered.
    class Listener {
    public:
        void add(const Entity& owner, std::function<void(DebugConsoleEvent&)> fn) {
            signal_.connect(owner, std::move(fn));
        }
        void remove(const Entity& owner) { signal_.disconnect(owner); }
        size_t count() const { return signal_.count(); }
        void deliver(DebugConsoleEvent& event) { signal_.emit(event); }

    private:
        Signal<DebugConsoleEvent&> signal_;
    };

    Listener events;
    Ref<TextField> inputField;  ///< The text field on the console's object, found on the first frame.
    Tween timeScaleTween;       ///< The running return to normal speed.

    /// The keys of the console, in the order they are tested; only the first pressed in a frame acts.
    static constexpr const char* KEY_SEND = "Return";
    static constexpr const char* KEY_FOCUS = "Escape";
    static constexpr const char* KEY_BREAK = "Tab";
    static constexpr const char* KEY_RECALL = "Up";
    static constexpr const char* KEY_NEXT_LEVEL = "Right";
    static constexpr const char* KEY_PREVIOUS_LEVEL = "Left";
    static constexpr const char* KEY_NEXT_LANGUAGE = "Right GUI";
    static constexpr const char* KEY_NEXT_STEP = "Down";
    static constexpr const char* KEY_FASTER = "=";
    static constexpr const char* KEY_SLOWER = "<";

    void send();
    void recall();
    void nextLanguage();
    void nextStep();
    void faster();
    void slower();

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// The console's own commands, answered on the line under it: "coins N" adds N coins (a negative N spends them).
/// A command it does not know, or one with a missing or bad number, changes nothing and says what it takes. White space
/// around a command is ignored, and a line of only white space gets no answer.
class DebugCommands : public Script {
public:
    static void describe(TypeBuilder<DebugCommands>& type);

    Ref<DebugConsole> console;  ///< Whose commands it answers.
    Ref<Text> replyText;        ///< Shows `reply`.
    std::string reply;          ///< The answer to the last command.

    void handle(DebugConsoleEvent& command);

private:
    void onFirstFrame() override;
    void onDestroy() override;
    void answer(std::string text);
};

/// Marks a place in a scene to stop at under a debugger; does nothing of itself.
class DebugBreak : public Script {
public:
    static void describe(TypeBuilder<DebugBreak>& type);

private:
    void onEnable() override {}
};

/// The story collection's debug scene: buttons that wipe the saved state, forget the bought items and add coins.
class CollectionSceneController : public Script {
public:
    static void describe(TypeBuilder<CollectionSceneController>& type);

    Ref<AllItemsController> allItemsController;

    void DeleteAllPreferences();
    void ResetPurchasedItems();
    void AddCurrency();

private:
    void onCreate() override;
};

}  // namespace zel::game
