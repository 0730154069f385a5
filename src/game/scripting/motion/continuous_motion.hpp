#pragma once
// Motion a little every frame for as long as the component is enabled: a
// conveyor slides, a prop spins, an object circles a centre, a hand follows a
// drawn path, the framing camera swings round. Steps come from the frame time.

#include "engine/path/vertex_path.hpp"
#include "engine/scene/component.hpp"

namespace zel {
class Camera;
class PathComponent;
class RectTransform;
}  // namespace zel

namespace zel::game {

class FramingCamera;

/// Slides `target` by `moveDelta` world units a second; a runner level stops its scenery by zeroing it.
class MoveConstantly : public Script {
public:
    static void describe(TypeBuilder<MoveConstantly>& type);
    Ref<Transform> target;
    Vec3 moveDelta;
    float multiplier = 1;
    bool localSpace = false;  ///< `moveDelta` is along the target's own axes, and scaled with it.

    void setMultiplier(float m) { multiplier = m; }

private:
    void onUpdate() override;
};

/// Drives `targetToSnap` round a circle about this object, `movementDelta` of arc a frame (not a second).
class MoveConstantlyAroundCircle : public Script {
public:
    static void describe(TypeBuilder<MoveConstantlyAroundCircle>& type);
    Ref<Transform> targetToSnap;
    float radius = 0;  ///< World units; 0 or less holds the angle still.
    bool rotateToMovement = false;
    bool smooth = true;
    float maxDistanceMovedPerSecond = 1;
    float movementDelta = 1;  ///< 0 stops the circling.
    bool localSpace = false;  ///< The circle lies in this object's own axes and scale.

    void stop() { movementDelta = 0; }
    /// Glides round to the angle, degrees from +z toward +x, over 2 s beside the circling.
    void moveToAngle(float degrees);
    float angleRadians() const { return currentAngleRadians; }

private:
    void onEnable() override;
    void onUpdate() override;
    Vec3 circleOffset(float angle) const;

    float currentMoveDelta = 0;
    float angleDeltaRadians = 0;
    float currentAngleRadians = 0;
};

/// Walks its own object along a path at `speed` units a second.
class MoveHandAround : public Script {
public:
    static void describe(TypeBuilder<MoveHandAround>& type);
    Ref<RectTransform> image;  ///< Never read.
    EndOfPath end = EndOfPath::Loop;
    Ref<PathComponent> pathComponent;
    float speed = 0;
    float dstTravelled = 0;

private:
    void onUpdate() override;
};

/// Turns `target` about its own axes by `angleDelta` degrees a second.
class RotateConstantly : public Script {
public:
    static void describe(TypeBuilder<RotateConstantly>& type);
    Ref<Transform> target;
    Vec3 angleDelta;
    bool localSpace = false;  ///< Which rotation is written; the turn is the same either way.
    float multiplier = 1;

    void setMultiplier(float m) { multiplier = m; }

private:
    void onUpdate() override;
};

/// Swings a framing camera about the vertical axis by `speed` degrees a second.
class RotateYawConstantly : public Script {
public:
    static void describe(TypeBuilder<RotateYawConstantly>& type);
    float speed = 0;
    Ref<Camera> optionalCamera;  ///< None means the main camera.

private:
    void onFirstFrame() override;
    void onUpdate() override;

    Ref<FramingCamera> framingCamera;
};

/// Turns its own object about its own up axis by `speed` degrees a second.
class Rotator : public Script {
public:
    static void describe(TypeBuilder<Rotator>& type);
    float speed = 0;

private:
    void onUpdate() override;
};

/// Spins its own object by `rotationNormal` × 50 degrees a second about its own axes; zero means up.
class RotatingItem : public Script {
public:
    static void describe(TypeBuilder<RotatingItem>& type);
    Vec3 rotationNormal;

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace zel::game
