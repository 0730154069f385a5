/*
 * Indexes a folder tree once, then answers lookups from that index. The scan fills a sorted file
 * list and a map from lower-case, extension-free paths to positions in it; lookups normalise the
 * requested path the same way before consulting the map. Containment is judged on resolved paths,
 * during the scan and again for the file a lookup picks. Reading a file's text is a separate step
 * that does not use the index.
 */
#include "engine/assets/content_folder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/assets/data_node.hpp"
#include "engine/core/log.hpp"

namespace zel {
namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only, so the length stays the same and the bytes of UTF-8 names pass
// through untouched.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

/// Whether `path` (made canonical by the caller) is `root` or lies below it.
bool inside(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: with root `/a/content`, `/a/content/x` is
    // inside but `/a/content2` is not.
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

ContentFolder::ContentFolder(fs::path root) {
    std::error_code error;
    // The root is resolved here because `inside` compares it with resolved paths; a root reached
    // through a link would otherwise match none of them.
    root_ = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error) root_ = root.lexically_normal();
    rescan();
}

void ContentFolder::rescan() {
    files_.clear();
    byResource_.clear();
    std::error_code error;
    if (!fs::is_directory(root_, error)) {
        logWarning("content folder {} is not a folder", root_.string());
        return;
    }
    // Folders are remembered by their real path, so links that loop back are walked once. Entries are walked in
    // name order, so which name a folder reached twice is indexed under does not depend on the file system.
    std::set<fs::path> visited{root_};
    // A stack of folders still to walk, each with the content-relative prefix its files are named
    // under. Below a link, that prefix keeps the link's name, not the target's.
    std::vector<std::pair<fs::path, std::string>> pending{{root_, ""}};
    while (!pending.empty()) {
        auto [folder, prefix] = std::move(pending.back());
        pending.pop_back();
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) entries.push_back(*it);
        error.clear();
        std::sort(entries.begin(), entries.end());
        std::vector<std::pair<fs::path, std::string>> folders;
        for (const fs::directory_entry& entry : entries) {
            const fs::path& path = entry.path();
            std::string relative = prefix.empty() ? path.filename().string() : prefix + "/" + path.filename().string();
            // `symlink_status` does not follow links, so a link can be recognised and its target
            // checked before it is used. A broken link fails in `canonical` and is skipped.
            fs::file_status status = entry.symlink_status(error);
            if (!error && fs::is_symlink(status)) {
                fs::path target = fs::canonical(path, error);
                if (!error && !inside(root_, target)) continue;
                if (!error) status = fs::status(target, error);
            }
            if (error) {
                error.clear();
                continue;
            }
            if (fs::is_directory(status)) {
                fs::path real = fs::canonical(path, error);
                // Marked as visited when queued rather than when walked, so two links to one
                // folder cannot both be queued.
                if (!error && visited.insert(real).second) folders.emplace_back(path, std::move(relative));
                error.clear();
            } else if (fs::is_regular_file(status)) {
                files_.push_back(File{std::move(relative), lowerCase(path.extension().string())});
            }
        }
        // Pushed in reverse because the stack is popped from the back: with folders `a` and `b`,
        // `b` goes in first and `a` is walked first.
        pending.insert(pending.end(), std::make_move_iterator(folders.rbegin()),
                       std::make_move_iterator(folders.rend()));
    }
    // Must come before the index is built, since `byResource_` holds positions in `files_`. Each
    // position list then ascends, which is what makes the first match in `find` the first in
    // sorted order.
    std::sort(files_.begin(), files_.end(), [](const File& a, const File& b) { return a.path < b.path; });
    for (size_t i = 0; i < files_.size(); ++i) {
        const File& file = files_[i];
        // `Music/Theme.OGG` loses the four characters of its extension and is indexed as
        // `music/theme`.
        std::string resource =
            lowerCase(std::string_view(file.path).substr(0, file.path.size() - file.extension.size()));
        byResource_[resource].push_back(i);
    }
}

std::optional<fs::path> ContentFolder::find(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions,
                                            std::string* why) const {
    std::string resource;
    if (!normaliseResourcePath(resourcePath, resource, why)) return std::nullopt;
    auto found = byResource_.find(resource);
    if (found != byResource_.end()) {
        for (size_t index : found->second) {
            const File& file = files_[index];
            // An empty extension list accepts whichever file comes first; otherwise `yaml` and
            // `.YAML` both match a stored `.yaml`.
            bool wanted = extensions.size() == 0;
            for (std::string_view extension : extensions) {
                std::string dotted = lowerCase(extension);
                if (!dotted.starts_with('.')) dotted.insert(0, 1, '.');
                if (dotted == file.extension) wanted = true;
            }
            if (!wanted) continue;
            // The folder may have changed since it was indexed; a file swapped for a link out is still refused.
            fs::path path = root_ / file.path;
            std::error_code error;
            fs::path real = fs::weakly_canonical(path, error);
            if (error || !inside(root_, real)) {
                if (why) *why = "outside the content folder";
                return std::nullopt;
            }
            return path;
        }
    }
    if (why) *why = "not found";
    return std::nullopt;
}

std::optional<std::string> ContentFolder::relative(const fs::path& file) const {
    std::error_code error;
    fs::path real = fs::weakly_canonical(fs::absolute(file, error), error);
    // The root itself has no name within the folder, so it is refused like a path outside.
    if (error || real == root_ || !inside(root_, real)) return std::nullopt;
    return real.lexically_relative(root_).generic_string();
}

std::vector<std::string> ContentFolder::files() const {
    std::vector<std::string> names;
    names.reserve(files_.size());
    for (const File& file : files_) names.push_back(file.path);
    return names;
}

// Works on views into `in` and writes `out` only at the end, so `in` must not view the string
// passed as `out`. For example, `a/../B//./c` drops `a` at the `..`, skips the empty and `.`
// segments, and gives `b/c`.
bool normaliseResourcePath(std::string_view in, std::string& out, std::string* why) {
    auto refuse = [&](const char* reason) {
        out.clear();
        if (why) *why = reason;
        return false;
    };
    if (in.find('\0') != std::string_view::npos) return refuse("NUL in path");
    if (in.find('\\') != std::string_view::npos) return refuse("backslash in path (use '/')");
    if (in.starts_with('/')) return refuse("absolute path");
    std::vector<std::string_view> segments;
    while (!in.empty()) {
        size_t slash = in.find('/');
        std::string_view segment = in.substr(0, slash);
        in.remove_prefix(slash == std::string_view::npos ? in.size() : slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // Checked at every step, so `../a` is refused, and so is `a/../../b`, whose second
            // `..` finds nothing left to remove.
            if (segments.empty()) return refuse("'..' leaves the content folder");
            segments.pop_back();
        } else {
            segments.push_back(segment);
        }
    }
    if (segments.empty()) return refuse("empty path");
    out.clear();
    for (std::string_view segment : segments) {
        if (!out.empty()) out += '/';
        out += lowerCase(segment);
    }
    return true;
}

std::string readContentFile(const fs::path& file, const std::string& displayName, size_t maxBytes) {
    const auto name = std::make_shared<const std::string>(displayName);
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status)) throw DataError(SourceSpot{name}, "cannot read: no such file");
    if (!fs::is_regular_file(status)) throw DataError(SourceSpot{name}, "cannot read: not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(SourceSpot{name}, "cannot read: cannot open the file");
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the stream's fail state but still delivers bytes, hence the
    // `gcount` test: a file of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Tested per chunk, so an oversized file is abandoned at most one chunk past the limit.
        if (text.size() > maxBytes) {
            throw DataError(SourceSpot{name}, fmt::format("file too large (more than {} bytes)", maxBytes));
        }
    }
    // Reaching the end also ends the loop; `bad` singles out a real read error, which would
    // otherwise pass as a shorter file.
    if (in.bad()) throw DataError(SourceSpot{name}, "cannot read: read failed");
    if (text.empty()) throw DataError(SourceSpot{name, 1, 1}, "empty file");
    return text;
}

}  // namespace zel
