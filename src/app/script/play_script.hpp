#pragma once
// Play scripts: the game's end-to-end tests, one command a line. They act only
// through the input queue, as a finger would, and read state through the type
// tables.
//
//     until GameManager.levelIndex == 1 within 10
//     drag "Level/Hand plane/Point" to "Level/Pose/RightHand" over 0.6
//     drag "Level/Hand plane/Point" to "Level/Pose/RightHand" over 0.6 hold
//     release                # lifts the finger a held drag left down
//     tap "Continue"
//     press 270 400          # pixels, origin bottom left
//     expect CurrencyManager.count == 50
//     expect-error "Level not found"
//     random 60              # a random player for 60 s of game time
//     counts                 # prints what the engine holds alive
//     wild-drags shots/level # every circle dragged wildly; the figures must stay whole
//     watch-figures shots/l  # the same measures on every frame from here to the end

#include "engine/core/value.hpp"
#include "engine/math/vector.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zel::app {

/// `Changes` has no value: it holds once the field reads other than it did when the line began.
enum class Comparison { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Changes };

/// `Type.field OP value` or `Type.field changes`, read from the first active component of that type, or, after
/// a quoted object path, from that object's component of that type.
struct Condition {
    std::string objectPath;  ///< Empty: the first active component of the type in the world.
    std::string typeName;
    std::string field;
    Comparison comparison = Comparison::Equal;
    Value value;
    std::string text;  ///< As written, for messages.
};

/// A place to touch: pixels, or an object located on the screen when the line runs.
struct ScreenPoint {
    std::string path;  ///< An object path ("Level/Pose/RightHand"); empty for pixels.
    Vec2 pixels;       ///< Origin bottom left.
};

enum class Command {
    Until,
    Expect,
    Tap,
    Drag,
    Press,
    Move,
    Release,
    Wheel,
    Key,
    Type,
    Wait,
    Screenshot,
    ExpectError,
    Random,
    WildDrags,
    WatchFigures,
    Counts
};

struct ScriptLine {
    Command command = Command::Wait;
    std::string file;  ///< The script file as given.
    int line = 0;      ///< 1-based.
    Condition condition;
    ScreenPoint from, to;  ///< `to` for drags only.
    float seconds = 0;     ///< Until's limit, a drag's length, a wait or a random player's time, in seconds.
    float notches = 0;     ///< A wheel's turn; positive away from the player.
    bool hold = false;     ///< A drag that keeps the finger down at its end, for a `release` to lift.
    std::string text;      ///< A key name, typed text, a screenshot file or prefix, or an expected error.

    std::string where() const { return file + ":" + std::to_string(line); }
};

struct PlayScript {
    std::vector<ScriptLine> lines;    ///< Included files' lines in place of their include.
    std::vector<std::string> faults;  ///< "file:line: reason"; the script must not run when there are any.
};

/// Reads a script file and the files it includes (relative to the including file).
PlayScript readPlayScript(const std::filesystem::path& file);
/// Reads script text; `file` names it in faults and anchors its includes.
PlayScript parsePlayScript(std::string_view text, const std::filesystem::path& file);

}  // namespace zel::app
