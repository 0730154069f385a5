#pragma once
// Plays a parsed script against a running world, a frame at a time. Touches go
// through Input's queue like the window's own; state is read through the type
// tables. A failed line or an error the script did not expect ends the run.

#include "app/script/play_script.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zel {
class World;
}

namespace zel::app {

class RandomPlayer;
class WildDrags;

class ScriptRunner {
public:
    enum class Status { Running, Passed, Failed };

    /// Starts listening to the log at once, so that errors before the first frame count too. `seed` seeds the
    /// random player of `random` lines, so that a script and a seed replay the same run.
    explicit ScriptRunner(PlayScript script, std::uint64_t seed = 0);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Call before each frame: judges what the last frame logged, then runs lines until one waits for a frame,
    /// queueing its input for that frame.
    Status beforeFrame(World& world);
    Status status() const { return status_; }
    /// "file:line: reason" once failed.
    const std::string& failure() const { return failure_; }
    /// The script has put the app in the background: the loop keeps it paused, as if minimised, and calls
    /// pausePassed() once per pass until this turns false.
    bool wantsPause() const;
    void pausePassed();

private:
    struct Errors;
    /// True when the current line is done; false when it waits for the next frame.
    bool runLine(World& world, const ScriptLine& line);
    void fail(const ScriptLine& line, const std::string& reason);
    void finish();
    void next(World& world);

    PlayScript script_;
    std::unique_ptr<Errors> errors_;
    size_t current_ = 0;
    int step_ = 0;                     ///< Progress within the current line.
    double lineStart_ = 0;             ///< Unscaled time when the current line (or its current step) began.
    std::optional<Value> changeFrom_;  ///< What an `until ... changes` line read as it began.
    Vec2 pointer_;                     ///< Where the script's finger is.
    Vec2 dragFrom_, dragTo_;           ///< A drag's ends, located when it starts.
    Status status_ = Status::Running;
    std::string failure_;
    std::uint64_t seed_;
    std::unique_ptr<RandomPlayer> random_;  ///< While a `random` line runs.
    std::unique_ptr<WildDrags> wild_;       ///< While a `wild-drags` line runs.
    std::unique_ptr<WildDrags> watch_;      ///< From a `watch-figures` line to the end.
    size_t watchLine_ = 0;
};

}  // namespace zel::app
