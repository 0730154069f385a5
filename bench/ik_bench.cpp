// One full-body pass with five effectors (body, hands, feet), bones written,
// against the budget of 20 microseconds and no allocation.

#include "allocation_counter.hpp"

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/engine_types.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/ik/ik_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

namespace zel::bench {
namespace {

// The offset is local to the parent, so a limb is built by passing each returned transform as the
// parent of the next bone.
Transform& bone(World& world, const char* name, Transform& parent, Vec3 offset) {
    Transform& t = world.createObject(name, &parent).transform();
    t.setLocalPosition(offset);
    return t;
}

// A small figure in the game's proportions, its limbs a little bent.
FullBodyIK& makeFigure(World& world) {
    Object& character = world.createObject("Character");
    Transform& root = character.transform();
    Transform& hips = bone(world, "rig:Hips", root, {0, 1, 0});
    Transform& spine = bone(world, "rig:Spine", hips, {0, 0.1f, 0.01f});
    Transform& chest = bone(world, "rig:Spine1", spine, {0, 0.15f, 0.01f});
    Transform& neck = bone(world, "rig:Neck", chest, {0, 0.2f, 0});
    bone(world, "rig:Head", neck, {0, 0.1f, 0.02f});
    // The side's sign mirrors the x offsets: the left arm sits at -0.13 from its clavicle, the
    // right at +0.13.
    for (float side : {-1.0f, 1.0f}) {
        bool left = side < 0;
        Transform& clavicle =
            bone(world, left ? "rig:LeftShoulder" : "rig:RightShoulder", chest, {0.05f * side, 0.17f, 0});
        Transform& arm = bone(world, left ? "rig:LeftArm" : "rig:RightArm", clavicle, {0.13f * side, 0, 0});
        // The z offsets make the bend: the elbow lies at -0.04 from the upper arm and the hand at
        // -0.04 + 0.06 = 0.02, so the three joints are not in one line.
        Transform& fore =
            bone(world, left ? "rig:LeftForeArm" : "rig:RightForeArm", arm, {0.03f * side, -0.27f, -0.04f});
        bone(world, left ? "rig:LeftHand" : "rig:RightHand", fore, {0.01f * side, -0.25f, 0.06f});
        Transform& thigh = bone(world, left ? "rig:LeftUpLeg" : "rig:RightUpLeg", hips, {0.1f * side, -0.05f, 0});
        Transform& calf = bone(world, left ? "rig:LeftLeg" : "rig:RightLeg", thigh, {0.01f * side, -0.42f, 0.05f});
        bone(world, left ? "rig:LeftFoot" : "rig:RightFoot", calf, {0, -0.4f, -0.04f});
    }
    FullBodyIK& ik = character.addComponent<FullBodyIK>();
    // Runs last, when every bone already hangs under the character.
    ik.detectReferences();
    return ik;
}

void fullBodyPass(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // the setup must bear repeating.
    registerEngineTypes();
    World world;
    FullBodyIK& ik = makeFigure(world);
    BonePoseLedger& ledger = BonePoseLedger::of(world);
    const BodyEffectorType moved[] = {BodyEffectorType::Body, BodyEffectorType::LeftHand, BodyEffectorType::RightHand,
                                      BodyEffectorType::LeftFoot, BodyEffectorType::RightFoot};
    // Matched by index with `moved`: the second entry raises the left hand by 0.35. The loop's 5
    // must equal both lengths.
    const Vec3 offsets[] = {
        {0.02f, -0.05f, 0.03f}, {0.1f, 0.35f, 0.2f}, {-0.15f, 0.1f, 0.25f}, {0, 0.2f, 0.15f}, {0.05f, 0.05f, -0.1f}};
    for (int i = 0; i < 5; ++i) {
        BodyEffector& e = ik.effector(moved[i]);
        e.pinToBone(1, i == 0 ? 0 : 1);
        // Added after pinning, so the offset counts from the position the pin left.
        e.position += offsets[i];
    }
    // One untimed solve and restore, so that first-use allocations fall before the count is read.
    ik.solve();
    ledger.restore();
    std::uint64_t before = allocations();
    for (auto _ : state) {
        ik.solve();
        ledger.restore();  // next frame's animation phase: every pass starts from the same pose
        benchmark::ClobberMemory();
    }
    // An average: one allocation in 1,000 iterations shows as 0.001, not 0.
    reportAllocations(state, before);
}
// The time covers the ledger's restore as well as the solve.
BENCHMARK(fullBodyPass)->Name("IK/FullBody5Effectors")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
