#pragma once
// Touches as the game reads them: a per-frame list in stable order, pixel
// positions with the origin bottom left. The mouse is one finger. The window
// and play scripts feed the same queue, so scripted play takes the real path.

#include "engine/math/vector.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       ///< Pixels, origin bottom left.
    Vec2 deltaPosition;  ///< Pixels moved since last frame; zero on Began.
    TouchPhase phase = TouchPhase::Began;
    bool emulated = false;  ///< One of the two fingers the mouse wheel's pinch makes up; screens ignore them.
};

/// A raw pointer or key happening, queued until the next frame's first phase.
struct InputEvent {
    /// Cancel ends one finger without a release (the system took it); FocusLost cancels every finger.
    /// Wheel is the desktop's pinch: `amount` notches, positive spreads two made-up fingers around `position`.
    enum class Kind { Press, Move, Release, Cancel, Key, Text, FocusLost, Resize, Wheel } kind = Kind::Move;
    int finger = 0;    ///< 0 for the mouse.
    Vec2 position;     ///< Pixels, origin bottom left.
    std::string text;  ///< The key's name, or typed text.
    IntVec2 size;      ///< For Resize: the drawable size in pixels.
    float amount = 0;  ///< For Wheel: notches turned, positive away from the player.
};

/// Each finger changes phase at most once a frame, so that a game reading the list once a frame sees every press
/// and release: a press and release within one frame list Began this frame and Ended the next.
class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount();
    static const Touch& touch(int index);
    /// The primary finger (finger 0, the mouse) went down this frame.
    static bool primaryDown();
    static bool primaryHeld();
    /// The primary finger was lifted (or cancelled) this frame.
    static bool primaryUp();
    /// Where the mouse or the primary finger was last seen, in pixels.
    static Vec2 pointerPosition();
    /// Off, only the first finger down is listed until it lifts; others are ignored for their whole touch.
    /// The two fingers of the wheel's pinch: they go down 2 * kPinchStartHalf apart, level with the pointer, spread
    /// kPinchPixelsPerNotch each per notch in the next frame, and lift once the wheel has rested kPinchRestFrames
    /// frames: long enough (two thirds of a second at 60 frames a second) that the lift is never read as a tap.
    static constexpr int kPinchFingers[2] = {90, 91};
    static constexpr float kPinchStartHalf = 100;
    static constexpr float kPinchPixelsPerNotch = 20;
    static constexpr int kPinchRestFrames = 40;
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    /// The drawable size in pixels.
    static IntVec2 screenSize();
    /// Key names ("Return", "A") pressed this frame, and text typed this frame.
    static const std::vector<std::string>& keysThisFrame();
    static const std::string& textThisFrame();
    /// The key of this name went down this frame; a key held down counts once, not at every repeat.
    static bool keyPressed(std::string_view name);

    /// Queues an event for the next frame; from the window's event pump and from play scripts.
    static void queue(InputEvent event);
    /// Turns the queued events into this frame's touch list; the frame's first phase.
    static void beginFrame();
    /// Clears everything; a new world.
    static void reset();
};

}  // namespace zel
