#pragma once
// Pieces that level templates put on IK characters to hold parts of the body
// in place or to undo stretching. Only the body restriction and the stretch
// undo act; the rest carry designer data for templates.

#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/progress/geometric_progress.hpp"

#include <vector>

namespace zel {
class Rigidbody;
}

namespace zel::game {

class GuidePoint;
class IKGuidePoint;
class IKBoneOrientationCache;
class TouchPlane;

/// Holds the body effector's position weight after every frame's updates, and keeps the poses of some bones.
class IKRestrictBoneMovement : public Script {
public:
    static void describe(TypeBuilder<IKRestrictBoneMovement>& type);

    Ref<TouchPlane> touchPlane;  ///< The nearest plane at or above, found on the first frame.
    Ref<FullBodyIK> ik;
    Ref<IKBoneOrientationCache> restrictedCache;  ///< Made at the end of the first frame.
    std::vector<BodyEffectorType> restrictedTypes;
    float bodyPositionWeight = 1;  ///< 0..1.

    virtual void handleTouchToggled(Vec3 worldPoint, bool down);
    virtual void handleTouchMoved(Vec3 worldPoint, Vec3 delta);
    /// Saves the bones' present poses into the cache at the end of the frame.
    void saveRestrictedPoses();

private:
    bool afterUpdateBeforeSolvers() const override { return true; }
    void onFirstFrame() override;
    void onAfterUpdate() override;
    void onDisable() override;
    Routine doCreateCache();
    Routine doSaveRestrictedPoses();
};

/// Writes its object's authored local position back after the solvers and animation have moved it.
class LimbStretchHack : public Script {
public:
    static void describe(TypeBuilder<LimbStretchHack>& type);
    Vec3 startPosition;  ///< Local position taken on the first frame.

private:
    void onFirstFrame() override;
    void onAfterUpdate() override;
};

class IKRestrictGuidePoint : public Script {
public:
    static void describe(TypeBuilder<IKRestrictGuidePoint>& type);
    Ref<IKGuidePoint> guidePoint;
    Ref<TouchPlane> touchPlane;
    std::vector<BodyEffectorType> restrictedTypes;
    Ref<IKBoneOrientationCache> restrictedCache;
};

class IKPoser : public Script {
public:
    static void describe(TypeBuilder<IKPoser>& type);
    Ref<FullBodyIK> ik;
    Ref<Transform> leftHandBone;
    Ref<Transform> hint;
};

class MaintainPositionForBodyIK : public Script {
public:
    static void describe(TypeBuilder<MaintainPositionForBodyIK>& type);
    std::vector<Ref<GuidePoint>> guidePoints;
    CrossLineProgressProvider::Axis axis = CrossLineProgressProvider::Axis::X;
};

class LimitLimbStretching : public Script {
public:
    static void describe(TypeBuilder<LimitLimbStretching>& type);
    std::vector<Ref<Rigidbody>> chain;
    float distanceToleranceRatio = 1.5f;
    float maxDistanceRatio = 2.5f;

    float getRatio() const { return 1; }
};

}  // namespace zel::game
