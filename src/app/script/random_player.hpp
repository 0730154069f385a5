#pragma once
// A player who knows nothing of the game: taps anywhere, presses whatever button
// is up, drags handles to random places, double-taps, turns the screen and puts
// the game in the background now and then. Everything goes through Input's queue
// as a finger would. It also watches the game: a cover that stays up, or a
// screen with no button and no handle for too long, or a number in the scene
// that is not finite, ends the run.

#include "engine/math/random.hpp"
#include "engine/math/vector.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zel {
class World;
}

namespace zel::app {

class RandomPlayer {
public:
    /// Seconds of unscaled time the game may spend under a level change's cover, or with no way on.
    static constexpr double kCoverLimit = 5;
    static constexpr double kStuckLimit = 10;

    explicit RandomPlayer(std::uint64_t seed);

    /// Queues this frame's input. Returns why the game failed the player, or nothing.
    std::optional<std::string> step(World& world);
    /// Lifts a held finger and turns the screen back to its first size; the app resumes on its own.
    void finish(World& world);
    /// Loop passes the app should stay minimised for; counted down by the app while it is paused.
    int pauseRequest() const { return pauseFor_; }
    void pausePassed() { pauseFor_ = pauseFor_ > 0 ? pauseFor_ - 1 : 0; }
    /// "210 button presses, 1234 taps, ..." for the run's report.
    std::string summary() const;
    /// Where the world holds a number that is not finite (a transform, a body, a bone, a blend shape), or nothing.
    static std::optional<std::string> nonFinite(World& world);
    /// How often step() looks for one.
    static constexpr int kFiniteCheckFrames = 5;

    /// What the screen offers a player in a frame: where the buttons that take a press and the handles that take a
    /// drag are, in pixels, and whether a level change's cover is up.
    struct Offer {
        std::vector<Vec2> buttons;
        std::vector<Vec2> handles;
        bool covered = false;
    };

private:
    enum class Action { None, Tap, DoubleTap, Drag, Rest };
    void choose(const Offer& offer);
    Vec2 anywhere();

    Random random_;
    IntVec2 firstSize_{0, 0};
    IntVec2 size_{0, 0};
    Action action_ = Action::None;
    int frame_ = 0;   ///< Frames into the current action.
    int frames_ = 0;  ///< Its length in frames.
    Vec2 from_, to_;
    bool down_ = false;
    int pauseFor_ = 0;
    double coverSince_ = -1, stuckSince_ = -1;
    long framesPlayed_ = 0;
    long taps_ = 0, presses_ = 0, drags_ = 0, doubleTaps_ = 0, resizes_ = 0, pauses_ = 0, rests_ = 0;
};

}  // namespace zel::app
