// What the per-frame hook costs: a world of components that override it against
// a bare loop of virtual calls, and components that override nothing against an
// empty world.

#include "allocation_counter.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <memory>
#include <vector>

namespace zel::bench {

/// The reference: a plain class hierarchy with a virtual update. Outside the anonymous
/// namespace, so that the compiler cannot prove the one override and inline it away.
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update() = 0;
};

class TickingThing : public Updatable {
public:
    int ticks = 0;
    // The compiler may still guess this override, but it has to call it, as the world does.
    [[gnu::noinline]] void update() override { ++ticks; }
};

namespace {

constexpr int kComponents = 10'000;

/// Overrides the per-frame hook with the least work a hook can do.
class Ticker : public Script {
public:
    int ticks = 0;

private:
    void onUpdate() override { ++ticks; }
};

/// Overrides no pass at all.
class Inert : public Script {
public:
    int value = 0;
};

template <class T>
void fill(World& world, int count) {
    for (int i = 0; i < count; ++i) world.createObject("Thing").addComponent<T>();
}

void stepWorld(benchmark::State& state, World& world) {
    world.stepFrames(2);  // the first frame learns which passes each type skips
    std::uint64_t before = allocations();
    for (auto _ : state) world.step();
    reportAllocations(state, before);
}

void hooksWorld(benchmark::State& state) {
    World world;
    fill<Ticker>(world, kComponents);
    stepWorld(state, world);
}
BENCHMARK(hooksWorld)->Name("Hooks/World10k")->Unit(benchmark::kMicrosecond);

void hooksVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Updatable>> owned;
    std::vector<Updatable*> items;
    for (int i = 0; i < kComponents; ++i) {
        owned.push_back(std::make_unique<TickingThing>());
        items.push_back(owned.back().get());
    }
    std::uint64_t before = allocations();
    for (auto _ : state) {
        for (Updatable* u : items) u->update();
        benchmark::ClobberMemory();
    }
    reportAllocations(state, before);
}
BENCHMARK(hooksVirtualLoop)->Name("Hooks/VirtualLoop10k")->Unit(benchmark::kMicrosecond);

void idleWorld(benchmark::State& state) {
    World world;
    fill<Inert>(world, kComponents);
    stepWorld(state, world);
}
BENCHMARK(idleWorld)->Name("Idle/World10k")->Unit(benchmark::kNanosecond);

void emptyWorld(benchmark::State& state) {
    World world;
    stepWorld(state, world);
}
BENCHMARK(emptyWorld)->Name("Idle/EmptyWorld")->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zel::bench
