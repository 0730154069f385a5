// Runs the engine's benchmarks, then prints each figure we hold the engine to
// beside its reference and its limit.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zel::bench {
namespace {

/// The limit of a figure that is shown beside a budget but not held to it.
constexpr double kShown = 1e30;

/// A figure: one benchmark against another run beside it, or against a fixed time.
struct Figure {
    const char* title;
    const char* measured;   ///< Benchmark name.
    const char* reference;  ///< Benchmark name; nullptr to compare with `fixedNs`.
    double fixedNs;         ///< The fixed reference time, in nanoseconds.
    double limit;           ///< Largest acceptable measured / reference.
    const char* limitText;
    bool allocationFree;  ///< The measured loop must allocate nothing once warm.
    /// Measured by the clock on the wall: the software renderer works on threads of its own, and the
    /// captured-frame figures time each frame themselves.
    bool wallClock = false;
};

const Figure kFigures[] = {
    {"per-frame hook, 10,000 components", "Hooks/World10k", "Hooks/VirtualLoop10k", 0, 3, "3x", false},
    {"no hook overridden, 10,000 components", "Idle/World10k", "Idle/EmptyWorld", 0, 1.5, "about 1x", false},
    {"1,500 move tweens", "Tweens/Move1500", "Tweens/PlainLoop1500", 0, 3, "3x", false},
    {"routine start, resume, end", "Routine/StartResumeEnd", nullptr, 100, 1.5, "about 100 ns", true},
    {"200-object template, copy, destroy now", "Template/Instantiate200/DestroyImmediate", nullptr, 150'000, 1,
     "0.15 ms", false},
    {"200-object template, copy, destroy later", "Template/Instantiate200/DestroyDeferred", nullptr, 150'000, 1,
     "0.15 ms", false},
    {"full-body pass, five effectors, bones written", "IK/FullBody5Effectors", nullptr, 20'000, 1, "20 us", true},
    {"full-body pass, captured frames, median", "IK/FullBodyCapture/median", nullptr, 20'000, 1, "20 us", false, true},
    {"full-body pass, captured frames, 99th pct", "IK/FullBodyCapture/p99", nullptr, 20'000, kShown, "shown", false,
     true},
    {"FABRIK arm, captured frames, median", "IK/FabrikArmCapture/median", nullptr, 3'000, 1, "3 us", false, true},
    {"physics step, one active ragdoll", "Physics/RagdollStep", "Physics/BareLibraryStep", 0, 2, "2x", false},
    {"20k skinned triangles, shadow, canvas", "Render/ShadowedSkinnedStage540x960", nullptr, 1e9 / 30, 1, "30 frames/s",
     false, true},
};

struct Result {
    double cpuNs = 0;
    double realNs = 0;
    double allocations = -1;  // per iteration; negative when not counted
    bool failed = false;
    bool fromMedian = false;
};

std::string showTime(double ns) {
    if (ns < 1e3) return fmt::format("{:.1f} ns", ns);
    if (ns < 1e6) return fmt::format("{:.1f} us", ns / 1e3);
    return fmt::format("{:.2f} ms", ns / 1e6);
}

/// The usual console output, and a note of every result for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) note(run);
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    /// False when a benchmark of a figure failed to run; a missed limit is only reported.
    bool printSummary() const {
        std::printf("\n%-40s %12s %14s %8s %14s  %s\n", "figure", "measured", "reference", "ratio", "limit", "verdict");
        bool ran = true;
        for (const Figure& f : kFigures) {
            const Result* m = find(f.measured);
            const Result* r = f.reference ? find(f.reference) : nullptr;
            if (!m || (f.reference && !r)) continue;  // filtered out
            if (m->failed || (r && r->failed)) {
                std::printf("%-40s %s\n", f.title, "failed to run");
                ran = false;
                continue;
            }
            double measuredNs = f.wallClock ? m->realNs : m->cpuNs;
            double referenceNs = r ? r->cpuNs : f.fixedNs;
            double ratio = measuredNs / referenceNs;
            bool met = ratio <= f.limit && (!f.allocationFree || m->allocations == 0);
            std::string verdict = f.limit == kShown ? "shown" : met ? "met" : "MISSED";
            if (f.allocationFree) verdict += fmt::format(" ({} allocations per iteration)", m->allocations);
            std::printf("%-40s %12s %14s %8.2f %14s  %s\n", f.title, showTime(measuredNs).c_str(),
                        showTime(referenceNs).c_str(), ratio, f.limitText, verdict.c_str());
        }
        std::printf("(CPU time per iteration, wall time for the drawn frame; the median when repeated)\n");
        return ran;
    }

private:
    void note(const Run& run) {
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) return;
        Result& r = results_[run.run_name.function_name];
        if (r.fromMedian) return;
        r.failed = run.error_occurred;
        r.fromMedian = median;
        r.cpuNs = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        r.realNs = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        auto allocs = run.counters.find("allocs");
        r.allocations = allocs == run.counters.end() ? -1 : double(allocs->second);
    }

    const Result* find(const std::string& name) const {
        auto it = results_.find(name);
        return it == results_.end() ? nullptr : &it->second;
    }

    std::map<std::string, Result> results_;
};

}  // namespace
}  // namespace zel::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    auto options =
        isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
    zel::bench::SummaryReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool ran = reporter.printSummary();
    benchmark::Shutdown();
    return ran ? 0 : 1;
}
