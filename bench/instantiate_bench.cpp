// What instantiating a 200-object template and destroying the copy costs once
// the template is loaded: copying described fields, remapping references and
// running the creation and enable hooks, then the end hooks.

#include "allocation_counter.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <string>

namespace zel::bench {
namespace {

constexpr int kObjects = 200;
constexpr int kCellsPerRow = 10;

/// Turns at a steady rate; in the per-frame pass like most scripts.
class Spinner : public Script {
public:
    static void describe(TypeBuilder<Spinner>& type) {
        type.field("speed", &Spinner::speed).field("axis", &Spinner::axis).field("clockwise", &Spinner::clockwise);
    }
    float speed = 90;  ///< Degrees per second.
    Vec3 axis = Vec3::up();
    bool clockwise = false;
    float angle = 0;

private:
    void onUpdate() override { angle += (clockwise ? -speed : speed) * Clock::deltaTime(); }
};

/// Keeps a place relative to another transform of the same crate.
class Follower : public Script {
public:
    static void describe(TypeBuilder<Follower>& type) {
        type.field("target", &Follower::target).field("offset", &Follower::offset).field("weight", &Follower::weight);
    }
    Ref<Transform> target;
    Vec3 offset;
    float weight = 1;  ///< 0..1.
};

/// A crate of rows of cells, `kObjects` objects in all; every cell follows its row.
std::string crateYaml() {
    std::string yaml = "name: Crate\ncomponents:\n  - Spinner: {speed: 30}\nchildren:\n";
    int objects = 1;
    for (int row = 0; objects < kObjects; ++row) {
        yaml += fmt::format("  - name: Row {}\n    position: [0, {}, 0]\n", row, row);
        yaml += "    components:\n      - Spinner: {speed: 45, axis: [0, 0, 1]}\n    children:\n";
        ++objects;
        for (int cell = 0; cell < kCellsPerRow && objects < kObjects; ++cell, ++objects) {
            yaml += fmt::format("      - name: Cell {}.{}\n        position: [{}, 0, 0]\n", row, cell, cell);
            yaml += "        components:\n          - Spinner: {speed: 90, clockwise: true}\n";
            yaml += fmt::format("          - Follower: {{target: /Row {}, offset: [0, 1, 0], weight: 0.5}}\n", row);
        }
    }
    return yaml;
}

int countObjects(const Object& o) {
    int n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += countObjects(o.child(i));
    return n;
}

/// The template, loaded once; null (with the benchmark failed) when it did not load as meant.
Object* loadCrate(benchmark::State& state, World& world) {
    Types::get<Spinner>();
    Types::get<Follower>();
    Ref<Object> crate = world.resources().templateFromText(crateYaml(), "crate.yaml");
    if (!crate || !world.resources().faults().empty() || countObjects(*crate) != kObjects) {
        state.SkipWithError("the crate template did not load as written");
        return nullptr;
    }
    Object& copy = instantiate(*crate);
    Follower* follower = copy.child(0).child(0).getComponent<Follower>();
    bool remapped = follower && follower->target.get() == &copy.child(0).transform();
    destroyImmediate(copy);
    if (!remapped) {
        state.SkipWithError("the copy's references were not remapped into the copy");
        return nullptr;
    }
    return crate.get();
}

/// Destroyed at once; a frame follows each copy, as in the game, so the world's queues drain.
void instantiateDestroyImmediate(benchmark::State& state) {
    World world;
    Object* crate = loadCrate(state, world);
    if (!crate) return;
    world.step();
    std::uint64_t before = allocations();
    for (auto _ : state) {
        destroyImmediate(instantiate(*crate));
        world.step();
    }
    reportAllocations(state, before);
}
BENCHMARK(instantiateDestroyImmediate)->Name("Template/Instantiate200/DestroyImmediate")->Unit(benchmark::kMicrosecond);

/// Destroyed at the end of the frame that follows, after its first-frame and per-frame hooks.
void instantiateDestroyDeferred(benchmark::State& state) {
    World world;
    Object* crate = loadCrate(state, world);
    if (!crate) return;
    world.step();
    std::uint64_t before = allocations();
    for (auto _ : state) {
        destroy(instantiate(*crate));
        world.step();
    }
    reportAllocations(state, before);
}
BENCHMARK(instantiateDestroyDeferred)->Name("Template/Instantiate200/DestroyDeferred")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
