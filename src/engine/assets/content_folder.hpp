#pragma once
// The folder the game's content is read from. Content names its resources by
// path within this folder, and nothing it names can reach outside it.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zel {

/// The game's content folder. Resource paths are content-relative, '/'-separated, without extension, and compared
/// without regard to case ("Music/Theme" finds music/theme.ogg). Nothing can be reached outside the folder.
class ContentFolder {
public:
    /// Indexes the folder once, recursively. Symbolic links that resolve outside it are left out.
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    /// The file for a resource path, optionally restricted to extensions (".yaml", ".gltf"); nullopt when there is
    /// none, or when the path is empty, absolute, climbs out with "..", or holds a backslash or NUL. `why`, when
    /// given, says which. Of files that differ only in case or extension, the first in sorted order wins.
    std::optional<std::filesystem::path> find(std::string_view resourcePath,
                                              std::initializer_list<std::string_view> extensions = {},
                                              std::string* why = nullptr) const;

    /// The content-relative display name of a file inside the folder ("levels/wave_hello.yaml"); nullopt outside.
    std::optional<std::string> relative(const std::filesystem::path& file) const;

    /// All indexed files, content-relative with extension, sorted.
    std::vector<std::string> files() const;

    void rescan();

private:
    struct File {
        std::string path;       ///< Content-relative, as named on disk.
        std::string extension;  ///< Lower case, with the dot; empty when none.
    };

    std::filesystem::path root_;
    std::vector<File> files_;                                          ///< Sorted by path.
    std::unordered_map<std::string, std::vector<size_t>> byResource_;  ///< Lower-case path without extension.
};

/// Normalises a resource path ("Levels//Wave_Hello" → "levels/wave_hello"): lower case, empty and "." segments
/// dropped, ".." resolved. False, with a reason, when it is empty or absolute, would leave the folder, or holds a
/// backslash or NUL.
bool normaliseResourcePath(std::string_view in, std::string& out, std::string* why = nullptr);

/// Reads a content file as text, at most `maxBytes` of it. Throws DataError ("cannot read", "file too large",
/// "empty file") naming the file by `displayName`.
std::string readContentFile(const std::filesystem::path& file, const std::string& displayName,
                            size_t maxBytes = 8 << 20);

}  // namespace zel
