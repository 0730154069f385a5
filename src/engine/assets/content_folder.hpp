#pragma once
// Placeholder until the content folder lands.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    std::optional<std::filesystem::path> find(std::string_view resourcePath,
                                              std::initializer_list<std::string_view> extensions = {},
                                              std::string* why = nullptr) const;
    std::optional<std::string> relative(const std::filesystem::path& file) const;
    std::vector<std::string> files() const;

private:
    std::filesystem::path root_;
};

bool normaliseResourcePath(std::string_view in, std::string& out, std::string* why = nullptr);
std::string readContentFile(const std::filesystem::path& file, const std::string& displayName,
                            size_t maxBytes = 8 << 20);

}  // namespace zel
