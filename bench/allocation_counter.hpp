#pragma once
// Counts heap allocations in the benchmark program, so that a loop can show it
// allocates nothing once warm.

#include <benchmark/benchmark.h>

#include <cstdint>

namespace zel::bench {

/// Allocations on this thread through the global operator new since it started.
std::uint64_t allocations();

/// Sets the "allocs" counter: allocations per iteration since `before`.
inline void reportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = benchmark::Counter(double(allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace zel::bench
