#pragma once
// Looks up the bones a rig's muscles follow, by muscle group.

#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/transform.hpp"

#include <vector>

namespace zel::game {

class PuppetUtils {
public:
    /// The bone of the first muscle of `group`, in the rig's muscle order; none when no muscle has it.
    static Transform* findLimbSceneObject(const RagdollRig& rig, MuscleGroup group) {
        for (const Muscle& m : rig.muscles)
            if (m.group == group) return m.target.get();
        return nullptr;
    }
    /// Appends the bones of every muscle of `group`, in muscle order.
    static void findLimbSceneObjects(const RagdollRig& rig, MuscleGroup group, std::vector<Transform*>& out) {
        for (const Muscle& m : rig.muscles)
            if (m.group == group) out.push_back(m.target.get());
    }
};

}  // namespace zel::game
