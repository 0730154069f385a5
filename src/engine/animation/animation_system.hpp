#pragma once
// The frame's animation phase: undo last frame's solver writes to bones, then
// evaluate every enabled animator and clip player, in the order they were enabled.

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/scene/world.hpp"

#include <vector>

namespace zel {

/// What the animation phase evaluates once a frame while enabled and active.
class AnimationComponent : public Component {
public:
    static void describe(TypeBuilder<AnimationComponent>& type) { (void)type; }

protected:
    friend class AnimationSystem;
    /// Advances by `dt` seconds of game time and writes the pose.
    virtual void animateFrame(float dt) = 0;
    void onEnable() override;
    void onDisable() override;
};

class AnimationSystem : public WorldSystem {
public:
    /// The world's animation system, made when first asked for.
    static AnimationSystem& of(World& world);

    BonePoseLedger& ledger() { return ledger_; }
    void animate(World& world) override;

private:
    friend class AnimationComponent;
    BonePoseLedger ledger_;
    std::vector<Ref<AnimationComponent>> active_, batch_;
};

}  // namespace zel
