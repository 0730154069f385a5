#pragma once
// A touch plane turns the level's screen touches into world points and deltas
// for the guide points below it. The plane passes through the object's
// position and faces along its forward axis.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace zel::game {

class InputManager;
class Level;
class GuidePoint;

class TouchPlane : public Script {
public:
    static void describe(TypeBuilder<TouchPlane>& type);

    using TouchMoveListener = Signal<Vec3, Vec3>;    ///< World point, world delta.
    using TouchToggleListener = Signal<Vec3, bool>;  ///< World point, down.

    float movementScale = 1;  ///< Multiplies every published delta.
    TouchMoveListener touchMovementListeners;
    TouchToggleListener touchToggleListeners;
    Ref<Level> level;                                ///< The enclosing level, found on the first frame.
    Vec3 lastRawTouchPosition;                       ///< The plane hit of the last projection, before ignored axes.
    Vec3 lastTouchPosition;                          ///< The last touch point on the plane.
    Vec3 lastSmoothedTouchPosition;                  ///< Chases lastTouchPosition when a speed limit is set.
    Ref<InputManager> inputManager;                  ///< The level's reader, taken on the first frame.
    Ref<Transform> debugPositionVisalizationObject;  ///< A marker placed at the touch point.
    bool smoothMovementDebugVisualizationObject = false;
    bool ignoreAxisX = false;  ///< Keep the plane's own world x.
    bool ignoreAxisY = false;
    bool ignoreAxisZ = false;
    float maxMovementDistancePerSecond = 0;  ///< 0: direct; above 0: a chase at this speed (units/s); below: none.
    bool started = false;
    bool ignoreTouches = false;             ///< Moves are dropped; downs and ups still go out.
    bool initializeTouchDown = false;       ///< A touch held on the first frame counts as a fresh down.
    float maxMovementDistancePerFrame = 5;  ///< Cap of one direct delta (world units).

    /// The screen point through the main camera onto the plane; zero when the ray misses it.
    Vec3 getTouchPositionOnPlane(Vec2 screenPoint);
    virtual Vec3 snapToPlane(Vec3 point) const;
    virtual void handleTouchDown(bool down);
    virtual void handleTouchMoved(Vec2 screenDelta);
    virtual void handleTouchMoved(Vec3 worldPoint);
    void forceMove(Vec3 worldPoint) { handleTouchMoved(worldPoint); }
    void fireTouchDown() { handleTouchDown(isTouchDown()); }
    bool isTouchDown() const;
    void notifyToggleListeners(Vec3 point, bool down) { touchToggleListeners.emit(point, down); }

    void setIgnoreAxisX(bool b) { ignoreAxisX = b; }
    void setIgnoreAxisY(bool b) { ignoreAxisY = b; }
    void setIgnoreAxisZ(bool b) { ignoreAxisZ = b; }
    void setIgnoreTouches(bool b) { ignoreTouches = b; }
    void setMovementScale(float s) { movementScale = s; }

protected:
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void subscribe();
    void unsubscribe();
};

/// Confines movement to the object's right axis, letting some sideways movement through.
class TouchLine : public TouchPlane {
public:
    static void describe(TypeBuilder<TouchLine>& type);
    float sideMovementToleranceScale = 0.3f;  ///< Share of the movement along the up axis that passes.
    bool allowSnapToLine = true;              ///< False makes it a plain plane.

    using TouchPlane::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint) override;
    /// The point projected onto the line along the right axis (or onto the plane).
    Vec3 snapToLine(Vec3 point) const;
};

/// Keeps touches on a sphere around a centre; the plane travels with the touch.
class TouchSphere : public TouchPlane {
public:
    static void describe(TypeBuilder<TouchSphere>& type);
    Ref<Transform> center;
    float radius = 0;  ///< Recomputed on the first frame.
    bool touchInitialized = false;

    using TouchPlane::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint) override;

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    Vec3 snapToSphere(Vec3 point) const;
    void followTouch(Vec3 point, Vec3 delta);
};

/// Sends the reader's touch state to a guide point's plane once, when they disagree.
class SyncTouchDownStateOfGuidePointWithTouchPlane : public Script {
public:
    static void describe(TypeBuilder<SyncTouchDownStateOfGuidePointWithTouchPlane>& type);
    Ref<GuidePoint> guidePoint;

private:
    void onFirstFrame() override;
};

/// Carried by older templates; does nothing.
class TouchPlaneInitializeTouchDown : public Script {
public:
    static void describe(TypeBuilder<TouchPlaneInitializeTouchDown>&) {}
};

}  // namespace zel::game
