#include "app/game.hpp"

#include "engine/audio/audio_device.hpp"
#include "platform/local/local_notifications.hpp"
#include "platform/platform.hpp"
#include "platform/settings.hpp"

#include "app/ad_stand_in.hpp"
#include "app/keypad_stand_in.hpp"
#include "app/notifications_stand_in.hpp"
#include "app/script/script_runner.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/random.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"
#include "engine/window/window.hpp"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

namespace zel::app {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
const auto kFrameLength = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(kFrame));

volatile std::sig_atomic_t g_signal = 0;

void onSignal(int number) { g_signal = number; }

/// The handler only notes the signal: the loop then saves and leaves as on a quit.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void notifyAppPause(World& world, bool paused) {
    std::vector<Ref<Component>> live;
    world.forEachObject([&](Object& o) {
        for (size_t i = 0; i < o.componentCount(); ++i)
            if (o.component(i).activeAndEnabled()) live.emplace_back(&o.component(i));
    });
    for (auto& c : live)
        if (c) ComponentHooks::appPause(*c, paused);
}

/// Sets the current world's wall clock `hours` off the device's, in the device's own time zone.
static void moveWallClock(double hours) {
    using namespace std::chrono;
    double utc = duration<double>(system_clock::now().time_since_epoch()).count();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Clock::setWallClock(utc + hours * 3600, double(local.tm_gmtoff));
    logInfo("The wall clock runs {} hours ahead of the device's", hours);
}

/// Sets the current world's wall clock to `utc`, in the device's own time zone as it stands on that day.
static void setWallClockAt(double utc) {
    std::time_t at = std::time_t(utc);
    std::tm local{};
    localtime_r(&at, &local);
    Clock::setWallClock(utc, double(local.tm_gmtoff));
    std::tm parts{};
    gmtime_r(&at, &parts);
    logInfo("The wall clock starts at {:04}-{:02}-{:02} {:02}:{:02} UTC", parts.tm_year + 1900, parts.tm_mon + 1,
            parts.tm_mday, parts.tm_hour, parts.tm_min);
}

std::filesystem::path defaultDataFolder() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "zelvoria";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "zelvoria";
    return {};
}

void setUpWorld(World& world, Window& window, const platform::Settings& settings,
                const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
                const std::string& startScene) {
    platform::Platform::of(world).configure(settings, dataFolder);
    std::error_code ec;
    std::shared_ptr<ContentFolder> content;
    if (std::filesystem::is_directory(contentFolder, ec)) {
        content = std::make_shared<ContentFolder>(contentFolder);
        world.resources().setContentFolder(content);
    } else {
        logWarning("no content folder at {}", contentFolder.string());
    }
    world.addSystem(std::make_unique<InputSystem>());
    world.addSystem(std::make_unique<RenderSystem>(window));
    // After the platform's own frame start, so that a card shows in the frame it opens.
    world.addSystem(std::make_unique<AdStandInView>());
    world.addSystem(std::make_unique<NotificationsStandInView>());
    // After the input system, so that what was typed this frame reaches the keyboard before the game reads it.
    world.addSystem(std::make_unique<KeypadStandInView>());

    InputEvent resize;
    resize.kind = InputEvent::Kind::Resize;
    resize.size = window.size();
    Input::queue(resize);
    // The game starts in its boot scene; a folder without one may start straight in its main scene.
    if (!startScene.empty())
        world.loadScene(startScene);
    else if (content && content->find("scenes/boot", {".yaml", ".yml"}))
        world.loadScene("boot");
    else if (content && content->find("scenes/main", {".yaml", ".yml"}))
        world.loadScene("main");
    else
        logWarning("there is no start scene scenes/boot or scenes/main: the world is empty");
}

int runGame(const GameOptions& options) {
    // From the start, so that a stop request during start-up still ends in a save.
    catchStopSignals();
    // A faulty script stops here, before the saved state is touched.
    std::unique_ptr<ScriptRunner> runner;
    PlayScript script;
    if (!options.script.empty()) {
        script = readPlayScript(options.script);
        if (!script.faults.empty()) {
            for (auto& fault : script.faults) std::cerr << fault << "\n";
            return 1;
        }
    }

    std::string error;
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.headless = options.headless;
    auto window = Window::open(windowOptions, error);
    if (!window) {
        std::cerr << "zelvoria: " << error << "\n";
        return 1;
    }

    std::filesystem::path dataFolder = options.dataFolder.empty() ? defaultDataFolder() : options.dataFolder;
    if (dataFolder.empty()) {
        std::cerr << "zelvoria: no data folder (neither XDG_DATA_HOME nor HOME is set); give one with --data-dir\n";
        return 1;
    }
    // A faulty settings file stops here too, with its lines, before anything is written.
    std::vector<std::string> settingsFaults;
    platform::Settings settings = platform::loadSettings(dataFolder, settingsFaults);
    if (!settingsFaults.empty()) {
        for (auto& fault : settingsFaults) std::cerr << fault << "\n";
        return 1;
    }
    PreferenceStore::Status status{};
    std::string message;
    auto store = PreferenceStore::open(dataFolder, status, message);
    if (!store) {
        std::cerr << "zelvoria: " << message << "\n";
        return 1;
    }
    // An unwritable folder has been reported by the store; the game plays on from memory.
    Preferences::install(store.get());

    bool scripted = !options.script.empty();
    // Headless, the sound is skipped; a null sink mixes it all the same, so that every sound path runs.
    bool nullSound = options.headless && options.nullSound;
    if (options.headless) AudioDevice::use(nullSound ? AudioOutput::Loopback : AudioOutput::Silent);

    int code = 0;
    {
        World world;
        // Seeded after the world is made, since a new world starts every generator afresh.
        if (options.seed)
            Random::global().seed(*options.seed);
        else if (!scripted)
            Random::global().seed(std::uint64_t(SteadyClock::now().time_since_epoch().count()));
        else
            Random::global().seed(0);
        // Before the start scene loads, so that its errors count against the script too.
        if (scripted) runner = std::make_unique<ScriptRunner>(std::move(script), options.seed.value_or(0));
        // Before the stand-ins read their files, so that what fell due by the moved clock is delivered at start.
        if (options.clockAheadHours != 0) moveWallClock(options.clockAheadHours);
        if (options.clockAtUtc) setWallClockAt(*options.clockAtUtc);
        setUpWorld(world, *window, settings, dataFolder, options.contentFolder, options.startScene);
        if (options.openNotification >= 0)
            platform::Platform::of(world).localNotifications().openFrom(options.openNotification);

        // Scripted play steps a fixed 1/60 s, so a script and a seed give the same run, window or not.
        bool fixedClock = scripted;
        bool paced = !(scripted && window->headless());
        bool paused = false;
        auto last = SteadyClock::now();
        auto due = last;
        while (true) {
            window->pumpEvents();
            if (window->quitRequested() || g_signal) break;
            // A script's random player minimises the game the way the window does.
            bool minimised = (!window->headless() && window->minimised()) || (runner && runner->wantsPause());
            if (minimised != paused) {
                paused = minimised;
                notifyAppPause(world, paused);
                if (paused) Preferences::save();
            }
            if (paused) {
                if (runner) runner->pausePassed();
                if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = due = SteadyClock::now();
                continue;
            }
            if (runner && runner->beforeFrame(world) != ScriptRunner::Status::Running) break;
            auto now = SteadyClock::now();
            float seconds = fixedClock ? kFrame : std::chrono::duration<float>(now - last).count();
            last = now;
            {
                // What one frame writes is saved together at its end, or not at all.
                Preferences::SaveBatch batch;
                world.step(seconds);
            }
            if (nullSound) AudioDevice::render(int(std::lround(seconds * float(AudioDevice::sampleRate()))));
            window->present();
            if (paced) {
                // Hold 60 frames a second on faster displays too; after a stall, start afresh.
                due += kFrameLength;
                if (due < SteadyClock::now() - kFrameLength) due = SteadyClock::now();
                std::this_thread::sleep_until(due);
            }
        }
        if (g_signal)
            code = 128 + int(g_signal);
        else if (runner && runner->status() != ScriptRunner::Status::Passed)
            code = 1;
        if (runner && runner->status() == ScriptRunner::Status::Failed)
            std::cerr << "zelvoria: " << runner->failure() << "\n";
        else if (runner && runner->status() == ScriptRunner::Status::Running)
            std::cerr << "zelvoria: the script was stopped before it ended\n";
        runner.reset();
    }
    // The world has let go of its sounds: the sound card can close.
    AudioDevice::use(AudioOutput::Silent);
    // After the world's teardown, whose hooks may still write.
    Preferences::save();
    Preferences::install(nullptr);
    return code;
}

}  // namespace zel::app
