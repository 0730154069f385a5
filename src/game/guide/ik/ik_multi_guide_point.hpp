#pragma once
// Guide points that drive a full-body rig without being one-effector points:
// the multi point moves several effectors with one control point (both hands
// on one object), each keeping its offset from the group's centre; the head
// point moves the rig's head target.

#include "engine/ik/full_body_ik.hpp"
#include "engine/math/ease.hpp"
#include "engine/tween/tween.hpp"
#include "game/guide/ik/ik_progress_provider.hpp"
#include "game/guide/points/guide_point.hpp"

#include <memory>
#include <vector>

namespace zel::game {

class ControlPointTransformation;

class IKMultiGuidePoint : public GuidePoint {
public:
    using Entries = std::vector<std::shared_ptr<IKOrientationProgress>>;
    static void describe(TypeBuilder<IKMultiGuidePoint>& type);

    Ref<FullBodyIK> ik;
    std::vector<BodyEffectorType> effectorTypes;  ///< The driven effectors; the first one leads.
    std::vector<Vec3> offsets;                    ///< From the effectors' centre at initialisation, same order.
    float positionWeight = 1;                     ///< 0..1, given when pinning.
    float rotationWeight = 0;                     ///< 0..1, given when pinning.
    bool setRotationWeight = true;                ///< False: each effector keeps its own rotation weight.
    float maxEffectorToBoneDistance = 1;          ///< Leash, in world units.
    bool snapToXAxis = false;                     ///< Starts at x = 0; drags hold the control point's local z at 0.
    bool snapToZAxis = false;                     ///< Starts at z = 0; drags hold local z at 0 too.
    bool ignoreAxisX = false;                     ///< The effectors keep their own x when synced.
    bool ignoreAxisY = false;
    bool ignoreAxisZ = false;
    Vec3 originalPosition;  ///< Centre of the boundary, taken at initialisation.
    float boundaryRadius = 0;
    bool snapEffectorOrientationToAnimation = true;  ///< Initialisation moves the point to the effectors' centre.
    Ease progressEase = Ease::Linear;
    std::vector<Entries> orientationProgresses;  ///< One list per (effector type, pose measure).

    /// The rig's effector of `effectorTypes[i]`; none while the rig is unset or gone.
    BodyEffector* effector(size_t i) const;

    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    float getGuidePointSpriteScaleForProgress(float progress) override;
    float getProgress() override;
    bool autocomplete(float duration) override;
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 point) override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

    static std::shared_ptr<IKOrientationProgress> findBestOrientationProgress(const Entries& entries);
    void syncEffectorsWithControlPoint();
    void syncEffectorWithControlPoint(size_t index, Vec3 offset);
    void syncControlPointWithEffector();
    /// Starts the leash for one effector: the control point keeps within reach of its bone.
    void snapEffectorToBone(size_t index, Vec3 offset);

protected:
    void onFirstFrame() override;
    void onUpdate() override;
    void onPhysicsStep() override;

private:
    Transform& boneOf(size_t index) const;
    Routine doInitialize();
    Routine doFindProgressOrientations();
    Routine doSnapEffectorToBone(size_t index, Vec3 offset);
};

/// Moves the rig's head target; the character turns and leans its head toward the control point.
class IKHeadPoint : public GuidePoint {
public:
    static void describe(TypeBuilder<IKHeadPoint>& type);

    Ref<HeadEffector> ik;  ///< The head target, activated at initialisation.
    bool movingToBone = false;
    Sequence movingToBoneTween;
    bool allowSnapControlPointBackToBoneOnTouchUp = true;
    Ref<ControlPointTransformation> controlPointTransformation;  ///< Found on this object on the first frame.
    Vec3 originalPosition;                                       ///< Taken at initialisation.
    float boundaryRadius = 0;

    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 point) override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;
    void syncControlPointWithBone();

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    Transform& headBone() const;
    Routine doInitialize();
    Routine doSnapBack();
    Routine doSyncControlPointWithBone();
};

}  // namespace zel::game
