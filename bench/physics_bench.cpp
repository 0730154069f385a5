// A physics step with one active ragdoll, against the library stepping the
// same bodies and joints with nothing of ours around it.

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "support/test_doll.hpp"

#include <benchmark/benchmark.h>

namespace zel::bench {
namespace {

constexpr float kStep = 1.0f / 60;

/// A standing biped of plain transforms with its ragdoll built beside it.
RagdollRig& makeDoll(World& world) {
    Object& character = world.createObject("Character");
    Object& animated = world.createObject("Animated", &character.transform());
    Transform* made[17];
    for (int i = 0; i < 17; ++i) {
        const testing::DollBone& bone = testing::kDollBones[i];
        Transform& parent = bone.parent < 0 ? animated.transform() : *made[bone.parent];
        made[i] = &world.createObject(bone.name, &parent).transform();
        made[i]->setPosition(bone.at);
    }
    auto& builder = world.createObject("Rig", &character.transform()).addComponent<BipedRagdollBuilder>();
    auto slots = builder.boneSlots();
    for (size_t i = 0; i < slots.size(); ++i) *slots[i] = made[i];
    builder.build();
    return *builder.getComponent<RagdollRig>();
}

void physicsRagdollStep(benchmark::State& state) {
    World world;
    makeDoll(world);
    world.stepFrames(30);  // started, pinned and settled on its pose
    for (auto _ : state) world.step(kStep);
}
BENCHMARK(physicsRagdollStep)->Name("Physics/RagdollStep")->Unit(benchmark::kMicrosecond);

void physicsBareStep(benchmark::State& state) {
    World world;
    makeDoll(world);
    world.stepFrames(30);
    PhysicsSystem& physics = PhysicsSystem::of(world);
    physics.setGravity(Vec3::zero());  // nothing pins it here: keep it where it is
    for (auto _ : state) physics.simulateOnly(kStep);
}
BENCHMARK(physicsBareStep)->Name("Physics/BareLibraryStep")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
