/*
 * Gives a test an empty folder under the system's temporary directory and deletes it with its
 * contents.
 */
#include "support/temp_folder.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace zel::testing {

TempFolder::TempFolder() {
    // The process id separates test programs running together, the counter the folders within one.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zelvoria-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view text) const {
    auto file = path_ / std::filesystem::path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace zel::testing
