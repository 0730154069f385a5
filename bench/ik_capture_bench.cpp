// The solvers on real human motion: every frame of two CMU clips, the hips, wrists and ankles
// pinned where the capture has them, each pass starting from the rest pose as a game frame
// starts from the animated one. Each frame is timed alone, so that the median and the 99th
// percentile show the hard frames that a fixed pose never does.

#include "support/capture_biped.hpp"

#include "engine/ik/fabrik_solver.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace zel::bench {
namespace {

using testing::CaptureBiped;

struct CaptureFrames {
    std::vector<CaptureBiped> rigs;
    std::vector<std::vector<BipedGoals>> goals;  ///< Per rig, per frame.
    std::vector<std::vector<BipedPose>> poses;   ///< Per rig, per frame: the captured pose.
};

const CaptureFrames* captureFrames() {
    static CaptureFrames frames;
    static bool tried = false;
    if (!tried) {
        tried = true;
        for (const char* name : {"01_01.bvh", "01_03.bvh"}) {
            std::string path = testing::captureFile(name);
            if (!std::filesystem::exists(path)) return nullptr;
            CaptureBiped& rig = frames.rigs.emplace_back(testing::readBvh(path));
            std::vector<BipedGoals>& g = frames.goals.emplace_back();
            std::vector<BipedPose>& p = frames.poses.emplace_back();
            BipedPose captured = rig.rest;
            for (int f = 0; f < rig.frameCount(); ++f) {
                rig.take(f, captured);
                g.push_back(CaptureBiped::pinned(captured));
                p.push_back(captured);
            }
        }
    }
    return frames.rigs.empty() ? nullptr : &frames;
}

double quantile(std::vector<double>& ns, double q) {
    size_t k = std::min(ns.size() - 1, size_t(q * double(ns.size())));
    std::nth_element(ns.begin(), ns.begin() + std::ptrdiff_t(k), ns.end());
    return ns[k];
}

// Times `solve(rig, frame)` over every frame; the iteration takes the chosen quantile as its time.
template <class Solve>
void overCapture(benchmark::State& state, double q, Solve solve) {
    const CaptureFrames* frames = captureFrames();
    if (!frames) {
        state.SkipWithError("the capture clips are missing: install the package assimp-testmodels");
        return;
    }
    std::vector<double> ns;
    for (auto _ : state) {
        ns.clear();
        for (size_t r = 0; r < frames->rigs.size(); ++r)
            for (size_t f = 0; f < frames->goals[r].size(); ++f) {
                auto start = std::chrono::steady_clock::now();
                solve(frames->rigs[r], frames->goals[r][f], frames->poses[r][f]);
                auto end = std::chrono::steady_clock::now();
                ns.push_back(std::chrono::duration<double, std::nano>(end - start).count());
            }
        state.SetIterationTime(quantile(ns, q) * 1e-9);
    }
    state.counters["frames"] = double(ns.size());
}

// As the game's solver runs: each limb's bend carried from pass to pass, and the rest pose's bends at hand.
void fullBodyCapture(benchmark::State& state, double q) {
    BipedPose pose;
    const CaptureBiped* last = nullptr;
    BipedBends bends;
    BipedRest rest;
    overCapture(state, q, [&](const CaptureBiped& rig, const BipedGoals& goals, const BipedPose&) {
        if (&rig != last) {
            last = &rig;
            bends = {};
            rest = BipedRest::of(rig.rest);
        }
        pose = rig.rest;
        solveBiped(pose, goals, &bends, &rest);
        benchmark::DoNotOptimize(pose);
    });
}
BENCHMARK_CAPTURE(fullBodyCapture, median, 0.5)
    ->Name("IK/FullBodyCapture/median")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(fullBodyCapture, p99, 0.99)
    ->Name("IK/FullBodyCapture/p99")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

// An arm: shoulder, elbow and wrist, reaching for the captured wrist from the rest pose.
void fabrikArmCapture(benchmark::State& state) {
    std::array<Vec3, 3> pos;
    std::array<Quat, 3> rot;
    overCapture(state, 0.5, [&](const CaptureBiped& rig, const BipedGoals&, const BipedPose& captured) {
        for (int j = 0; j < 3; ++j) {
            pos[size_t(j)] = rig.rest.position[size_t(BipedPose::limbBone(0, j))];
            rot[size_t(j)] = rig.rest.rotation[size_t(BipedPose::limbBone(0, j))];
        }
        // The captured wrist as seen from the captured shoulder, taken to the rest pose's shoulder.
        Vec3 reach =
            captured.position[size_t(BipedPose::limbBone(0, 2))] - captured.position[size_t(BipedPose::limbBone(0, 0))];
        solveFabrik(pos, rot, pos[0] + reach, 1);
        benchmark::DoNotOptimize(pos);
    });
}
BENCHMARK(fabrikArmCapture)
    ->Name("IK/FabrikArmCapture/median")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench
