/*
 * Instantiates one template in a fresh world, runs the generators found below it, then the checks,
 * and writes the first generator's object out as template text. Control runs straight down a
 * single function, and each way to fail prints to the report and returns 1. The generators and
 * checks are held as plain pointers into the instantiated tree, which the local world keeps alive
 * until the function returns. The output file is opened after the logged errors have been counted,
 * so a run that fails earlier leaves an existing file as it was.
 */
#include "app/generate.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_writer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/log_echo.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/variants/generation/generator.hpp"

#include <fstream>
#include <vector>

namespace zel::app {

int runGenerate(const std::filesystem::path& contentFolder, const std::string& templatePath,
                const std::filesystem::path& out, std::ostream& report) {
    if (templatePath.empty()) {
        report << "generate: no template given\n";
        return 1;
    }
    if (out.empty()) {
        report << "generate: no file to write given (--out)\n";
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(contentFolder, ec)) {
        report << "generate: no content folder at " << contentFolder.string() << "\n";
        return 1;
    }
    // What goes wrong is told once, in this report, not also by the log on stderr.
    struct QuietLog {
        // The destructor restores the earlier setting on every return below. Being declared before
        // the capture and the world, this object is destroyed after them, so echo is still off
        // while the world is torn down.
        bool was = logEcho();
        QuietLog() { setLogEcho(false); }
        ~QuietLog() { setLogEcho(was); }
    } quiet;
    // Starts before the world exists, so that messages from loading count too; the records are
    // read back after the checks.
    LogCapture log;
    World world;
    world.resources().setContentFolder(std::make_shared<ContentFolder>(contentFolder));
    Ref<Object> source = world.resources().loadTemplate(templatePath);
    // Looked at before the null test below, so that a template that failed to load is reported
    // with its cause rather than as missing.
    if (const auto& faults = world.resources().faults(); !faults.empty()) {
        // The first fault is the cause; later ones mostly follow from it (a picture that cannot be read
        // leaves its reference dangling too).
        report << "generate: " << faults.front().line;
        if (faults.size() > 1) report << " (and " << faults.size() - 1 << " more; zelvoria check lists them)";
        report << "\n";
        return 1;
    }
    if (!source) {
        report << "generate: no template '" << templatePath << "'\n";
        return 1;
    }
    Object& built = instantiate(*source);
    world.stepFrames(3);

    // Both lists are filled before any generator runs, so a check on an object that a generator
    // makes later is not in them.
    std::vector<game::Generator*> generators;
    game::TransformUtils::findAll<game::Generator>(&built.transform(), generators, 1000, true);
    std::vector<game::Validatable*> checks;
    game::TransformUtils::findAll<game::Validatable>(&built.transform(), checks, 1000, true);
    if (generators.empty()) {
        report << "generate: '" << templatePath << "' has no generator\n";
        return 1;
    }
    for (game::Generator* g : generators) {
        // An exception ends the whole run at the first generator that throws, and its label tells
        // which one it was.
        try {
            if (g->clearOnGenerate) g->clearGenerated();
            g->generate();
        } catch (const std::exception& e) {
            report << "generate: " << g->label() << ": " << e.what() << "\n";
            return 1;
        }
    }
    for (game::Validatable* v : checks) {
        try {
            v->validate(false);
        } catch (const std::exception& e) {
            report << "generate: " << v->label() << ": " << e.what() << "\n";
            return 1;
        }
    }
    // One more step after the checks, so that errors logged during that frame still stop the
    // write.
    world.step();
    int errors = 0;
    // The comma keeps the count under the same condition as the print: all errors are printed
    // before the run fails.
    for (const LogRecord& r : log.records())
        if (r.level == LogLevel::Error) report << "generate: " << r.text << "\n", ++errors;
    if (errors) return 1;

    std::ofstream file(out);
    file << "# Written by zelvoria generate " << templatePath << "; regenerate rather than edit.\n"
         << writeTemplate(generators.front()->object());
    // Tested once after both writes, since a failed open leaves the stream failed as well.
    if (!file) {
        report << "generate: cannot write " << out.string() << "\n";
        return 1;
    }
    // Warnings are printed but leave the exit code at 0.
    for (const LogRecord& r : log.records())
        if (r.level == LogLevel::Warning) report << "generate: warning: " << r.text << "\n";
    report << "generate: wrote " << generators.front()->object().name() << " to " << out.string() << "\n";
    return 0;
}

}  // namespace zel::app
