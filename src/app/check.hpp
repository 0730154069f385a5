#pragma once
// `zelvoria check`: loads content files and prints one line per fault.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zel::app {

/// Checks the given files (or, when none are given, the whole content folder).
/// Returns the process exit code: 0 when clean, 1 when any fault was found.
int runCheck(const std::filesystem::path& contentFolder, const std::vector<std::string>& files, std::ostream& out);

}  // namespace zel::app
