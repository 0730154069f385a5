// The whole game's figures. Plays every catalogue level through its play script,
// by real input on the game's own world, from an empty data folder, and measures
// each frame: its cost with drawing left out, while a finger drags and across
// level changes; draw calls and triangles; the frame rate on the software
// renderer; the time from the process's start to its first drawn frame; and its
// peak memory. In a window it then plays the store's, the home's (the story's
// first) and the farm's scripts for the longest frame of each change of mode, and
// a walk round the farm with both islands bought and ten customers. Each figure is
// printed beside its budget, the worst level named. --modes plays only the meta
// game's scripts.
//
//     game_bench [--window] [--modes] [--content DIR] [--scripts DIR]

#include "app/ad_stand_in.hpp"
#include "app/game.hpp"
#include "app/script/script_runner.hpp"
#include "engine/assets/resources.hpp"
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
#include "game/idle/customers.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/item_models.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/story/story_screen.hpp"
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
#include <functional>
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

/// Which mode the world shows: the store over anything, then the farm, the home and the story; else a level.
std::string modeOf(World& world) {
    auto* store = world.findFirst<game::UIStore>();
    if (store && store->openPanelIndex() >= 0) return "store";
    if (world.findFirst<game::IdleArcadeLevel>()) return "farm";
    if (world.findFirst<game::HomeDecoLevel>()) return "home";
    if (world.findFirst<game::StoryCanvas>()) return "story";
    return "level";
}

/// One play-through: a script from an empty data folder, with what it needs set up before its first frame.
struct Play {
    std::string title;
    app::PlayScript script;
    std::function<void()> seedSaves;         ///< Writes saved state before the world starts.
    std::function<void(World&)> afterSetUp;  ///< Adjusts the loaded content before the first frame.
};

/// What every play-through adds up to.
struct Figures {
    std::map<std::string, LevelCost> levels;
    std::map<std::string, double> modeChangeMs;  ///< The longest frame of a change, by what it changed into.
    std::vector<double> crowdedFarmMs;           ///< Farm frames while ten customers walk it, drawing left out.
    int farmCustomers = 0;                       ///< Most customers seen on the farm.
    double startLoadMs = 0;  ///< The longest frame of the start, until the first level has been in for a second.
    double firstFrameSeconds = -1;
    int frames = 0;
};

bool play(Play& run, bool windowed, const fs::path& content, const fs::path& scripts, Figures& figures) {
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
        return false;
    }
    std::vector<std::string> faults;
    platform::Settings settings = platform::loadSettings(data, faults);
    PreferenceStore::Status status{};
    auto store = PreferenceStore::open(data, status, error);
    if (!store || !faults.empty()) {
        std::cerr << "game_bench: cannot open the data folder " << data.string() << "\n";
        return false;
    }
    Preferences::install(store.get());
    AudioDevice::use(AudioOutput::Silent);
    if (run.seedSaves) run.seedSaves();

    auto ended = app::ScriptRunner::Status::Running;
    std::string failure;
    {
        World world;
        Random::global().seed(0);
        app::ScriptRunner runner(std::move(run.script));
        app::setUpWorld(world, *window, settings, data, content);
        if (run.afterSetUp) run.afterSetUp(world);
        Clock::time_point drawBegin, drawEnd;
        world.addSystem(std::make_unique<DrawClock>(true, drawBegin));
        world.addSystem(std::make_unique<DrawClock>(false, drawEnd));
        auto* renderer = world.system<RenderSystem>();

        /// A change of level or mode under way: it lasts from the old one's going until a second after the
        /// new one came, and its longest frame counts for what it changed into.
        struct Change {
            std::string into;
            int framesLeft = 60;
            double longestMs = 0;
        };
        // The game's start is timed apart: from the first frame until its first level has been in for a second.
        std::vector<Change> changes{{"start"}};
        Ref<game::Level> lastLevel;
        bool hadLevel = false;
        std::string lastMode = "level";
        bool starting = true;
        while (true) {
            window->pumpEvents();
            if (runner.beforeFrame(world) != app::ScriptRunner::Status::Running) break;
            auto start = Clock::now();
            world.step(1.0f / 60);
            double stepMs = msSince(start);
            window->present();
            renderer->finish();
            double fullMs = msSince(start);
            if (figures.firstFrameSeconds < 0) figures.firstFrameSeconds = secondsSinceProcessStart();
            ++figures.frames;
            double workMs = stepMs - std::chrono::duration<double, std::milli>(drawEnd - drawBegin).count();

            auto& manager = game::GameManager::Instance;
            game::Level* level = manager ? manager->level.get() : nullptr;
            std::string mode = modeOf(world);
            // A level going counts as the start of a change as much as one coming: the frames between load the next.
            if (level ? lastLevel.get() != level : hadLevel) {
                if (!starting) changes.push_back({"a level"});
                lastLevel = Ref<game::Level>(level);
            }
            hadLevel = level != nullptr;
            if (mode != lastMode) {
                changes.push_back({mode == "level" ? "a level, back from the " + lastMode : "the " + mode});
                lastMode = mode;
            }
            const std::string name = level ? level->object().name() : std::string();
            for (Change& change : changes) change.longestMs = std::max(change.longestMs, workMs);
            // A change ends once its second has passed with a level in.
            for (auto it = changes.begin(); it != changes.end();) {
                if (!level || --it->framesLeft > 0) {
                    ++it;
                    continue;
                }
                if (it->into == "start") {
                    figures.startLoadMs = std::max(figures.startLoadMs, it->longestMs);
                    starting = false;
                } else {
                    figures.levels[name].changeMs = std::max(figures.levels[name].changeMs, it->longestMs);
                    double& into = figures.modeChangeMs[it->into];
                    into = std::max(into, it->longestMs);
                }
                it = changes.erase(it);
            }
            bool changing = !changes.empty();
            if (mode == "farm") {
                auto* customers = world.findFirst<game::IdleCustomerManager>();
                int count = customers ? int(customers->customers.size()) : 0;
                figures.farmCustomers = std::max(figures.farmCustomers, count);
                if (count >= 10 && !changing) figures.crowdedFarmMs.push_back(workMs);
            }
            if (!level) continue;
            LevelCost& cost = figures.levels[name];
            bool dragging = false;
            for (auto* point : world.findAll<game::GuidePoint>()) dragging = dragging || point->isTouchDown;
            if (dragging) cost.dragMs.push_back(workMs);
            cost.drawCalls = std::max(cost.drawCalls, renderer->stats().drawCalls);
            cost.triangles = std::max(cost.triangles, renderer->stats().triangles);
            if (!changing) {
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
        std::cerr << "game_bench: " << run.title << " failed: " << failure << "\n";
        return false;
    }
    return true;
}

/// The farm with both islands bought and five customers for each: ten walk the lap at once.
Play crowdedFarm(const fs::path& script) {
    Play farm{"the crowded farm", app::readPlayScript(script), {}, {}};
    farm.seedSaves = [] {
        Preferences::setInt(std::string(game::PurchasableItemModel::PURCHASED_PREFIX) + "orchard", 1);
        Preferences::setInt(std::string(game::IdleArcadeBaseItemModel::VISIBLE_PREFIX) + "orchard", 1);
        Preferences::setInt(std::string(game::CountableItemModel::COUNTER_PREFIX) + "orchard", 0);
        Preferences::save();
    };
    farm.afterSetUp = [](World&) {
        for (const char* island : {"meta/farm/meadow", "meta/farm/orchard"})
            if (auto model = Resources::current().load<game::IdleArcadeIslandItemModel>(island))
                model->customerCapacity = 5;
    };
    return farm;
}

int run(bool windowed, bool modesOnly, const fs::path& content, const fs::path& scripts) {
    std::vector<Play> plays;
    if (!modesOnly) plays.push_back({"the level scripts", levelScripts(scripts / "levels"), {}, {}});
    // In a window the meta game's modes are played too: the store, the story and the home, the farm.
    if (windowed || modesOnly) {
        for (const char* mode : {"store.play", "home.play", "farm.play"})
            plays.push_back({mode, app::readPlayScript(scripts / mode), {}, {}});
        plays.push_back(crowdedFarm(fs::path(ZEL_SOURCE_DIR) / "bench/game/crowded_farm.play"));
    }
    for (const Play& p : plays)
        if (p.script.lines.empty() || !p.script.faults.empty()) {
            for (auto& fault : p.script.faults) std::cerr << fault << "\n";
            std::cerr << "game_bench: no script for " << p.title << "\n";
            return 1;
        }

    Figures figures;
    for (Play& p : plays)
        if (!play(p, windowed, content, scripts, figures)) return 1;
    const auto& levels = figures.levels;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double peakMiB = double(usage.ru_maxrss) / 1024;

    std::printf("%-22s %9s %9s %9s %7s %9s %7s\n", "level", "drag p99", "drag max", "change", "calls", "triangles",
                "fps");
    for (const auto& [name, c] : levels)
        std::printf("%-22s %9.3f %9.3f %9.2f %7d %9d %7.1f\n", name.c_str(), percentile(c.dragMs, 0.99),
                    percentile(c.dragMs, 1), c.changeMs, c.drawCalls, c.triangles,
                    c.fullFrames ? 1000.0 * c.fullFrames / c.fullMs : 0.0);
    std::printf("(%d frames; times in ms; drag and change leave drawing out)\n", figures.frames);
    for (const auto& [mode, ms] : figures.modeChangeMs)
        std::printf("longest frame of a change into %s: %.2f ms\n", mode.c_str(), ms);
    std::printf("farm frames with ten customers: %zu (at most %d customers), 99th percentile %.3f ms\n",
                figures.crowdedFarmMs.size(), figures.farmCustomers, percentile(figures.crowdedFarmMs, 0.99));
    std::printf("longest frame of the start, until the first level has been in for a second (not a change): %.2f ms\n",
                figures.startLoadMs);
    std::printf("\n%-62s %22s %14s  %s\n", "figure", "measured", "budget", "verdict");
    if (!windowed) {
        // Headless, nothing is drawn: the frame figures come from the run in a window.
        row("peak memory, headless", fmt::format("{:.0f} MiB", peakMiB), "64 MiB", peakMiB <= 64);
        return 0;
    }
    auto drag = worst(levels, [](const LevelCost& c) { return percentile(c.dragMs, 0.99); });
    row("frame but drawing, 99th percentile, while dragging", fmt::format("{:.3f} ms ({})", drag.second, drag.first),
        "0.5 ms", drag.second <= 0.5);
    if (figures.crowdedFarmMs.empty()) {
        std::cerr << "game_bench: the farm never had ten customers (at most " << figures.farmCustomers << ")\n";
        return 1;
    }
    double farm = percentile(figures.crowdedFarmMs, 0.99);
    row("farm, both islands, ten customers, 99th pct, no drawing",
        fmt::format("{:.3f} ms ({} frames)", farm, figures.crowdedFarmMs.size()), "0.5 ms", farm <= 0.5);
    std::pair<std::string, double> change{"none", -1};
    for (const auto& [mode, ms] : figures.modeChangeMs)
        if (ms > change.second) change = {mode, ms};
    row("longest frame of a level or mode change, drawing aside",
        fmt::format("{:.2f} ms (into {})", change.second, change.first), "16 ms", change.second <= 16);
    row("start to the first drawn frame, software renderer", fmt::format("{:.3f} s", figures.firstFrameSeconds),
        "0.3 s", figures.firstFrameSeconds <= 0.3);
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
    bool windowed = false, modesOnly = false;
    std::filesystem::path content = ZEL_SOURCE_DIR "/content", scripts = ZEL_SOURCE_DIR "/tests/play";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--window")
            windowed = true;
        else if (arg == "--modes")
            modesOnly = true;
        else if (arg == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (arg == "--scripts" && i + 1 < argc)
            scripts = argv[++i];
        else {
            std::cerr << "usage: game_bench [--window] [--modes] [--content DIR] [--scripts DIR]\n";
            return 2;
        }
    }
    zel::registerEngineTypes();
    zel::game::registerGameTypes();
    zel::app::registerAdStandInTypes();
    return zel::bench::run(windowed, modesOnly, content, scripts);
}
