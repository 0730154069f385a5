#pragma once
// Level images drawn as text for tests: one character a pixel, the top row first, '.' transparent.

#include "engine/render/image_reading.hpp"

#include <map>
#include <string>
#include <vector>

namespace zel::game::testing {

inline ReadableImage drawImage(const std::vector<std::string>& rowsTopFirst, const std::map<char, Color>& colours) {
    ReadableImage image;
    image.height = int(rowsTopFirst.size());
    image.width = image.height ? int(rowsTopFirst.front().size()) : 0;
    for (int y = 0; y < image.height; ++y)
        for (char c : rowsTopFirst[size_t(image.height - 1 - y)])
            image.pixels.push_back(c == '.' ? Color::clear() : colours.at(c));
    return image;
}

}  // namespace zel::game::testing

#include "engine/render/texture.hpp"

namespace zel::game::testing {

/// The image's pixels as a texture keeps them, top row first.
inline void fillTexture(const ReadableImage& image, Texture& texture) {
    std::vector<std::uint8_t> bytes;
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            Color c = image.pixel(x, y);
            for (float v : {c.r, c.g, c.b, c.a}) bytes.push_back(std::uint8_t(v * 255 + 0.5f));
        }
    texture.setPixels(image.width, image.height, std::move(bytes));
}

}  // namespace zel::game::testing
