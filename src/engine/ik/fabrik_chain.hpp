#pragma once
// A chain of bones (a tail, a neck, a tentacle) whose tip reaches for a world
// target. Each pass bends it from the animated pose and changes only rotations;
// the component's own transform plays no part.

#include "engine/scene/transform.hpp"

#include <vector>

namespace zel {

class FabrikChain : public Script {
public:
    static void describe(TypeBuilder<FabrikChain>& type);

    std::vector<Ref<Transform>> bones;  ///< Base to tip.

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
};

}  // namespace zel
