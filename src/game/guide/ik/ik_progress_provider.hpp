#pragma once
// The progress of a pose level: how far the rig's limbs still are from the
// markers of a target pose, as the mean over the counted effectors, from 1
// (as at the start) to 0 (there).

#include "engine/ik/biped_solver.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/scripting/util/update_types.hpp"

#include <memory>
#include <vector>

namespace zel::game {

class IKBoneOrientation;
class IKBoneOrientationCache;

/// One counted effector of the pose measure. Shared by the measure, the guide points that read it and the
/// marker's timer, so it lives as long as any of them.
class IKOrientationProgress {
public:
    Ref<IKBoneOrientation> orientation;                 ///< The target marker.
    Ref<Transform> boneTransform;                       ///< The rig's live bone of the marker's type.
    Vec3 originalPositionNormal;                        ///< Unit direction from the start point to the target.
    float originalPositionDelta = 0;                    ///< Start distance, at least 0.25.
    Vec3 localPositionDeltaToRelativePivotOrientation;  ///< The target in the body marker's frame.
    bool measureRelativetoPivot = false;                ///< Spelled so; content relies on it.
    Ref<Transform> relativePivotTransform;              ///< Follows the live body bone.
    Ref<IKBoneOrientation> relativePivotOrientation;    ///< The body marker.
    bool measureUsingCrossLine = false;
    bool measureUsingEffector = false;
    float lastProgressDistanceToTarget = 0;  ///< Distance found by the last evaluation.
    bool autocompleted = false;              ///< Reports 0 from then on.

    /// Takes the start direction and distance from the present pose.
    void start();
    /// 0..1; refreshes `lastProgressDistanceToTarget`.
    float getProgress();
    Vec3 getTargetPosition() const;
    /// Tweens the effector onto the marker over `duration`, then reports solved.
    static void autocomplete(const std::shared_ptr<IKOrientationProgress>& entry, float duration);

private:
    Vec3 measuredPoint() const;
};

class IKProgressProvider : public ProgressProvider {
public:
    using OrientationProgress = IKOrientationProgress;
    static void describe(TypeBuilder<IKProgressProvider>& type);

    Ref<IKBoneOrientationCache> orientationCache;                            ///< Found below on the first frame.
    std::vector<BodyEffectorType> types;                                     ///< The effectors that count.
    std::vector<std::shared_ptr<OrientationProgress>> orientationProgreses;  ///< Spelled so.
    Ref<ProgressCondition> condition;  ///< While it answers false the value holds.
    float lastProgress = 1;
    bool measureOrientationRelativeToBody = false;
    Ref<Transform> bodyBoneTransform;  ///< "Body Bone Followed", made when needed.
    Ref<IKBoneOrientation> cachedBodyOrientation;
    bool autoAssignToParentCompositeProvider = false;
    bool measureUsingEffectors = false;
    bool initialized = false;
    SmoothFollowUpdateType updateType = SmoothFollowUpdateType::EndOfFrame;
    bool progressRequested = false;
    bool measureUsingCrossLine = false;

    /// 1 until the entries exist, then the value of the last tick.
    float getProgress() override;
    std::shared_ptr<OrientationProgress> findOrientationProgress(BodyEffectorType type) const;
    void autocomplete(float duration);
    /// Recomputes `lastProgress`.
    void tick();

private:
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onAfterUpdate() override;
    Routine doInitialize();
    Routine doTickAtEndOfFrames();
    void buildEntries();
};

/// Makes the measure on its own object use the cross-line formula.
class IKForceMeasureUsingCrossLine : public Script {
public:
    static void describe(TypeBuilder<IKForceMeasureUsingCrossLine>&) {}

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
