#pragma once
// The position rules a guide point may carry beside it, and the design-time
// tool that turns each IK point's touch plane toward its target pose. Every
// comparison is strict: a point exactly on the limit passes unchanged.

#include "game/flow/progress/geometric_progress.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"
#include "game/variants/generation/generator.hpp"

#include <vector>

namespace zel::game {

class IKGuidePoint;
class IKBoneOrientationCache;

/// Keeps the point at height 0 or above.
class IKGuidePointYAboveZeroSnapper : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointYAboveZeroSnapper>& type);
    Ref<IKGuidePoint> guidePoint;  ///< Taken from this object on the first frame; the rule does not read it.
    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;

private:
    void onFirstFrame() override;
};

/// Keeps the point at height `y` or above.
class IKGuidePointYAboveSnapper : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointYAboveSnapper>& type);
    Ref<IKGuidePoint> guidePoint;  ///< Taken from this object on the first frame; the rule does not read it.
    float y = 0;                   ///< World height.
    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;

private:
    void onFirstFrame() override;
};

/// Keeps the point within `radius` of `center`.
class IKGuidePointSnapperKeepWithinRadius : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointSnapperKeepWithinRadius>& type);
    Ref<Transform> center;
    float radius = 0;  ///< World units.
    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;
};

/// Keeps the point at least `radius` from `center`.
class IKGuidePointSnapperKeepOutsideOfRadius : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointSnapperKeepOutsideOfRadius>& type);
    Ref<Transform> center;
    float radius = 0;  ///< World units.
    /// A move onto the centre itself is pushed out on the side the point came from (upward when that is the centre
    /// too).
    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;
};

/// Keeps one coordinate of the point on one side of a boundary.
class IKGuidePointDoNotCrossAxisSnapper : public IKGuidePointSnapper {
public:
    using Axis = CrossLineProgressProvider::Axis;
    static void describe(TypeBuilder<IKGuidePointDoNotCrossAxisSnapper>& type);
    Axis axis = Axis::X;  ///< A stored value outside 0..2 turns the rule off.
    Ref<Transform> boundary;
    bool mustBeGreaterThan = true;

    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;
    /// The coordinate on `axis`; 0 for an axis outside 0..2.
    float getValue(Vec3 p) const;
    /// Writes the coordinate on `axis`; nothing for an axis outside 0..2.
    void setValue(Vec3& p, float value) const;
};

/// Refuses a move that ends too close to a transform: the point stops rather than slides.
class IKGuidePointMaintainMinimumDistanceCondition : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointMaintainMinimumDistanceCondition>& type);
    Ref<Transform> maintainMinDistanceFromTransform;
    float distance = 0;            ///< World units.
    Ref<IKGuidePoint> guidePoint;  ///< Taken from this object on the first frame; the rule does not read it.
    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;

private:
    void onFirstFrame() override;
};

/// Ground a walking character may stand on while its object is active: the unit disc or square of the
/// object (the shape of a unit cylinder or cube seen from above), sized by its scale and turned with it.
class WalkableGround : public Script {
public:
    static void describe(TypeBuilder<WalkableGround>& type);
    enum class Shape : int { Disc = 0, Square = 1 };
    Shape shape = Shape::Disc;

    /// Whether `p` lies on the ground, at least `margin` world units in from its edge; heights are ignored.
    bool contains(Vec3 p, float margin) const;
    /// The point of the ground's shape, `margin` in from its edge, nearest `p` on the way to its middle; `p`
    /// itself when it is on it. The height stays `p`'s.
    Vec3 nearestPoint(Vec3 p, float margin) const;
};

/// Keeps the point on the active walkable ground below `ground`: a move that ends off it is brought back to
/// the nearest edge. With no ground active, every move passes.
class IKGuidePointSnapperKeepOnGround : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<IKGuidePointSnapperKeepOnGround>& type);
    Ref<Transform> ground;  ///< Where to look for the ground, active or not; the root above this object when empty.
    float margin = 0;       ///< How far in from the edge the point stays, world units.

    bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) override;

private:
    void onFirstFrame() override { gather(); }
    void gather();
    std::vector<Ref<WalkableGround>> grounds;  ///< Found once, on the first frame or the first move.
    bool gathered = false;
};

/// Design time: puts each IK point below on its start pose's marker, its plane holding the way to the target pose.
class IKGuidePointTouchPlaneConfigurator : public Generator {
public:
    static void describe(TypeBuilder<IKGuidePointTouchPlaneConfigurator>& type);
    Ref<IKBoneOrientationCache> sourcePose;
    Ref<IKBoneOrientationCache> targetPose;
    Vec3 angleOffset{0, -90, 0};  ///< Euler degrees applied after looking along the path.

    void generate() override;
    void clearGenerated() override {}
};

}  // namespace zel::game
