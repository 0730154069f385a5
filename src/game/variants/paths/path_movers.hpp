#pragma once
// Things that travel along a level's Bezier paths: a tweened move to a share of
// a path, a steady crawl round a loop, a roller-coaster ride that can steer the
// framing camera, a follower that keeps to the closest point of a track, and a
// see-saw whose hinge motor rights it.

#include "engine/math/curve.hpp"
#include "engine/math/ease.hpp"
#include "engine/path/vertex_path.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace zel {
class HingeJoint;
class PathComponent;
}  // namespace zel

namespace zel::game {

/// Tweens `target` from the start of the path to `targetDistanceProgress` of its length, each time it is enabled.
class MoveAlongPath : public Script {
public:
    static void describe(TypeBuilder<MoveAlongPath>& type);
    Ref<Transform> target;
    Ref<PathComponent> pathComponent;
    std::optional<VertexPath> path;    ///< Taken when enabled.
    float targetDistanceProgress = 0;  ///< Share of the path's length to reach.
    float duration = 0.5f;             ///< Seconds.
    Ease ease = Ease::Linear;
    float progress = 0;  ///< The share reached so far.

    /// Puts the target at share `v` of the path, held at its ends.
    void setPathValue(float v);

private:
    void onEnable() override;
};

/// Crawls `targetToSnap` round its path, `movementDelta` further each frame (not each second).
class MoveConstantlyAlongPath : public Script {
public:
    static void describe(TypeBuilder<MoveConstantlyAlongPath>& type);
    Ref<Transform> targetToSnap;
    Ref<PathComponent> pathComponent;
    std::optional<VertexPath> path;
    bool smooth = true;  ///< Steps no further than `maxDistanceMovedPerSecond` a second.
    float maxDistanceMovedPerSecond = 1;
    float movementDelta = 1;
    float distance = 0;

private:
    void onEnable() override;
    void onUpdate() override;
};

/// Rides `movedObject` round a closed loop through this object's children, pushed on by `speed` and `speedCurve`.
class RollercoasterPath : public Script {
public:
    static void describe(TypeBuilder<RollercoasterPath>& type);
    std::optional<VertexPath> path;  ///< Built on the first frame; later moves of the children change nothing.
    Ref<Transform> movedObject;
    float speed = 10;
    float distance = 0;
    float totalDistance = 0;
    Vec3 rotationOffset;  ///< Euler degrees.
    float yawOffset = 0;  ///< Degrees.
    Curve speedCurve;     ///< Over the share of the lap, 0..1.
    bool updateCameraYawBasedOnPath = false;

    void updateMovedObject();
    void setUpdateCameraYawBasedOnPath(bool on) { updateCameraYawBasedOnPath = on; }

private:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

/// Keeps `targetToSnap` on the point of its path closest to where it is.
class SnapToClosestPathPoint : public Script {
public:
    static void describe(TypeBuilder<SnapToClosestPathPoint>& type);
    Ref<Transform> targetToSnap;
    Ref<PathComponent> pathComponent;
    std::optional<VertexPath> path;
    bool smooth = true;
    float maxDistanceMovedPerSecond = 1;
    bool snapImmediatelyWhenEnabled = false;

private:
    void onEnable() override;
    void onUpdate() override;
};

/// Turns a see-saw's hinge motor toward level: the motor runs at the same speed, its sign set by the tilt.
class BalanceHingeJoint : public Script {
public:
    static void describe(TypeBuilder<BalanceHingeJoint>& type);
    Ref<HingeJoint> joint;
    float targetVelocityMagnitude = 0;  ///< |motor target velocity| on the first frame, degrees per second.

    /// The turn from `angle1` to `angle2` in (-180, 180], negated.
    static float getDegAngleDelta(float angle1, float angle2);

private:
    void onFirstFrame() override;
    void onPhysicsStep() override;
};

}  // namespace zel::game
