#pragma once
// Runs the rigs: their drives inside each physics step, and in the solver phase
// (after the IK solvers) the goal pose and the mapping onto the bones.

#include "engine/scene/world.hpp"

namespace zel {

class RagdollRig;

class RagdollSystem : public WorldSystem {
public:
    static RagdollSystem& of(World& world);
    void add(RagdollRig& rig);
    void remove(RagdollRig& rig);

    void animate(World& world) override;
    void solve(World& world) override;
    /// After the solvers: the rig's goal is the pose after animation and IK.
    int order() const override { return 10; }

private:
    void drive(float dt);
    std::vector<Ref<RagdollRig>> rigs_;
    bool hooked_ = false;
};

}  // namespace zel
