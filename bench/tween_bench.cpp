// What a move tween costs against a plain loop that eases and writes the same
// transforms.

#include "allocation_counter.hpp"

#include "engine/math/ease.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"

#include <vector>

namespace zel::bench {
namespace {

constexpr int kTweens = 1'500;
constexpr float kDuration = 1e6f;  // seconds: long enough that none ends while we measure
constexpr float kFrame = 1.0f / 60;

// The movers stand one unit apart along x, and both benchmarks start from this same layout.
std::vector<Transform*> makeTransforms(World& world) {
    std::vector<Transform*> out;
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = world.createObject("Mover").transform();
        t.setPosition({float(i), 0, 0});
        out.push_back(&t);
    }
    return out;
}

// Keeps the x that makeTransforms gave mover i, so each one travels 5 along y and 2 along z.
Vec3 goalFor(int i) { return {float(i), 5, 2}; }

void tweensMove(benchmark::State& state) {
    World world;
    std::vector<Transform*> transforms = makeTransforms(world);
    for (int i = 0; i < kTweens; ++i) Tweens::move(*transforms[size_t(i)], goalFor(i), kDuration);
    world.stepFrames(2);  // every tween has read its start
    std::uint64_t before = allocations();
    for (auto _ : state) world.step(kFrame);
    reportAllocations(state, before);
    // Reaching the end of a tween would take 1e6 * 60 = 60 million frames. Should any go missing,
    // the later frames would have been cheaper, so the figure is rejected.
    if (Tweens::count() != kTweens) state.SkipWithError("a tween ended while measuring");
}
BENCHMARK(tweensMove)->Name("Tweens/Move1500")->Unit(benchmark::kMicrosecond);

void tweensPlainLoop(benchmark::State& state) {
    struct Move {
        Transform* transform;
        Vec3 from, to;
    };
    World world;
    std::vector<Move> moves;
    std::vector<Transform*> transforms = makeTransforms(world);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = transforms[size_t(i)];
        moves.push_back({t, t->position(), goalFor(i)});
    }
    float elapsed = 0;
    std::uint64_t before = allocations();
    for (auto _ : state) {
        elapsed += kFrame;
        for (const Move& m : moves) {
            // Evaluated for each move although the result is the same for all, because the tweens
            // it stands for each do their own easing.
            float e = evaluate(Ease::OutQuad, elapsed / kDuration);
            m.transform->setPosition(m.from + (m.to - m.from) * e);
        }
        // Makes the compiler treat the written positions as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    reportAllocations(state, before);
}
// This is the reference that bench/main.cpp divides Tweens/Move1500 by, looked up by this exact
// name.
BENCHMARK(tweensPlainLoop)->Name("Tweens/PlainLoop1500")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
