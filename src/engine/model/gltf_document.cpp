// Reads model files with tinygltf and checks everything they say before it is used: the library parses, this file
// checks every index, every accessor's range and type, the node tree, and keeps outside files inside the model's
// own folder.

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_USE_CPP14
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#include <tiny_gltf.h>

#include "engine/model/gltf_document.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace zel::gltf {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFileBytes = size_t(256) << 20;
constexpr int kMaxImageSide = 4096;

using Faults = std::vector<std::string>;

/// What the file callbacks may reach, and what they saw go wrong.
struct Sandbox {
    fs::path folder;  ///< Canonical; empty when no outside file may be read.
    Faults* faults = nullptr;
};

bool inside(const fs::path& folder, const std::string& file, fs::path& real) {
    if (folder.empty()) return false;
    std::error_code ec;
    // The library also tries a name on its own; that, too, means the model's folder, never the working one.
    fs::path path(file);
    real = fs::weakly_canonical(path.is_absolute() ? path : folder / path, ec);
    if (ec) return false;
    auto rel = real.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

bool fileExists(const std::string& file, void* user) {
    auto& box = *static_cast<Sandbox*>(user);
    fs::path real;
    if (!inside(box.folder, file, real)) {
        std::string fault = fmt::format("'{}' is outside the model's folder", fs::path(file).filename().string());
        if (box.faults->empty() || box.faults->back() != fault) box.faults->push_back(fault);
        return false;
    }
    std::error_code ec;
    return fs::is_regular_file(real, ec);
}

std::string expandFilePath(const std::string& file, void*) { return file; }

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    auto& box = *static_cast<Sandbox*>(user);
    fs::path real;
    std::error_code ec;
    if (!inside(box.folder, file, real) || !fs::is_regular_file(real, ec)) {
        *err += "cannot read " + file;
        return false;
    }
    auto size = fs::file_size(real, ec);
    if (ec || size > kMaxFileBytes) {
        *err += "file too large: " + file;
        return false;
    }
    std::ifstream in(real, std::ios::binary);
    out->resize(size_t(size));
    if (size && !in.read(reinterpret_cast<char*>(out->data()), std::streamsize(size))) {
        *err += "cannot read " + file;
        return false;
    }
    return true;
}

bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err += "writing is not allowed";
    return false;
}

}  // namespace

bool decodePixels(const unsigned char* bytes, size_t size, Image& out, std::string& why) {
    if (size == 0 || size > size_t(std::numeric_limits<int>::max())) {
        why = "empty or oversized picture";
        return false;
    }
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &n)) {
        why = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        why = fmt::format("picture of {}x{} is larger than {} a side", w, h, kMaxImageSide);
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    if (!pixels) {
        why = std::string("unreadable picture: ") + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

namespace {

// Pictures inside the file's buffers are decoded later, once their ranges are checked; the library hands over
// only those read from their own file or a data URI here.
bool loadImage(tinygltf::Image* image, const int, std::string* err, std::string*, int, int, const unsigned char* bytes,
               int size, void*) {
    if (image->bufferView >= 0) return true;
    Image decoded;
    std::string why;
    if (!decodePixels(bytes, size_t(std::max(size, 0)), decoded, why)) {
        *err += why;
        return false;
    }
    image->width = decoded.width;
    image->height = decoded.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.rgba);
    return true;
}

}  // namespace

/// Checks what the library parsed and copies it out; in gltf_convert.cpp.
std::optional<Document> convertModel(const tinygltf::Model& model, Faults& faults);

std::optional<Document> readDocument(const std::vector<std::uint8_t>& bytes, bool binary, const fs::path& folder,
                                     Faults& faults) {
    if (bytes.size() > kMaxFileBytes || bytes.empty()) {
        faults.push_back(bytes.empty() ? "empty file" : "file too large");
        return std::nullopt;
    }
    Sandbox box;
    box.faults = &faults;
    std::error_code ec;
    if (!folder.empty()) box.folder = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&fileExists, &expandFilePath, &readWholeFile, &writeWholeFile, &box});
    loader.SetImageLoader(&loadImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    size_t before = faults.size();
    bool ok = false;
    try {
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()),
                                                  box.folder.string())
                    : loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                 unsigned(bytes.size()), box.folder.string());
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!ok) {
        // The library's message may span lines; a fault is one line.
        std::string line;
        for (char c : err) line += c == '\n' || c == '\r' ? ' ' : c;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (line.empty() || faults.size() == before) faults.push_back(line.empty() ? "not a readable model" : line);
        return std::nullopt;
    }
    auto document = convertModel(model, faults);
    if (faults.size() != before) return std::nullopt;  // a file refused on the way, though the library went on
    return document;
}

std::optional<Document> readDocument(const fs::path& file, Faults& faults) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) {
        faults.push_back("cannot read the file");
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        faults.push_back("file too large");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (size && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        faults.push_back("cannot read the file");
        return std::nullopt;
    }
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return readDocument(bytes, ext == ".glb", file.parent_path(), faults);
}

}  // namespace zel::gltf
