/*
 * Converts between a texture's top-first byte rows and bottom-first float colours, and writes the
 * latter out as a PNG through a temporary texture. Both directions mirror the row index the same
 * way, so reading a picture and writing it back keeps its orientation.
 */
#include "engine/render/image_reading.hpp"

#include "engine/render/image_file.hpp"
#include "engine/render/texture.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

ReadableImage ReadableImage::of(const Texture& texture) {
    ReadableImage image;
    image.width = texture.width();
    image.height = texture.height();
    image.pixels.reserve(size_t(image.width) * size_t(image.height));
    const std::vector<std::uint8_t>& bytes = texture.pixels();
    for (int y = 0; y < image.height; ++y) {
        // In a picture 3 rows high, y = 0 reads stored row 2 and y = 2 reads stored row 0.
        const std::uint8_t* row = &bytes[size_t(image.height - 1 - y) * size_t(image.width) * 4];
        for (int x = 0; x < image.width; ++x, row += 4)
            image.pixels.push_back({row[0] / 255.0f, row[1] / 255.0f, row[2] / 255.0f, row[3] / 255.0f});
    }
    return image;
}

bool writePng(const std::filesystem::path& png, const ReadableImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        error = "the picture has no pixels, or not as many as its size";
        return false;
    }
    // Clamps first, so values outside 0 to 1 can't wrap in the byte. Rounding rather than
    // truncating brings a channel read as 77 / 255 back to 77 despite float error.
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::vector<std::uint8_t> bytes(image.pixels.size() * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Color c = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            std::uint8_t* p = &bytes[(size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    Texture texture;
    texture.setPixels(image.width, image.height, std::move(bytes));
    return saveImage(png, texture, error);
}

}  // namespace zel
