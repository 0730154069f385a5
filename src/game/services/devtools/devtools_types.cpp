/*
 * Registers the developer console, its commands, the debug scene's scripts and the screenshot
 * recorder with the type registry, along with the picture formats' names.
 */
#include "game/game_types.hpp"
#include "game/services/devtools/debug_console.hpp"
#include "game/services/devtools/screenshot_recorder.hpp"

namespace zel::game {

void registerDevtoolsTypes() {
    Types::get<DebugConsole>();
    Types::get<DebugCommands>();
    Types::get<DebugBreak>();
    Types::get<CollectionSceneController>();
    Types::enumeration<ScreenshotRecorder::Format>({"RAW", "JPG", "PNG", "PPM"});
    Types::get<ScreenshotRecorder>();
}

}  // namespace zel::game
