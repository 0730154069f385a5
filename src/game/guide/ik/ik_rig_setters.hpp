#pragma once
// One-shot changes to an IK rig that level steps enable at scripted moments:
// each sets or tweens one rig value when enabled and does nothing more. The
// tweens belong to the rig and run on after the setter is disabled.

#include "engine/ik/fabrik_chain.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel::game {

class IKGuidePoint;

class IKUtils {
public:
    /// The skeleton bone an effector stands for: Body the root, shoulders the upper arms; none for other values.
    static Transform* getBoneReferenceForEffector(const FullBodyIK& rig, BodyEffectorType effector);
};

/// Sets or tweens an effector's position weight.
class SetIKBoneWeight : public Script {
public:
    static void describe(TypeBuilder<SetIKBoneWeight>& type);
    Ref<FullBodyIK> ik;
    BodyEffectorType effectorType = BodyEffectorType::Body;
    float duration = 0;  ///< Seconds; 0 writes at once.
    float positionWeight = 0;

    BodyEffector* effector() const { return ik ? &ik->effector(effectorType) : nullptr; }

private:
    void onEnable() override;
};

/// Sets or tweens an effector's rotation weight.
class SetIKBoneRotationWeight : public Script {
public:
    static void describe(TypeBuilder<SetIKBoneRotationWeight>& type);
    Ref<FullBodyIK> ik;
    BodyEffectorType effectorType = BodyEffectorType::Body;
    float duration = 0;  ///< Seconds; 0 writes at once.
    float rotationWeight = 0;

    BodyEffector* effector() const { return ik ? &ik->effector(effectorType) : nullptr; }

private:
    void onEnable() override;
};

class SetIKHeadPositionWeight : public Script {
public:
    static void describe(TypeBuilder<SetIKHeadPositionWeight>& type);
    Ref<HeadEffector> ik;
    float duration = 0;  ///< Seconds; 0 writes at once.
    float positionWeight = 0;

private:
    void onEnable() override;
};

class SetIKMaintainHeadRotation : public Script {
public:
    static void describe(TypeBuilder<SetIKMaintainHeadRotation>& type);
    Ref<FullBodyIK> ik;
    float duration = 0;  ///< Seconds; 0 writes at once.
    float value = 0;

private:
    void onEnable() override;
};

class SetIKMaintainLimbRotation : public Script {
public:
    static void describe(TypeBuilder<SetIKMaintainLimbRotation>& type);
    Ref<FullBodyIK> ik;
    BodyChainType limb = BodyChainType::LeftArm;
    float duration = 0;  ///< Seconds; 0 writes at once.
    float value = 0;

private:
    void onEnable() override;
};

/// Moves a limb's bend goal at once and blends its weight in.
class SetIKBendGoal : public Script {
public:
    static void describe(TypeBuilder<SetIKBendGoal>& type);
    Ref<FullBodyIK> ik;
    BodyChainType limb = BodyChainType::LeftArm;
    Ref<Transform> bendGoal;
    float weight = 0;
    float duration = 0.5f;  ///< Seconds for the weight; 0 writes at once.

private:
    void onEnable() override;
};

/// Tweens the solver's overall weight.
class SetIKMappingWeight : public Script {
public:
    static void describe(TypeBuilder<SetIKMappingWeight>& type);
    Ref<FullBodyIK> ik;
    float mappingWeight = 1;
    float duration = 1;

private:
    void onEnable() override;
};

/// Tweens the weight of one or more chain solvers.
class SetFABRIKMappingWeight : public Script {
public:
    static void describe(TypeBuilder<SetFABRIKMappingWeight>& type);
    Ref<FabrikChain> fabrik;
    float mappingWeight = 1;
    float duration = 1;
    std::vector<Ref<FabrikChain>> additionalFabriks;

private:
    void onEnable() override;
};

/// Sets the reach of both arms at once.
class SetIKArmReach : public Script {
public:
    static void describe(TypeBuilder<SetIKArmReach>& type);
    Ref<FullBodyIK> ik;
    float reach = 0.1f;

private:
    void onEnable() override;
};

/// Tweens the reach of the limbs the listed effectors belong to.
class SetIKEffectorReach : public Script {
public:
    static void describe(TypeBuilder<SetIKEffectorReach>& type);
    Ref<FullBodyIK> ik;
    float reach = 0.1f;
    float duration = 0;
    std::vector<BodyEffectorType> effectors;

private:
    void onEnable() override;
};

class SetIKPull : public Script {
public:
    static void describe(TypeBuilder<SetIKPull>& type);
    Ref<FullBodyIK> ik;
    BodyChainType chainType = BodyChainType::LeftArm;
    float pull = 0;

private:
    void onEnable() override;
};

/// Clears the four bend goals a while after being enabled; their weights stay.
class ClearBendGoals : public Script {
public:
    static void describe(TypeBuilder<ClearBendGoals>& type);
    Ref<FullBodyIK> ik;
    float delay = 0.5f;  ///< Seconds of game time.

private:
    void onEnable() override { start(doClear()); }
    Routine doClear();
};

/// Sends the listed IK guide points back to their start, to find their pose entries again.
class ResetIKGuidePoints : public Script {
public:
    static void describe(TypeBuilder<ResetIKGuidePoints>& type);
    std::vector<Ref<IKGuidePoint>> guidePoints;

private:
    void onEnable() override;
};

}  // namespace zel::game
