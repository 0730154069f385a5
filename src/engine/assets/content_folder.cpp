#include "engine/assets/content_folder.hpp"

#include "engine/assets/data_node.hpp"

#include <fstream>
#include <sstream>

namespace zel {

ContentFolder::ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> ContentFolder::find(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions,
                                                         std::string* why) const {
    std::string key;
    if (!normaliseResourcePath(resourcePath, key, why)) return std::nullopt;
    for (auto ext : extensions) {
        auto p = root_ / (key + std::string(ext));
        if (std::filesystem::exists(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> ContentFolder::relative(const std::filesystem::path& file) const {
    return std::filesystem::relative(file, root_).generic_string();
}

std::vector<std::string> ContentFolder::files() const { return {}; }

bool normaliseResourcePath(std::string_view in, std::string& out, std::string* why) {
    out.clear();
    for (char c : in) out += char(std::tolower((unsigned char)c));
    if (out.empty() || out[0] == '/' || out.find("..") != std::string::npos) {
        if (why) *why = "bad path";
        return false;
    }
    return true;
}

std::string readContentFile(const std::filesystem::path& file, const std::string& displayName, size_t) {
    std::ifstream in(file);
    if (!in) throw DataError({std::make_shared<std::string>(displayName)}, "cannot read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace zel
