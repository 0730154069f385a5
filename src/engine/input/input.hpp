#pragma once
// Touches as the game reads them: a per-frame list in stable order, pixel
// positions with the origin bottom left. The mouse is one finger. The window
// and play scripts feed the same queue, so scripted play takes the real path.

#include "engine/math/vector.hpp"

#include <string>
#include <vector>

namespace zel {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vec2 position;       ///< Pixels, origin bottom left.
    Vec2 deltaPosition;  ///< Since last frame.
    TouchPhase phase = TouchPhase::Began;
};

/// A raw pointer or key happening, queued until the next frame's first phase.
struct InputEvent {
    enum class Kind { Press, Move, Release, Key, Text, FocusLost, Resize } kind = Kind::Move;
    int finger = 0;
    Vec2 position;     ///< Pixels, origin bottom left.
    std::string text;  ///< The key's name, or typed text.
    IntVec2 size;      ///< For Resize.
};

class Input {
public:
    static const std::vector<Touch>& touches();
    static int touchCount();
    static const Touch& touch(int index);
    /// The primary button (the first finger) went down this frame.
    static bool primaryDown();
    static bool primaryHeld();
    static bool primaryUp();
    static Vec2 pointerPosition();
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool on);
    static IntVec2 screenSize();

    /// Queues an event for the next frame; from the window's event pump and from play scripts.
    static void queue(InputEvent event);
    /// Turns the queued events into this frame's touch list; the frame's first phase.
    static void beginFrame();
    /// Clears everything; a new world.
    static void reset();
};

}  // namespace zel
