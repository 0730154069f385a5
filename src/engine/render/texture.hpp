#pragma once
// A picture in memory: 8-bit RGBA rows, top row first. The renderer uploads it
// when its version changes. A picture read from a file may let go of its pixels
// once the GPU holds them; they are read from the file again if anything asks.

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
    const std::vector<std::uint8_t>& pixels() const {
        if (released_) reread();
        return pixels_;
    }
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// The pixels to change in place, for a picture drawn into bit by bit; counts as a change of them.
    std::uint8_t* editPixels() {
        if (released_) reread();
        file_.clear();
        markChanged();
        return pixels_.data();
    }
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;

    /// Reads a PNG, JPEG or SVG file. Null with a reason when it cannot. A file whose name ends in "_tile"
    /// ("stripes_tile.svg") repeats beyond its edges; any other is clamped.
    static std::unique_ptr<Texture> loadFile(const std::filesystem::path& file, std::string& error);
    /// Lets resources load pictures by content path ("sprites/star").
    static void addFileLoader();

    /// Notes the file these pixels were read from (an SVG at `scale` times its size), so that they can be let go.
    void setFile(std::filesystem::path file, float scale);
    /// Frees the pixels of a picture that can read them again from its file; the renderer calls it after an upload.
    void releasePixels() const;
    /// Whether the pixels are in memory now.
    bool holdsPixels() const { return !released_; }

    /// Changes whenever the pixels do.
    std::uint32_t version() const { return version_; }
    void markChanged() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    void reread() const;

    // A cache of what the file holds: letting go of it, or reading it again, is no change of the picture.
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool released_ = false;
    std::filesystem::path file_;
    float fileScale_ = 1;
    std::uint32_t version_ = 1;
};

}  // namespace zel
