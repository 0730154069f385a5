#pragma once
// A plain biped of seventeen bones for rag-doll tests and benchmarks: 1.5 m tall, standing at
// the origin, facing -z, in the order the rag-doll builder's bone slots take them.

#include "engine/math/vector.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"

#include <algorithm>
#include <cmath>

namespace zel::testing {

struct DollBone {
    const char* name;
    int parent;  ///< Index of the parent bone; -1 for the root.
    Vec3 at;     ///< Where it stands, in the doll's space.
};

inline const DollBone kDollBones[17] = {
    {"Root", -1, {0, 0, 0}},
    {"Hips", 0, {0, 0.9f, 0}},
    {"Spine", 1, {0, 1.05f, 0}},
    {"Chest", 2, {0, 1.25f, 0}},
    {"Head", 3, {0, 1.45f, 0}},
    {"LeftUpLeg", 1, {-0.1f, 0.85f, 0}},
    {"LeftLeg", 5, {-0.1f, 0.47f, 0}},
    {"LeftFoot", 6, {-0.1f, 0.08f, 0}},
    {"RightUpLeg", 1, {0.1f, 0.85f, 0}},
    {"RightLeg", 8, {0.1f, 0.47f, 0}},
    {"RightFoot", 9, {0.1f, 0.08f, 0}},
    {"LeftArm", 3, {-0.2f, 1.38f, 0}},
    {"LeftForeArm", 11, {-0.2f, 1.1f, 0}},
    {"LeftHand", 12, {-0.2f, 0.86f, 0}},
    {"RightArm", 3, {0.2f, 1.38f, 0}},
    {"RightForeArm", 14, {0.2f, 1.1f, 0}},
    {"RightHand", 15, {0.2f, 0.86f, 0}},
};

/// The widest gap any of the rig's joints has opened.
inline float worstJointGap(const RagdollRig& rig) {
    float worst = 0;
    for (auto& m : rig.muscles)
        if (auto* j = m.rigidbody->getComponent<Joint>()) worst = std::max(worst, j->gap());
    return worst;
}

/// A body or its target has gone to NaN or infinity.
inline bool anyNaN(const RagdollRig& rig) {
    for (auto& m : rig.muscles) {
        Vec3 p = m.rigidbody->position(), b = m.target->position(), v = m.rigidbody->velocity();
        if (!std::isfinite(p.x + p.y + p.z + b.x + b.y + b.z + v.x + v.y + v.z)) return true;
    }
    return false;
}

}  // namespace zel::testing
