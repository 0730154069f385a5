#pragma once
// The game itself: a window (or none), the saved state, the world and the frame
// loop, optionally driven by a play script.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zel {
class Window;
class World;
}  // namespace zel

namespace zel::platform {
struct Settings;
}

namespace zel::app {

struct GameOptions {
    std::filesystem::path dataFolder;     ///< Saved state; empty for the XDG data folder.
    std::filesystem::path contentFolder;  ///< Scenes, levels and the rest.
    int width = 540;                      ///< Window size in screen pixels.
    int height = 960;
    std::optional<std::uint64_t> seed;  ///< The global random seed; by default fixed under a script, else the clock's.
    bool headless = false;              ///< No window: frames step at 1/60 s as fast as they can.
    bool nullSound = false;             ///< Headless, mix the sound each frame into nothing rather than skip it.
    std::filesystem::path script;       ///< A play script to run, then quit; empty for none.
    double clockAheadHours = 0;         ///< The wall clock runs this far ahead of the device's (negative: behind).
    std::optional<double> clockAtUtc;   ///< The wall clock starts at this time, seconds since 1970 UTC.
    int openNotification = -1;          ///< A delivered local notification whose tap opens the game; -1: none.
    std::string startScene;             ///< A scene to start in instead of the boot scene; empty for the boot scene.
};

/// "$XDG_DATA_HOME/zelvoria", else "~/.local/share/zelvoria"; empty when neither can be told.
std::filesystem::path defaultDataFolder();

/// Makes a world the game's: the platform's stand-ins, the content folder, input, drawing into `window`, the ad
/// card, a first resize to the window's size, and the start scene.
void setUpWorld(World& world, Window& window, const platform::Settings& settings,
                const std::filesystem::path& dataFolder, const std::filesystem::path& contentFolder,
                const std::string& startScene = {});

/// Minimising pauses the app and restoring resumes it: tells every enabled component on an active object.
void notifyAppPause(World& world, bool paused);

/// Plays until the window closes, the script ends or SIGINT/SIGTERM arrives, saving on the way out.
/// Returns the exit code: 0, 1 for a failed start or script, 128 + the signal's number after a signal.
int runGame(const GameOptions& options);

}  // namespace zel::app
