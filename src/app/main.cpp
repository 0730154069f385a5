// Zelvoria: the command line.

#include "app/ad_stand_in.hpp"
#include "app/check.hpp"
#include "app/game.hpp"
#include "app/generate.hpp"
#include "app/notifications_stand_in.hpp"
#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"
#include "game/game_types.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace {

/// The content folder: the one given, or the nearest `content` above the program.
std::filesystem::path findContent(const std::string& given) {
    // A folder given by the user is returned unchecked; whoever loads from it has to cope with a
    // missing one.
    if (!given.empty()) return given;
    std::error_code ec;
    auto here = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    // For a program in /a/build/bin this tries /a/build/bin/content, /a/build/content, /a/content
    // and /content. If the link cannot be read, the path is empty, the loop is skipped and the
    // relative "content" is returned.
    for (auto dir = here; !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
        // The parent of the root is the root itself, so without this break the loop would never
        // end.
        if (dir == dir.root_path()) break;
    }
    return "content";
}

/// "540x960" into a width and height of at least one pixel each.
std::string readSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    try {
        // Receives how many characters stoi consumed. For "540x960" the x is at 3, the width
        // consumes 3, and the height has to consume 7 - 3 - 1 = 3.
        size_t used = 0;
        if (x == std::string::npos) throw std::invalid_argument(text);
        int w = std::stoi(text.substr(0, x), &used);
        // stoi stops quietly at the first character that is no digit: "54ax960" would read as 54,
        // but 2 characters used against an x at 3 refuses it.
        if (used != x) throw std::invalid_argument(text);
        int h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1 || w < 1 || h < 1 || w > 16384 || h > 16384) throw std::invalid_argument(text);
        // Assigned after both halves have passed, so a refused size leaves the caller's values
        // alone.
        width = w;
        height = h;
        // An empty string means success; any other result is the message to print.
        return {};
    } catch (const std::exception&) {
        // Numbers too large for an int land here as well, because stoi throws for them.
        return "expected WIDTHxHEIGHT in pixels, 1 to 16384 each (540x960), not '" + text + "'";
    }
}

/// A UTC time written YYYY-MM-DD or YYYY-MM-DDTHH:MM (a trailing Z is allowed), as seconds since 1970.
std::string readUtcTime(const std::string& text, double& seconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, used = 0;
    std::string rest = text;
    if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) rest.pop_back();
    // The %n stores how far the scan got and does not add to the returned count.
    // "2027-10-30T18:00" also yields three numbers here, but with 10 of 16 characters used it
    // falls through to the scan with a time.
    bool dateOnly = std::sscanf(rest.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3 && used == int(rest.size());
    bool withTime = !dateOnly && std::sscanf(rest.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) == 5 &&
                    used == int(rest.size());
    // Days up to 31 pass for any month here; the round trip below catches those the month does not
    // have.
    if ((!dateOnly && !withTime) || y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59)
        return "expected a UTC date, YYYY-MM-DD or YYYY-MM-DDTHH:MM (2027-10-30T18:00), not '" + text + "'";
    std::tm parts{};
    parts.tm_year = y - 1900;
    parts.tm_mon = mo - 1;
    parts.tm_mday = d;
    parts.tm_hour = h;
    parts.tm_min = mi;
    // timegm reads the parts as UTC, where mktime would apply the local time zone. It also carries
    // days that do not exist into the next month instead of failing.
    std::time_t t = timegm(&parts);
    std::tm back{};
    gmtime_r(&t, &back);
    // 2027-02-30 comes back as 2 March, and 2 differs from 30, so the date is refused.
    if (back.tm_mday != d) return "no such day: '" + text + "'";
    seconds = double(t);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zelvoria: drag a toy's limbs until it strikes the pose, and the scene plays on."};
    app.set_help_all_flag("--help-all", "Every option of every command");
    app.footer(
        "QA panel: in the game, open the settings, tap the sound button 17 times and type the developer code "
        "on the keyboard (device.developerCode in the data folder's settings.yaml, see docs/settings.md): the panel "
        "opens as its last digit is typed. It flips the remote switches, gives coins, cycles the language and opens "
        "the ad and haptics tuning overlays.\n\n"
        "Developer tools (docs/settings.md): in the game, Escape opens the console line under the level's title; "
        "type a command (coins 200) and send it with Return, Up recalls the last one, Right and Left skip levels, "
        "Down a step, = and < change the speed. The screenshot generator (Screenshots in "
        "content/scenes/game.yaml, off until enabled there) captures with K into the data folder's "
        "screenshots. --scene collection opens the story-collection scene.");
    zel::app::GameOptions game;
    std::string contentDir, dataDir, size = "540x960", script;
    std::uint64_t seed = 0;
    bool verbose = false;
    app.add_option("--content-dir", contentDir,
                   "The content folder (default: the nearest 'content' above the program)");
    app.add_option("--data-dir", dataDir,
                   "Where the saved state is kept (default: $XDG_DATA_HOME/zelvoria, else ~/.local/share/zelvoria)");
    app.add_option("--size", size, "The window's size in screen pixels, WIDTHxHEIGHT")->default_str("540x960");
    // The option object is kept, because the value alone cannot tell an explicit --seed 0 from no
    // seed at all.
    auto* seedOption = app.add_option("--seed", seed,
                                      "Seed of the game's random numbers; a script and a seed replay the same run "
                                      "(default: 0 under a script, else the clock)");
    app.add_flag("--headless", game.headless,
                 "No window: with --script, frames step 1/60 s of game time as fast as they can");
    app.add_flag("--null-sound", game.nullSound,
                 "Headless: open a sound device that mixes every frame's sound and discards it, instead of none");
    app.add_option("--script", script,
                   "A play script to run, then quit: exit 0 when every line passes, 1 with the failed line")
        ->check(CLI::ExistingFile);
    app.add_flag("--verbose", verbose, "Also print information lines");
    app.add_option("--clock-ahead", game.clockAheadHours,
                   "Start with the wall clock this many hours ahead of the device's (fractions and negative numbers "
                   "too): local notifications due by then are delivered at start, and the game counts the time away")
        ->check(CLI::Range(-1e6, 1e6));
    // Kept as text during parsing and converted later by readUtcTime, so that its message can be
    // printed with the option's name.
    std::string clockAt;
    auto* clockAtOption =
        app.add_option("--clock-at", clockAt,
                       "Start with the wall clock at this UTC time, YYYY-MM-DD or YYYY-MM-DDTHH:MM, from where it runs "
                       "on: for content of a season, say; the game counts the time away by it too")
            ->excludes("--clock-ahead");
    app.add_option("--open-notification", game.openNotification,
                   "Start as if the player tapped delivered local notification ID; the schedule is "
                   "notifications.txt in the data folder, and --verbose logs each one scheduled and delivered")
        ->check(CLI::NonNegativeNumber);

    app.add_option("--scene", game.startScene,
                   "Start in this scene of content/scenes instead of the boot scene: 'collection' is the developers' "
                   "story-collection scene (wipe the saved state, forget bought story items, add coins)");

    auto* check = app.add_subcommand("check", "Load content files and print one line per fault; exit 1 on any");
    std::vector<std::string> files;
    check->add_option("files", files, "Content files to check (default: all content)");

    auto* generate = app.add_subcommand(
        "generate", "Build a template, run its design-time generators and checks, and write what they made");
    std::string generateTemplate, generateOut;
    generate
        ->add_option("template", generateTemplate,
                     "The template's content path (levels/poses/star_jump_setup, levels/generation/toy_track_setup)")
        ->required();
    generate->add_option("--out", generateOut, "The file to write")->required();

    // This macro returns from main on a parse error or after printing help, so nothing below runs
    // in those cases.
    CLI11_PARSE(app, argc, argv);
    zel::Log::setVerbose(verbose);
    // Types are registered before any command runs: the play script parser, for one, looks
    // component types and fields up by name and reports unknown ones as faults.
    zel::registerEngineTypes();
    zel::game::registerGameTypes();
    zel::app::registerAdStandInTypes();
    zel::app::registerNotificationsStandInTypes();

    // The two subcommands leave before the game's own options are examined, so a malformed --size
    // or --clock-at does not stop them.
    if (*check) return zel::app::runCheck(findContent(contentDir), files, std::cout);
    if (*generate) return zel::app::runGenerate(findContent(contentDir), generateTemplate, generateOut, std::cout);

    if (std::string why = readSize(size, game.width, game.height); !why.empty()) {
        std::cerr << "zelvoria: --size: " << why << "\n";
        return 1;
    }
    // Tests whether the option was given. Without it clockAtUtc stays empty, which is different
    // from a time of 0, the start of 1970.
    if (*clockAtOption) {
        double at = 0;
        if (std::string why = readUtcTime(clockAt, at); !why.empty()) {
            std::cerr << "zelvoria: --clock-at: " << why << "\n";
            return 1;
        }
        game.clockAtUtc = at;
    }
    // Set only when given, so that runGame can still choose its default from an empty value.
    if (*seedOption) game.seed = seed;
    game.dataFolder = dataDir;
    game.contentFolder = findContent(contentDir);
    if (!game.startScene.empty()) {
        std::error_code ec;
        auto scenes = game.contentFolder / "scenes";
        // The name is joined into a path, so slashes, backslashes and dots are refused:
        // "collection" becomes scenes/collection.yaml, while "../x" and "collection.yaml" are both
        // turned down before the disk is looked at.
        if (game.startScene.find_first_of("/\\.") != std::string::npos ||
            !std::filesystem::is_regular_file(scenes / (game.startScene + ".yaml"), ec)) {
            std::cerr << "zelvoria: --scene: no scene '" << game.startScene << "' in " << scenes.string() << "\n";
            return 1;
        }
    }
    game.script = script;
    return zel::app::runGame(game);
}
