#pragma once
// Target assigners: fill the main camera's framing targets from what the level
// holds (animators, limb bones, IK effectors, ragdoll limbs), or swap the
// targets for clones that stand still.

#include "engine/ik/biped_solver.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <string>
#include <vector>

namespace zel {
class Animator;
class FullBodyIK;
class Object;
}  // namespace zel

namespace zel::game {

/// What every assigner shares: its list starts with the camera's current targets when asked to keep them.
class CameraTargetAssigner {
public:
    static std::vector<Ref<Object>> startList(bool keepExistingTargets);
    /// Replaces the main camera's targets; nothing without a framing camera.
    static void assign(std::vector<Ref<Object>> targets);
    static Transform* levelRoot(const Component& from);
};

class AssignAllActiveAnimatorsToFramingCamera : public Script {
public:
    static void describe(TypeBuilder<AssignAllActiveAnimatorsToFramingCamera>& type);
    bool keepExistingTargets = false;

private:
    void onEnable() override;
};

/// Frames the hands and feet (and the head, when asked) of every character of the level.
class AssignAllActiveAnimatorLimbsToFramingCamera : public Generator {
public:
    static void describe(TypeBuilder<AssignAllActiveAnimatorLimbsToFramingCamera>& type);
    bool keepExistingTargets = false;
    bool includeHead = false;
    bool waitUntilEndOfFrame = false;
    std::vector<Ref<Animator>> optionalAnimatorList;  ///< When not empty, these characters alone.

    void generate() override { assignLimbs(); }
    void assignLimbs();

private:
    void onEnable() override;
    Routine assignAtEndOfFrame();
    // The bones of the humanoid rig the characters share.
    std::string leftFootLimbName = "rig:LeftFoot";
    std::string rightFootLimbName = "rig:RightFoot";
    std::string leftHandLimbName = "rig:LeftHand";
    std::string rightHandLimbName = "rig:RightHand";
    std::string headName = "rig:Head";
};

class AssignIKEffectorsToFramingCamera : public Script {
public:
    static void describe(TypeBuilder<AssignIKEffectorsToFramingCamera>& type);
    std::vector<BodyEffectorType> effectors;
    bool keepExistingTargets = false;
    Ref<FullBodyIK> ik;
    bool assignAtEndOfFrame = true;
    bool assignControlPoints = false;  ///< Frame the control points of the rig's guide points instead of bones.
    void assignEffectors();

private:
    void onEnable() override;
    Routine waitThenAssign();
};

class AssignRagdollLimbsToFramingCamera : public Script {
public:
    static void describe(TypeBuilder<AssignRagdollLimbsToFramingCamera>& type);
    std::vector<MuscleGroup> limbs;
    bool keepExistingTargets = false;
    Ref<RagdollRig> ragdollRig;
    bool assignAtEndOfFrame = true;
    void assignLimbs();

private:
    void onEnable() override;
    Routine waitThenAssign();
};

/// Freezes the framing where the targets stand: clones that never move take their place.
class CameraSwapTargetsWithClones : public Script {
public:
    static void describe(TypeBuilder<CameraSwapTargetsWithClones>& type);
    bool waitForEndOfFrame = false;
    bool keepExistingTargets = false;
    void swap();

private:
    void onEnable() override;
    Routine waitThenSwap();
};

/// Frames clones that follow the targets sideways, at most 5 units per second, at the height they were swapped at.
class CameraSwapTargetsWithFollowingClonesSnapToY : public Script {
public:
    static void describe(TypeBuilder<CameraSwapTargetsWithFollowingClonesSnapToY>& type);
    bool waitForEndOfFrame = false;
    void swap();

private:
    void onEnable() override;
    Routine waitThenSwap();
};

}  // namespace zel::game
