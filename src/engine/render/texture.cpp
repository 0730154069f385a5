/*
 * Keeps a picture's pixels and lets go of them when a file can supply them again. file_ is the key
 * to this: while it is set, releasePixels may free the pixels and the next read brings them back
 * through reread. Replacing or editing the pixels clears it, so setFile has to come after
 * setPixels.
 */
#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image_file.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

void Texture::describe(TypeBuilder<Texture>& type) {
    type.field("filter", &Texture::filter).field("wrap", &Texture::wrap).field("mipmaps", &Texture::mipmaps);
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Widened to size_t before multiplying, so large sizes do not overflow int.
    if (width < 0 || height < 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("pixel data does not match the size");
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    released_ = false;
    file_.clear();
    markChanged();
}

void Texture::setFile(std::filesystem::path file, float scale) {
    file_ = std::move(file);
    fileScale_ = scale;
}

void Texture::releasePixels() const {
    if (file_.empty() || released_ || pixels_.empty()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture::reread() const {
    released_ = false;
    Texture again;
    std::string error;
    if (loadImage(file_, fileScale_, again, error) && again.width_ == width_ && again.height_ == height_) {
        pixels_ = std::move(again.pixels_);
        return;
    }
    if (error.empty()) error = "its size changed since it was loaded";
    logError("{}: {}", file_.string(), error);
    // Transparent black of the old size, so that callers indexing by width and height stay within
    // bounds.
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = &pixels()[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = editPixels() + (size_t(y) * size_t(width_) + size_t(x)) * 4;  // marks the change
    // Clamps, then rounds to nearest: 0.5 becomes 127.5 and is stored as 128.
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

}  // namespace zel
