#pragma once
// A folder of its own for a test, removed afterwards.

#include <filesystem>
#include <string_view>

namespace zel::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes a file below the folder, making its folders.
    std::filesystem::path write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

}  // namespace zel::testing
