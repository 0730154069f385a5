// A physics step with one active ragdoll, against the library stepping the
// same bodies and joints with nothing of ours around it.

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <benchmark/benchmark.h>

namespace zel::bench {
namespace {

constexpr float kStep = 1.0f / 60;

/// A standing biped of plain transforms with its ragdoll built beside it.
RagdollRig& makeDoll(World& world) {
    Object& character = world.createObject("Character");
    Object& animated = world.createObject("Animated", &character.transform());
    struct Bone {
        const char* name;
        int parent;
        Vec3 at;
    };
    const Bone bones[17] = {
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
    Transform* made[17];
    for (int i = 0; i < 17; ++i) {
        Transform& parent = bones[i].parent < 0 ? animated.transform() : *made[bones[i].parent];
        made[i] = &world.createObject(bones[i].name, &parent).transform();
        made[i]->setPosition(bones[i].at);
    }
    auto& builder = world.createObject("Rig", &character.transform()).addComponent<BipedRagdollBuilder>();
    Ref<Transform>* refs[17] = {&builder.root,          &builder.hips,      &builder.spine,
                                &builder.chest,         &builder.head,      &builder.leftUpperLeg,
                                &builder.leftLowerLeg,  &builder.leftFoot,  &builder.rightUpperLeg,
                                &builder.rightLowerLeg, &builder.rightFoot, &builder.leftUpperArm,
                                &builder.leftLowerArm,  &builder.leftHand,  &builder.rightUpperArm,
                                &builder.rightLowerArm, &builder.rightHand};
    for (int i = 0; i < 17; ++i) *refs[i] = made[i];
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
