#pragma once
// Pictures read as data rather than drawn: level images and other design-time inputs where each pixel means
// something. Row 0 is the bottom row, and a channel is its stored byte / 255, with no premultiplying or colour
// conversion, so a colour compares exactly with the one that was written.

#include "engine/math/color.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace zel {

class Texture;

/// A copy of a picture's pixels, bottom row first.
struct ReadableImage {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  ///< width * height, row by row from the bottom.

    /// The pixels of `texture` (top row first in memory) turned the other way up.
    static ReadableImage of(const Texture& texture);
    /// Clear outside the picture.
    Color pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
};

/// Writes pixels given bottom row first as a PNG file; false with a reason when it cannot.
bool writePng(const std::filesystem::path& png, const ReadableImage& image, std::string& error);

}  // namespace zel
