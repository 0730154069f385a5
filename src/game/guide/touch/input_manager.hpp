#pragma once
// The level's touch reader: one touch state for the whole level, published as
// touch down/up and screen-space movement.

#include "engine/input/input.hpp"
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
    bool inputEnabled = true;  ///< False blocks new touch-downs; a held touch goes on.
    TouchMoveListener touchMovementListeners;
    TouchToggleListener touchToggleListeners;
    bool supportMultiTouch = false;  ///< Read every finger, not just the first listed.

    /// Publishes only a change; state first, so listeners read the new value.
    void setTouchDown(bool b);
    /// endTouch over the screen size: 0..1 on each axis while on screen.
    Vec2 getTouchPositionRatio() const;
    void handleTouchInput();
    /// One sample of one finger; every finger feeds the same state.
    void handleTouch(int fingerId, Vec2 position, TouchPhase phase);
    void setInputEnabled(bool on) { inputEnabled = on; }

private:
    void onFirstFrame() override;
    void onUpdate() override { handleTouchInput(); }
    bool isTouchDownBlocked() const;
};

/// Remembers when the device was last touched (the ad manager reads it).
class TouchTimestampMonitor : public Script {
public:
    static void describe(TypeBuilder<TouchTimestampMonitor>& type);
    float lastTouchTimestamp = 0;  ///< Game seconds.

private:
    void onEnable() override;
    void onUpdate() override;
};

}  // namespace zel::game
