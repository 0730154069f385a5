// A stage as the game draws it, on the software renderer: a floor, the sun
// with its soft shadow, and ten skinned toys of 2,000 triangles each, bending
// every frame, in a 540x960 headless window.

#include "engine/assets/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/capture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/window/window.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zel::bench {
namespace {

Material* makeMaterial(World& world, Color color) {
    auto* m = static_cast<Material*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Material>().create())));
    m->shader = "Toon";
    m->color = color;
    return m;
}

/// A capsule of about 2,000 triangles skinned to two bones that meet at its middle.
Mesh* skinnedCapsule(World& world) {
    auto mesh = Primitives::capsule(42, 12);
    for (const Vec3& p : mesh->positions) {
        float upper = std::clamp(p.y + 0.5f, 0.0f, 1.0f);
        mesh->boneIndices.push_back({0, 1, 0, 0});
        mesh->boneWeights.push_back({1 - upper, upper, 0, 0});
    }
    mesh->bindPoses = {Mat4::translation({0, 1, 0}), Mat4::identity()};
    mesh->markChanged();
    return static_cast<Mesh*>(world.resources().keep(std::move(mesh)));
}

void BM_ShadowedSkinnedStage(benchmark::State& state) {
    std::string error;
    auto window = Window::open({.title = "bench", .width = 540, .height = 960, .headless = true, .samples = 0}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    auto& renderer = world.addSystem(std::make_unique<RenderSystem>(*window));
    Object& eye = world.createObject("Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 4, -9});
    eye.transform().lookAt({0, 1, 0});
    Object& sun = world.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setEulerAngles({50, -30, 0});
    Object& floor = world.createObject("Floor");
    auto& floorRenderer = floor.addComponent<MeshRenderer>();
    floorRenderer.mesh = Primitives::shared(PrimitiveType::Plane);
    floorRenderer.setSharedMaterial(0, makeMaterial(world, {0.95f, 0.9f, 0.8f, 1}));

    Mesh* capsule = skinnedCapsule(world);
    std::vector<Transform*> joints;
    int triangles = 0;
    for (int i = 0; i < 10; ++i) {
        Object& toy = world.createObject("Toy");
        toy.transform().setPosition({float(i % 5) * 1.6f - 3.2f, 1, float(i / 5) * 2.0f});
        Object& lower = world.createObject("Lower", &toy.transform());
        Object& upper = world.createObject("Upper", &lower.transform());
        lower.transform().setLocalPosition({0, -1, 0});
        upper.transform().setLocalPosition({0, 1, 0});
        auto& skin = toy.addComponent<SkinnedMeshRenderer>();
        skin.mesh = capsule;
        skin.bones = {&lower.transform(), &upper.transform()};
        skin.setSharedMaterial(0, makeMaterial(world, Color::hsv(float(i) / 10, 0.45f, 1)));
        joints.push_back(&upper.transform());
        triangles += int(capsule->submeshes[0].size() / 3);
    }

    float t = 0;
    for (int i = 0; i < 3; ++i) world.step();
    for (auto _ : state) {
        t += 1.0f / 60;
        for (size_t j = 0; j < joints.size(); ++j)
            joints[j]->setLocalEulerAngles({0, 0, 30 * std::sin(t * 3 + float(j))});
        world.step();
        // Headless, the frame is drawn only on request: draw it off screen as a window would.
        IntVec2 size;
        renderer.drawOffscreen(size, error);
        renderer.finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["skinnedTriangles"] = triangles;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    if (std::getenv("ZEL_BENCH_PICTURE")) {
        std::string why;
        if (!captureScreen(world, std::getenv("ZEL_BENCH_PICTURE"), why)) std::fprintf(stderr, "%s\n", why.c_str());
    }
}
BENCHMARK(BM_ShadowedSkinnedStage)
    ->Name("Render/ShadowedSkinnedStage540x960")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zel::bench
