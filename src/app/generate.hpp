#pragma once
// `zelvoria generate`: what an editor's buttons would do. Builds a template, runs
// its design-time generators and checks, and writes what the generators made.

#include <filesystem>
#include <ostream>
#include <string>

namespace zel::app {

/// Loads `templatePath` from the content folder, lets it settle for a few frames (so that solvers have
/// posed what the generators record), runs every generator below it and every check, and writes the first
/// generator's object, with what it made, to `out`. Returns the exit code: 1 on any fault or error.
int runGenerate(const std::filesystem::path& contentFolder, const std::string& templatePath,
                const std::filesystem::path& out, std::ostream& report);

}  // namespace zel::app
