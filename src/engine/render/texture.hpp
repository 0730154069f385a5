#pragma once
// A picture in memory: 8-bit RGBA rows, top row first. The renderer uploads it
// when its version changes.

#include "engine/assets/data_asset.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zel {

enum class TextureFilter { Nearest = 0, Linear = 1 };
enum class TextureWrap { Clamp = 0, Repeat = 1 };

class Texture : public DataAsset {
public:
    static void describe(TypeBuilder<Texture>& type);

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;

    /// Reads a PNG, JPEG or SVG file. Null with a reason when it cannot.
    static std::unique_ptr<Texture> loadFile(const std::filesystem::path& file, std::string& error);
    /// Lets resources load pictures by content path ("sprites/star").
    static void addFileLoader();

    /// Changes whenever the pixels do.
    std::uint32_t version() const { return version_; }
    void markChanged() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t version_ = 1;
};

}  // namespace zel
