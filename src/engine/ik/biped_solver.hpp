#pragma once
// The full-body solver's arithmetic: bone world poses in, bone world poses out.
// It knows nothing of the scene; the FullBodyIK component fills a BipedPose,
// solves it and writes the bones back.
//
// A pass starts from the given (animated) pose. The body pass moves and turns
// the pelvis and bends the spine until every hand and foot target lies within
// comfortable reach of its limb, or until a round no longer gains; each limb
// then finishes exactly with a two-bone solve. A limb that the animation holds
// further stretched than its comfortable reach stays as stretched, so a target
// on the animated pose leaves the pose alone.
//
// The bend plane of each limb is carried from one pass to the next (BipedBends)
// and otherwise taken from the start pose's own bend, then from the rest pose's
// bend (BipedRest), then from the limb's natural hinge (elbows out and back,
// knees forward), so that a target path has no direction where the elbow or knee
// flips over.
//
// Near full stretch the reach is soft: over the last 2% of the limb's length the
// tip eases toward the target instead of the joint snapping straight, so a target
// there is met to within about 0.7% of the limb's length. Closer targets are met
// exactly.

#include "engine/math/quat.hpp"

#include <array>
#include <cstdint>

namespace zel {

/// The nine effectors, in the order the game numbers them.
enum class BodyEffectorType {
    Body = 0,
    LeftShoulder = 1,
    RightShoulder = 2,
    LeftThigh = 3,
    RightThigh = 4,
    LeftHand = 5,
    RightHand = 6,
    LeftFoot = 7,
    RightFoot = 8
};
/// The four limbs.
enum class BodyChainType { LeftArm = 0, RightArm = 1, LeftLeg = 2, RightLeg = 3 };

constexpr int kEffectorCount = 9;
constexpr int kLimbCount = 4;

/// Bone slots of a biped: pelvis, up to kMaxSpine spine bones, head, then three bones per limb.
struct BipedPose {
    static constexpr int kMaxSpine = 6;
    static constexpr int kPelvis = 0;
    static constexpr int kSpine = 1;
    static constexpr int kHead = kSpine + kMaxSpine;
    static constexpr int kLimbs = kHead + 1;
    static constexpr int kBoneCount = kLimbs + 3 * kLimbCount;
    /// Slot of a limb's base (0), middle (1) or tip (2) bone.
    static constexpr int limbBone(int limb, int joint) { return kLimbs + 3 * limb + joint; }

    std::array<Vec3, kBoneCount> position{};  ///< World.
    std::array<Quat, kBoneCount> rotation{};  ///< World.
    /// Slot of the nearest solved ancestor; lower than the bone's own slot, or -1 for none.
    std::array<std::int8_t, kBoneCount> parent{};
    std::array<bool, kBoneCount> present{};
    int spineCount = 0;

    /// The bones every pass needs: pelvis and the three bones of each limb.
    bool complete() const;
};

/// What one effector asks for; positions and rotations in world space.
struct EffectorGoal {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;  ///< 0..1.
    float rotationWeight = 0;  ///< 0..1.
};

/// How one limb behaves.
struct LimbSettings {
    float pull = 1;       ///< 0..1: how far the torso follows a target the limb cannot reach.
    float reach = 0.05f;  ///< 0..1: share of the limb's length over which the base is drawn in before it is straight.
    bool hasBendGoal = false;
    Vec3 bendGoal;                     ///< World point the middle joint bends toward.
    float bendGoalWeight = 0;          ///< 0..1; 0 keeps the animated bend.
    float maintainRotationWeight = 0;  ///< 0..1: the tip keeps its animated world rotation.
};

struct HeadGoal {
    Vec3 position;                     ///< World point the head turns toward.
    float positionWeight = 0;          ///< 0..1; 0 leaves the head alone.
    float maintainRotationWeight = 0;  ///< 0..1: the head keeps its animated world rotation.
};

struct BipedGoals {
    std::array<EffectorGoal, kEffectorCount> effectors{};
    std::array<LimbSettings, kLimbCount> limbs{};
    HeadGoal head;
    float weight = 1;  ///< 0..1: 0 leaves the pose exactly as given.
};

/// What a solver keeps between passes: the bend each limb was last given, in the frame of the
/// limb's parent bone. Reset it (or start with a fresh one) when the passes have paused.
struct BipedBends {
    std::array<Vec3, kLimbCount> axis{};  ///< Base to tip, unit.
    std::array<Vec3, kLimbCount> bend{};  ///< Unit, across the axis: the side the middle joint goes.
    std::array<bool, kLimbCount> known{};
};

/// The bend of each limb in the figure's rest pose, in the frame of the limb's parent bone: where a
/// limb starts straight, it bends the way it does at rest, carried to where it points.
struct BipedRest {
    std::array<Vec3, kLimbCount> axis{};  ///< Base to tip, unit.
    std::array<Vec3, kLimbCount> bend{};  ///< Across the axis: the side the middle joint goes; its length is
                                          ///< the middle joint's distance from the axis, of the upper bone's length.
    std::array<bool, kLimbCount> known{};

    /// The rest bends of `pose`; none for a pose that lacks a needed bone.
    static BipedRest of(const BipedPose& pose);
};

/// Solves a pose in place. Bones keep their lengths; far targets straighten limbs.
/// With `bends`, each limb's bend is carried from the last pass and recorded for the next; with
/// `rest`, a limb that starts straight takes its rest pose's bend.
void solveBiped(BipedPose& pose, const BipedGoals& goals, BipedBends* bends = nullptr, const BipedRest* rest = nullptr);

/// The effector at a limb's tip, and at its base.
constexpr BodyEffectorType limbTip(int limb) { return BodyEffectorType(5 + limb); }
constexpr BodyEffectorType limbBase(int limb) { return BodyEffectorType(1 + limb); }
/// The limb an effector belongs to, or -1 for the body.
constexpr int limbOf(BodyEffectorType e) {
    int i = int(e);
    return i >= 5 && i <= 8 ? i - 5 : i >= 1 && i <= 4 ? i - 1 : -1;
}

}  // namespace zel
