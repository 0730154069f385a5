#pragma once
// The full-body solver on a character's animator object. Nine effectors and
// four limb chains steer a biped skeleton given through references; the solve
// phase bends the bones each frame from the animated pose. A limb that the
// animation holds straight bends the way it does in the skeleton's rest pose,
// the pose it stands in when the solver is first enabled with all its bones (or
// first runs, for bones found later). Every setting works
// before the component's own creation hook, and starting up resets nothing.
// The solver never moves its own object.

#include "engine/ik/biped_solver.hpp"
#include "engine/scene/transform.hpp"

#include <array>
#include <vector>

namespace zel {

/// One effector: where a bone is asked to be. The solver reads it and never changes it.
struct BodyEffector {
    static void describe(TypeBuilder<BodyEffector>& type);

    Ref<Transform> bone;       ///< Follows the skeleton references.
    Vec3 position;             ///< World target position.
    Quat rotation;             ///< World target rotation.
    float positionWeight = 0;  ///< 0..1.
    float rotationWeight = 0;  ///< 0..1.
    Ref<Transform> target;     ///< When set, its world pose is copied into the target before each pass.

    /// Target := the bone's current world pose, with these weights.
    void pinToBone(float positionWeight, float rotationWeight);
};

/// How one limb follows its effectors.
struct LimbChain {
    static void describe(TypeBuilder<LimbChain>& type);

    float pull = 1;                    ///< 0..1: how far the torso follows a target out of reach.
    float reach = 0.05f;               ///< 0..1: share of the limb's length over which its base is drawn in.
    Ref<Transform> bendGoal;           ///< The middle joint bends toward it; none keeps the animated bend.
    float bendGoalWeight = 0;          ///< 0..1.
    float maintainRotationWeight = 0;  ///< 0..1: the hand or foot keeps its animated world rotation.
};

class FullBodyIK : public Script {
public:
    static void describe(TypeBuilder<FullBodyIK>& type);

    Ref<Transform> root, pelvis;
    Ref<Transform> leftThigh, leftCalf, leftFoot, rightThigh, rightCalf, rightFoot;
    Ref<Transform> leftUpperArm, leftForearm, leftHand, rightUpperArm, rightForearm, rightHand;
    Ref<Transform> head;
    std::vector<Ref<Transform>> spine;  ///< Pelvis to neck; six at most are bent.
    std::vector<Ref<Transform>> eyes;
    BodyEffector body, leftShoulder, rightShoulder, leftThighEffector, rightThighEffector;
    BodyEffector leftHandEffector, rightHandEffector, leftFootEffector, rightFootEffector;
    LimbChain leftArm, rightArm, leftLeg, rightLeg;
    float maintainHeadRotationWeight = 0;  ///< 0..1: the head keeps its animated world rotation.

    /// 0..1: 0 leaves the animated pose exactly.
    float weight() const { return weight_; }
    void setWeight(float w);

    /// A stable handle: the same effector for the component's whole life.
    BodyEffector& effector(BodyEffectorType type);
    LimbChain& chain(BodyChainType type);
    /// The chain an effector belongs to; the body's is a spare that nothing reads.
    LimbChain& chainOf(BodyEffectorType type);
    /// The effector's bone from the skeleton references: Body the pelvis, shoulders the upper arms.
    Transform* boneOf(BodyEffectorType type) const;

    /// Fills the empty skeleton references from bone names below this object ("rig:LeftHand", "Hips"...).
    void detectReferences();
    /// One pass: called by the solve phase.
    void solve();

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Reads the skeleton into the pose; false while a needed bone is missing, with one warning if `warn`.
    bool gather(bool warn = true);

    float weight_ = 1;
    LimbChain spareChain_;
    std::array<Transform*, BipedPose::kBoneCount> bones_{};
    BipedPose pose_;
    BipedGoals goals_;
    BipedBends bends_;  ///< Each limb's bend, carried from pass to pass while they run.
    /// The bends of the skeleton as it stood when the solver first had all its bones: its rest pose.
    BipedRest rest_;
    bool restTaken_ = false;
    bool warned_ = false;
};

/// A head target on its own object, acting while that is active: the head turns and the spine leans toward it.
class HeadEffector : public Script {
public:
    static void describe(TypeBuilder<HeadEffector>& type);

    Ref<FullBodyIK> ik;
    float positionWeight = 1;  ///< 0..1.

    Transform* headBone() const { return ik ? ik->head.get() : nullptr; }

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace zel
