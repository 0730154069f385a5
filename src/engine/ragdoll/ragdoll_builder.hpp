#pragma once
// Makes a biped's bodies and joints from its seventeen bones: one body per bone
// below the root, nested like the bones under this object, each with a capsule
// (a ball for the head) and a limited joint to its parent body.

#include "engine/scene/component.hpp"

#include <array>

namespace zel {

class Transform;

class BipedRagdollBuilder : public Script {
public:
    static void describe(TypeBuilder<BipedRagdollBuilder>& type);

    Ref<Transform> root, hips, spine, chest, head;
    Ref<Transform> leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot;
    Ref<Transform> leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand;
    float totalMass = 20;  ///< Kilograms, shared evenly so that neighbours weigh alike.
    float thickness = 1;   ///< Scales every capsule's radius.
    /// Every body's damping: a cloth doll's limbs come to rest soon after a fling rather than swing on.
    float drag = 0;
    float angularDrag = 0.05f;

    /// The seventeen bone slots above, in their order: root, hips, spine, chest, head, then the left and right leg
    /// and the left and right arm, each from the top.
    std::array<Ref<Transform>*, 17> boneSlots() {
        return {&root,         &hips,     &spine,         &chest,         &head,      &leftUpperLeg,
                &leftLowerLeg, &leftFoot, &rightUpperLeg, &rightLowerLeg, &rightFoot, &leftUpperArm,
                &leftLowerArm, &leftHand, &rightUpperArm, &rightLowerArm, &rightHand};
    }

    /// Builds the bodies under this object and fills the rig on it (adding one when missing).
    /// False, with an error, when a bone is missing; bodies built before are replaced.
    bool build();
};

}  // namespace zel
