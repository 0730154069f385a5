// Zelvoria: the command line.

#include "app/check.hpp"
#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace {

/// The content folder: the one given, or the nearest `content` above the program.
std::filesystem::path findContent(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    auto here = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (auto dir = here; !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
        if (dir == dir.root_path()) break;
    }
    return "content";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Zelvoria: drag a toy's limbs until it strikes the pose, and the scene plays on."};
    app.set_help_all_flag("--help-all", "Every option of every command");
    std::string contentDir;
    bool verbose = false;
    app.add_option("--content-dir", contentDir,
                   "The content folder (default: the nearest 'content' above the program)");
    app.add_flag("--verbose", verbose, "Also print information lines");

    auto* check = app.add_subcommand("check", "Load content files and print one line per fault; exit 1 on any");
    std::vector<std::string> files;
    check->add_option("files", files, "Content files to check (default: all content)");

    CLI11_PARSE(app, argc, argv);
    zel::Log::setVerbose(verbose);
    zel::registerEngineTypes();

    if (*check) return zel::app::runCheck(findContent(contentDir), files, std::cout);

    std::cerr << "zelvoria: this build has no window yet; `zelvoria check` checks the content\n";
    return 2;
}
