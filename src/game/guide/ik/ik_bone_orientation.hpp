#pragma once
// A target pose kept in the level as one marker object per effector. Each
// marker's own world position and rotation is the pose; the cache above them
// saves the rig's pose into them and hands it back.

#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <memory>
#include <vector>

namespace zel::game {

class IKOrientationProgress;

/// One marker: where the effector of `type` should be.
class IKBoneOrientation : public Script {
public:
    static void describe(TypeBuilder<IKBoneOrientation>& type);

    BodyEffectorType type = BodyEffectorType::Body;
    Ref<Transform> bone;  ///< The effector's bone; found on the first frame.
    Ref<FullBodyIK> ik;   ///< Taken from the cache above when not set.

    /// The rig's effector of `type`: a stable handle inside the rig, none while the rig is unset or gone.
    BodyEffector* effector() const { return ik ? &ik->effector(type) : nullptr; }
    /// The effector, or a logged error for a marker without a rig.
    BodyEffector& requireEffector() const;
    /// The bone to read: `bone`, or straight from the rig before the first frame has found it.
    Transform* liveBone() const;
    Transform& requireBone() const;
    /// Takes the rig from the cache above when unset, then the bone from the rig.
    void resolve();

    void assignToEffector();
    void assignToBone();
    void saveBoneOrientation();
    void saveEffectorOrientation();
    /// Whether the marker is farther than `variance` from its bone.
    bool isPositionChanged(float variance) const;

    /// Marks a measure's entry solved once `duration` seconds of game time have passed.
    void markAutocompletedAfter(std::shared_ptr<IKOrientationProgress> entry, float duration);

private:
    void onFirstFrame() override { resolve(); }
    Routine doMarkAutocompleted(std::shared_ptr<IKOrientationProgress> entry, float duration);
};

/// The parent of the markers of one pose.
class IKBoneOrientationCache : public Generator {
public:
    static void describe(TypeBuilder<IKBoneOrientationCache>& type);

    Ref<FullBodyIK> ik;
    std::vector<Ref<IKBoneOrientation>> orientations;  ///< Filled from the markers below when needed.

    /// Snapshots the rig's present pose: one marker per effector, in effector order.
    void generate() override;
    /// A marker named after `type` below the cache, holding the bone's present world pose.
    IKBoneOrientation& createType(BodyEffectorType type);

    void saveBoneOrientations();
    void saveEffectorOrientations();
    void assignToEffectors();
    void assignToBones();
    bool isPositionChanged(float variance);
    /// The first active marker of `type` below the cache, after listing them afresh.
    IKBoneOrientation* getCachedOrientation(BodyEffectorType type);
    /// Gives the stored pose to the effectors (not to the bones).
    void assignBonesToAnimator();

private:
    void refill();
};

}  // namespace zel::game
