// The whole game's figures. Plays every catalogue level through its play script,
// by real input on the game's own world, from an empty data folder, and measures
// each frame: its cost with drawing left out, while a finger drags and across
// level changes; draw calls and triangles; the frame rate on the software
// renderer; the time from the process's start to its first drawn frame; and its
// peak memory. Each figure is printed beside its budget, the worst level named.
//
//     game_bench [--window] [--content DIR] [--scripts DIR]

#include "app/ad_stand_in.hpp"
#include "app/game.hpp"
#include "app/script/script_runner.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"
#include "engine/math/random.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/world.hpp"
#include "engine/window/window.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/game_types.hpp"
#include "game/guide/points/guide_point.hpp"
#include "platform/settings.hpp"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace zel::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

/// Seconds since this process started, from the kernel's record of it (10 ms steps).
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Field 22, start time in clock ticks since boot; fields are counted from the state after the name.
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) rest >> field;
    unsigned long long ticks = 0;
    rest >> ticks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(ticks) / double(sysconf(_SC_CLK_TCK));
}

/// Marks where the draw phase begins or ends: one runs before every other system's drawing, one after.
class DrawClock : public WorldSystem {
public:
    DrawClock(bool first, Clock::time_point& mark) : first_(first), mark_(mark) {}
    void draw(World&) override { mark_ = Clock::now(); }
    int order() const override { return first_ ? INT_MIN : INT_MAX; }

private:
    bool first_;
    Clock::time_point& mark_;
};

/// What one level cost.
struct LevelCost {
    std::vector<double> dragMs;  ///< Frames with drawing left out, while a guide point is held.
    double changeMs = 0;         ///< The longest frame of the change into this level, drawing left out.
    int drawCalls = 0;           ///< Most in one frame.
    int triangles = 0;
    double fullMs = 0;  ///< Whole frames once the level is in, drawing and presenting included.
    int fullFrames = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

void row(const std::string& figure, const std::string& measured, const std::string& budget, bool ok) {
    std::printf("%-62s %22s %14s  %s\n", figure.c_str(), measured.c_str(), budget.c_str(), ok ? "ok" : "OVER");
}

/// The worst level by some figure; `higherIsWorse` false for frame rates.
template <class F>
std::pair<std::string, double> worst(const std::map<std::string, LevelCost>& levels, F figure,
                                     bool higherIsWorse = true) {
    std::pair<std::string, double> found{"none", higherIsWorse ? -1 : 1e30};
    for (const auto& [name, cost] : levels) {
        double v = figure(cost);
        if (higherIsWorse ? v > found.second : v < found.second) found = {name, v};
    }
    return found;
}

app::PlayScript levelScripts(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".play") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    app::PlayScript all;
    for (const auto& file : files) {
        app::PlayScript one = app::readPlayScript(file);
        all.lines.insert(all.lines.end(), one.lines.begin(), one.lines.end());
        all.faults.insert(all.faults.end(), one.faults.begin(), one.faults.end());
    }
    return all;
}

int run(bool windowed, const fs::path& content, const fs::path& scripts) {
    app::PlayScript script = levelScripts(scripts / "levels");
    if (script.lines.empty() || !script.faults.empty()) {
        for (auto& fault : script.faults) std::cerr << fault << "\n";
        std::cerr << "game_bench: no level scripts in " << (scripts / "levels").string() << "\n";
        return 1;
    }
    fs::path data = fs::temp_directory_path() / fmt::format("zelvoria-bench-{}", getpid());
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy_file(scripts / "default.settings.yaml", data / "settings.yaml");

    std::string error;
    WindowOptions windowOptions;
    windowOptions.headless = !windowed;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        std::cerr << "game_bench: " << error << "\n";
        return 1;
    }
    std::vector<std::string> faults;
    platform::Settings settings = platform::loadSettings(data, faults);
    PreferenceStore::Status status{};
    auto store = PreferenceStore::open(data, status, error);
    if (!store || !faults.empty()) {
        std::cerr << "game_bench: cannot open the data folder " << data.string() << "\n";
        return 1;
    }
    Preferences::install(store.get());
    AudioDevice::use(AudioOutput::Silent);

    std::map<std::string, LevelCost> levels;
    double firstFrameSeconds = -1;
    int frames = 0;
    auto ended = app::ScriptRunner::Status::Running;
    std::string failure;
    {
        World world;
        Random::global().seed(0);
        app::ScriptRunner runner(std::move(script));
        app::setUpWorld(world, *window, settings, data, content);
        Clock::time_point drawBegin, drawEnd;
        world.addSystem(std::make_unique<DrawClock>(true, drawBegin));
        world.addSystem(std::make_unique<DrawClock>(false, drawEnd));
        auto* renderer = world.system<RenderSystem>();

        Ref<game::Level> lastLevel;
        double changeMs = -1;  ///< The longest frame of the level change in progress; negative when none is.
        int settleFrames = 0;  ///< Frames of the change still to count once the new level is in.
        while (true) {
            window->pumpEvents();
            if (runner.beforeFrame(world) != app::ScriptRunner::Status::Running) break;
            auto start = Clock::now();
            world.step(1.0f / 60);
            double stepMs = msSince(start);
            window->present();
            renderer->finish();
            double fullMs = msSince(start);
            if (firstFrameSeconds < 0) firstFrameSeconds = secondsSinceProcessStart();
            ++frames;
            double workMs = stepMs - std::chrono::duration<double, std::milli>(drawEnd - drawBegin).count();

            auto& manager = game::GameManager::Instance;
            game::Level* level = manager ? manager->level.get() : nullptr;
            // A change lasts from the old level's going until a second after the new one came.
            if (lastLevel != level) {
                lastLevel = Ref<game::Level>(level);
                changeMs = std::max(changeMs, 0.0);
                settleFrames = 60;
            }
            if (changeMs >= 0) changeMs = std::max(changeMs, workMs);
            if (!level) continue;
            const std::string& name = level->object().name();
            if (changeMs >= 0 && --settleFrames <= 0) {
                levels[name].changeMs = std::max(levels[name].changeMs, changeMs);
                changeMs = -1;
            }
            LevelCost& cost = levels[name];
            bool dragging = false;
            for (auto* point : world.findAll<game::GuidePoint>()) dragging = dragging || point->isTouchDown;
            if (dragging) cost.dragMs.push_back(workMs);
            cost.drawCalls = std::max(cost.drawCalls, renderer->stats().drawCalls);
            cost.triangles = std::max(cost.triangles, renderer->stats().triangles);
            if (changeMs < 0) {
                cost.fullMs += fullMs;
                ++cost.fullFrames;
            }
        }
        ended = runner.status();
        failure = runner.failure();
    }
    Preferences::install(nullptr);
    store.reset();
    fs::remove_all(data);
    if (ended != app::ScriptRunner::Status::Passed) {
        std::cerr << "game_bench: the level scripts failed: " << failure << "\n";
        return 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double peakMiB = double(usage.ru_maxrss) / 1024;

    std::printf("%-22s %9s %9s %9s %7s %9s %7s\n", "level", "drag p99", "drag max", "change", "calls", "triangles",
                "fps");
    for (const auto& [name, c] : levels)
        std::printf("%-22s %9.3f %9.3f %9.2f %7d %9d %7.1f\n", name.c_str(), percentile(c.dragMs, 0.99),
                    percentile(c.dragMs, 1), c.changeMs, c.drawCalls, c.triangles,
                    c.fullFrames ? 1000.0 * c.fullFrames / c.fullMs : 0.0);
    std::printf("(%d frames; times in ms; drag and change leave drawing out)\n\n", frames);

    std::printf("%-62s %22s %14s  %s\n", "figure", "measured", "budget", "verdict");
    if (!windowed) {
        // Headless, nothing is drawn: the frame figures come from the run in a window.
        row("peak memory, headless", fmt::format("{:.0f} MiB", peakMiB), "64 MiB", peakMiB <= 64);
        return 0;
    }
    auto drag = worst(levels, [](const LevelCost& c) { return percentile(c.dragMs, 0.99); });
    row("frame but drawing, 99th percentile, while dragging", fmt::format("{:.3f} ms ({})", drag.second, drag.first),
        "0.5 ms", drag.second <= 0.5);
    auto change = worst(levels, [](const LevelCost& c) { return c.changeMs; });
    row("longest frame of a level change, drawing aside", fmt::format("{:.2f} ms ({})", change.second, change.first),
        "16 ms", change.second <= 16);
    row("start to the first drawn frame, software renderer", fmt::format("{:.3f} s", firstFrameSeconds), "0.5 s",
        firstFrameSeconds <= 0.5);
    row("peak memory, window on the software renderer", fmt::format("{:.0f} MiB", peakMiB), "220 MiB", peakMiB <= 220);
    auto calls = worst(levels, [](const LevelCost& c) { return double(c.drawCalls); });
    row("draw calls, shadow pass included", fmt::format("{:.0f} ({})", calls.second, calls.first), "120",
        calls.second <= 120);
    auto tris = worst(levels, [](const LevelCost& c) { return double(c.triangles); });
    row("triangles, shadow pass included", fmt::format("{:.0f} ({})", tris.second, tris.first), "80,000",
        tris.second <= 80'000);
    auto fps = worst(
        levels, [](const LevelCost& c) { return c.fullFrames ? 1000.0 * c.fullFrames / c.fullMs : 1e30; }, false);
    row("frame rate, software renderer, 540x960", fmt::format("{:.1f} fps ({})", fps.second, fps.first), "30 or more",
        fps.second >= 30);
    return 0;
}

}  // namespace
}  // namespace zel::bench

int main(int argc, char** argv) {
    bool windowed = false;
    std::filesystem::path content = ZEL_SOURCE_DIR "/content", scripts = ZEL_SOURCE_DIR "/tests/play";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--window")
            windowed = true;
        else if (arg == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (arg == "--scripts" && i + 1 < argc)
            scripts = argv[++i];
        else {
            std::cerr << "usage: game_bench [--window] [--content DIR] [--scripts DIR]\n";
            return 2;
        }
    }
    zel::registerEngineTypes();
    zel::game::registerGameTypes();
    zel::app::registerAdStandInTypes();
    return zel::bench::run(windowed, content, scripts);
}
