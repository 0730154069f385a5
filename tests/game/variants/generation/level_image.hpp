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
