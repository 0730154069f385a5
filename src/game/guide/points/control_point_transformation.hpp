#pragma once
// Reshapes the point that a guide point's effect follows: the finger moves the
// control point, the effect follows `transformedControlPoint`. One guide point
// takes the first transformation on its own object.

#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

namespace zel::game {

class GuidePoint;

class ControlPointTransformation : public Script {
public:
    static void describe(TypeBuilder<ControlPointTransformation>& type);

    Ref<GuidePoint> guidePoint;              ///< The guide point on this object when left empty.
    Ref<Transform> transformedControlPoint;  ///< Made under the level on the first frame when left empty.

    /// Brings `transformedControlPoint` up to date with the control point.
    virtual void applyTransformation() = 0;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    Transform& controlPoint() const;
};

/// Compresses drags along one world axis around an origin, and bounds them.
class ControlPointAxisLimiter : public ControlPointTransformation {
public:
    static void describe(TypeBuilder<ControlPointAxisLimiter>& type);
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    Axis axis = Axis::X;
    float minDistance = 0;                           ///< Offsets up to this pass unchanged (world units).
    float limitedMaxDistance = 0;                    ///< The largest offset the effect reaches.
    float controlPointMaxDistance = 0;               ///< The control point offset that maps onto `limitedMaxDistance`.
    float controlPointMovementBoundaryDistance = 0;  ///< The control point is held within this offset.
    Ref<Transform> origin;
    float scale = 1;  ///< Computed on creation.

    void applyTransformation() override;

private:
    // Needs `guidePoint` set in the template.
    void onCreate() override;
};

/// The same compression in radial form around a centre.
class ControlPointSphereLimiter : public ControlPointTransformation {
public:
    static void describe(TypeBuilder<ControlPointSphereLimiter>& type);

    float minRadius = 0;
    float limitedMaxRadius = 0;
    float controlPointMaxRadius = 0;
    float controlPointMovementBoundaryRadius = 0;
    Ref<Transform> center;
    float scale = 1;  ///< Computed on creation.

    void applyTransformation() override;

private:
    void onCreate() override;
};

/// The effect lags behind the finger, closing a share of the gap every physics step.
class ControlPointSmoothing : public ControlPointTransformation {
public:
    static void describe(TypeBuilder<ControlPointSmoothing>& type);

    float smoothing = 0.1f;  ///< Share of the gap closed per physics step, 0..1.
    bool initialized = false;

    void applyTransformation() override;

private:
    void onPhysicsStep() override;
};

/// Sticks to the finger within a radius and chases it like the smoothing beyond.
class ControlPointTaper : public ControlPointTransformation {
public:
    static void describe(TypeBuilder<ControlPointTaper>& type);

    float smoothing = 0.1f;  ///< Share of the gap closed per physics step, 0..1.
    float minRadius = 1;     ///< Closer than this (world units) the effect sits on the control point.
    bool initialized = false;

    void applyTransformation() override;

private:
    void onPhysicsStep() override;
};

/// Keeps a dragged ragdoll limb from being stretched past 1.5 times its rest
/// length. The finger drags a proxy made on creation; the limb follows the
/// former control point, which this component moves.
class ControlPointRagdollStretchingLimiter : public ControlPointTransformation {
public:
    static void describe(TypeBuilder<ControlPointRagdollStretchingLimiter>& type);

    float maxDistanceFromParentBone = 0;  ///< 1.5 times the rest length, taken on the first sync.
    Ref<Transform> bone;                  ///< The limb the guide point's joint pulls.
    Ref<Transform> parentBone;
    bool initialized = false;
    Tween tween;  ///< The proxy's return to the limb after a release.
    bool isTouchDown = false;

    void applyTransformation() override;

private:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace zel::game
