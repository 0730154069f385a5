#pragma once
// A chain of bones (a tail, a neck, a tentacle) whose tip reaches for a world
// target. Each pass bends it from the animated pose and changes only rotations;
// the component's own transform plays no part.

#include "engine/ik/fabrik_solver.hpp"
#include "engine/scene/transform.hpp"

#include <vector>

namespace zel {

class FabrikChain : public Script {
public:
    static void describe(TypeBuilder<FabrikChain>& type);

    std::vector<Ref<Transform>> bones;  ///< Base to tip.
    Ref<Transform> bendGoal;            ///< The chain bends toward it; none keeps the animated bend.
    int iterations = 30;                ///< Most forward-and-back rounds in a pass.
    float tolerance = 1e-5f;            ///< Of the chain's length: a tip this close to the target is done.

    /// 0..1: how far the tip goes from its animated place toward the target.
    float weight() const { return weight_; }
    void setWeight(float w);
    /// World position for the tip; the tip's own place until first written.
    Vec3 target() const;
    void setTarget(Vec3 p);

    Transform* baseBone() const { return bones.empty() ? nullptr : bones.front().get(); }
    Transform* tipBone() const { return bones.empty() ? nullptr : bones.back().get(); }
    /// One pass: called by the solve phase.
    void solve();

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    float weight_ = 1;
    Vec3 target_;
    bool targetSet_ = false;
    std::vector<Transform*> chain_;
    std::vector<Vec3> positions_;
    std::vector<Quat> rotations_;
    FabrikBend bend_;  ///< The chain's bend, carried from pass to pass while they run.
};

}  // namespace zel
