#pragma once
// Move a guide point's control point by script: steadily, or between two
// values on one axis as the finger goes down and up anywhere on the screen.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"

namespace zel::game {

class GuidePoint;
class InputManager;
class Level;

class MoveGuideControlPointConstantly : public Script {
public:
    static void describe(TypeBuilder<MoveGuideControlPointConstantly>& type);
    Ref<GuidePoint> guidePoint;
    Vec3 moveDelta;  ///< World units per second.
    bool avoidMovingIfTouchDown = true;

private:
    void onUpdate() override;
};

class MoveGuideControlPointOnTouch : public Script {
public:
    static void describe(TypeBuilder<MoveGuideControlPointOnTouch>& type);
    Ref<GuidePoint> guidePoint;
    Vec3 axis;  ///< The first non-zero component picks the world axis.
    Vec3 valueWhenTouchUp;
    Vec3 valueWhenTouchDown;
    float duration = 0.5f;  ///< Seconds.
    Ref<Level> level;       ///< Found on the first frame.
    RoutineHandle currentRoutine;
    Event<> touchUpListeners;    ///< At once on every release.
    Event<> touchDownListeners;  ///< Once the point has arrived, if the finger is still down.
    bool touchDown = false;

    void handleTouchToggled(bool down);

private:
    void onFirstFrame() override;
    void onDisable() override;
    Routine doSync();

    Ref<InputManager> reader;  ///< The reader subscribed to; it may go first when the level does.
    Tween tween;
};

}  // namespace zel::game
