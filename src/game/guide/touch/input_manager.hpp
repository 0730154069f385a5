#pragma once
// The level's touch reader: one touch state for the whole level, published as
// touch down/up and screen-space movement.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace zel::game {

class InputManager : public Script {
public:
    static void describe(TypeBuilder<InputManager>& type);

    using TouchMoveListener = Signal<Vec2>;    ///< Screen-pixel delta of the held touch.
    using TouchToggleListener = Signal<bool>;  ///< True on touch down, false on up.

    Vec2 endTouch;    ///< Last screen position of the held touch (pixels, origin bottom left).
    Vec2 startTouch;  ///< Where the current touch began.
    bool touchDown = false;
    bool inputEnabled = true;  ///< False blocks new touch-downs.
    TouchMoveListener touchMovementListeners;
    TouchToggleListener touchToggleListeners;
    bool supportMultiTouch = false;

    void setTouchDown(bool b);
    Vec2 getTouchPositionRatio() const;
    void handleTouchInput();

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// Remembers when the device was last touched (the ad manager reads it).
class TouchTimestampMonitor : public Script {
public:
    static void describe(TypeBuilder<TouchTimestampMonitor>& type);
    float lastTouchTimestamp = 0;  ///< Game seconds.

private:
    void onUpdate() override;
};

}  // namespace zel::game
