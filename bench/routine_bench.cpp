// What a routine costs from start to end: started, waiting a frame, resumed and
// finished. Every idle guide point starts one per frame, so it must be cheap
// and allocate nothing once warm.

#include <cstdint>

#include "allocation_counter.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/world.hpp"

namespace zel::bench {
namespace {

class Waiter : public Script {
public:
    int finished = 0;

    Routine waitOneFrame() {
        co_await nextFrame();
        ++finished;
    }
};

/// Starts a routine and resumes it through the scheduler's frame phase, as the frame loop does.
void routineStartResumeEnd(benchmark::State& state) {
    World world;
    Waiter& waiter = world.createObject("Waiter").addComponent<Waiter>();
    RoutineScheduler& routines = world.routines();
    std::int64_t& frame = world.clock().frameCount;
    // A frame wait ends in a later frame than it began, so each round counts a frame as the loop does.
    for (int i = 0; i < 4; ++i) {  // warm the frame pool and the wait lists
        waiter.start(waiter.waitOneFrame());
        ++frame;
        routines.resumeFrame();
    }
    std::uint64_t before = allocations();
    for (auto _ : state) {
        waiter.start(waiter.waitOneFrame());
        ++frame;
        routines.resumeFrame();
    }
    reportAllocations(state, before);
    if (routines.count() != 0 || waiter.finished != int(state.iterations()) + 4)
        state.SkipWithError("a routine did not run to its end");
}
BENCHMARK(routineStartResumeEnd)->Name("Routine/StartResumeEnd")->Unit(benchmark::kNanosecond);

/// The same with a whole frame of an otherwise empty world in between, for comparison.
void routineThroughFrame(benchmark::State& state) {
    World world;
    Waiter& waiter = world.createObject("Waiter").addComponent<Waiter>();
    for (int i = 0; i < 4; ++i) {
        waiter.start(waiter.waitOneFrame());
        world.step();
    }
    std::uint64_t before = allocations();
    for (auto _ : state) {
        waiter.start(waiter.waitOneFrame());
        world.step();
    }
    reportAllocations(state, before);
}
BENCHMARK(routineThroughFrame)->Name("Routine/ThroughWorldStep")->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zel::bench
