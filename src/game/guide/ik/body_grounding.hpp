#pragma once
// Keeps a posed figure whole and on its feet whatever its circles ask of it.
// Every IK guide point puts one on its rig. Just before the solver, while the
// bones hold the animated pose, it draws every hand or foot target in to what
// the limb can reach from where the animation holds it (the spine lends a
// little more to the arms); and while a limb is asked past its reach, it plants
// each foot the level leaves free on its animated place and keeps the pelvis
// upright over them unless the level turns it. What it changes it puts back
// once the frame is drawn, so the level reads its own settings in every other
// phase.

#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/routine.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace zel::game {

class BodyGrounding : public Script {
public:
    static void describe(TypeBuilder<BodyGrounding>& type);

    Ref<FullBodyIK> ik;
    /// Share of an arm's length the spine and a bent pelvis may add to its reach.
    float armAllowance = 0.3f;
    /// Share of a leg's length past its reach that a dragged foot may still pull.
    float legAllowance = 0.0f;

    /// The rig's grounding, added to the rig's object when it has none yet.
    static BodyGrounding& keep(FullBodyIK& rig);

    /// A point that drops or flings its limb wherever it goes: its target is not drawn in, and while it pulls, the
    /// body follows it with its feet free.
    void letGo(BodyEffectorType type);
    bool isLetGo(BodyEffectorType type) const;

    /// Where the animation put a foot (0 left, 1 right) this frame, before the solver; none when it was not read.
    const Vec3* animatedFoot(int side) const;

    /// Moves `target` no further from `base` than `reach`.
    static Vec3 withinReach(Vec3 target, Vec3 base, float reach);

private:
    bool afterUpdateBeforeSolvers() const override { return true; }
    void onAfterUpdate() override;
    void onDisable() override;
    Routine doPutBack();
    void putBack();

    /// An effector as the level left it, and as it was set here.
    struct Held {
        bool changed = false;
        BodyEffector level, ours;
    };
    std::array<Held, kEffectorCount> held_{};
    std::array<Vec3, 2> animatedFeet_{};
    std::int64_t animatedFrame_ = -1;
    double strainedUntil_ = -1;
    std::vector<BodyEffectorType> letGo_;
};

}  // namespace zel::game
