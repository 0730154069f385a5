#pragma once
// A touch plane turns the level's screen touches into world points and deltas
// for the guide points below it.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace zel::game {

class InputManager;
class Level;

class TouchPlane : public Script {
public:
    static void describe(TypeBuilder<TouchPlane>& type);

    using TouchMoveListener = Signal<Vec3, Vec3>;    ///< World point, world delta.
    using TouchToggleListener = Signal<Vec3, bool>;  ///< World point, down.

    float movementScale = 1;
    TouchMoveListener touchMovementListeners;
    TouchToggleListener touchToggleListeners;
    Ref<Level> level;
    Vec3 lastRawTouchPosition;
    Vec3 lastTouchPosition;
    Vec3 lastSmoothedTouchPosition;
    Ref<InputManager> inputManager;
    Ref<Transform> debugPositionVisalizationObject;
    bool smoothMovementDebugVisualizationObject = false;
    bool ignoreAxisX = false;
    bool ignoreAxisY = false;
    bool ignoreAxisZ = false;
    float maxMovementDistancePerSecond = 0;  ///< 0: direct; above 0: a smoothed chase at this speed.
    bool started = false;
    bool ignoreTouches = false;
    bool initializeTouchDown = false;
    float maxMovementDistancePerFrame = 5;

    Vec3 getTouchPositionOnPlane(Vec2 screenPoint) const;
    virtual Vec3 snapToPlane(Vec3 point) const;
    virtual void handleTouchDown(bool down);
    virtual void handleTouchMoved(Vec2 screenDelta);
    virtual void handleTouchMoved(Vec3 worldPoint);
    void forceMove(Vec3 worldPoint) { handleTouchMoved(worldPoint); }
    void fireTouchDown();
    bool isTouchDown() const;
    void notifyToggleListeners(Vec3 point, bool down) { touchToggleListeners.emit(point, down); }

    void setIgnoreAxisX(bool b) { ignoreAxisX = b; }
    void setIgnoreAxisY(bool b) { ignoreAxisY = b; }
    void setIgnoreAxisZ(bool b) { ignoreAxisZ = b; }
    void setIgnoreTouches(bool b) { ignoreTouches = b; }
    void setMovementScale(float s) { movementScale = s; }

protected:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// Confines movement to the object's right axis, letting some sideways movement through.
class TouchLine : public TouchPlane {
public:
    static void describe(TypeBuilder<TouchLine>& type);
    float sideMovementToleranceScale = 0.3f;
    bool allowSnapToLine = true;
    /// The point projected onto the line, or onto the plane when snapping to the line is off.
    Vec3 snapToLine(Vec3 point) const;
    using TouchPlane::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint) override;
};

/// Keeps touches on a sphere around a centre.
class TouchSphere : public TouchPlane {
public:
    static void describe(TypeBuilder<TouchSphere>& type);
    Ref<Transform> center;
    float radius = 0;  ///< Recomputed on the first frame.
    bool touchInitialized = false;
    void handleTouchMoved(Vec2 screenDelta) override;
    void handleTouchMoved(Vec3 worldPoint) override;

protected:
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace zel::game
