// Writes the sample level image of the texture-driven level generator: a short car course, one pixel per unit
// of track (x, along the track) and height (y), its colour legend in column 0.
//
//     level_image OUT.png     (content/levels/generation/toy_track.png)
//
// The colours are those of levels/generation/toy_track_setup's LevelGeneratorColorConfig; change both together.

#include "engine/render/image_reading.hpp"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using zel::Color;

Color hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}

// The legend, bottom up, is column 0 of the image.
const std::vector<std::pair<char, Color>> kLegend{
    {'g', hex(0x6BCB77)},  // ground platform
    {'G', hex(0x4D96FF)},  // a raised ground platform
    {'k', hex(0xFF9F45)},  // crumbling platform
    {'c', hex(0xFFD93D)},  // the car
    {'R', hex(0xFF3B3B)},  // red obstacles
    {'o', hex(0x00E5FF)},  // a coin
    {'f', hex(0xFFFFFF)},  // a fan
    {'i', hex(0xC04DFF)},  // a ring
    {'d', hex(0x7A3B00)},  // a domino
    {'F', hex(0x000000)},  // the finish ramp
};

// Top row first. Column 0 is left free for the legend and column 1 empty, so that no shape touches the legend.
const std::vector<std::string> kCourse{
    ".....................................", ".....................................",
    ".....................................", ".....................................",
    ".....................................", "....................i................",
    "........................oRR..........", "......................RGGGG..........",
    "...c..o......o....R.f.RGGGG..ddd..F..", "..ggggggg..kkkk.gggggggggggggggggggg.",
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_image OUT.png\n");
        return 1;
    }
    std::map<char, Color> colours(kLegend.begin(), kLegend.end());
    zel::ReadableImage image;
    image.width = int(kCourse.front().size());
    image.height = int(kCourse.size());
    if (int(kLegend.size()) > image.height) {
        std::fprintf(stderr, "level_image: the legend is taller than the image\n");
        return 1;
    }
    for (int y = 0; y < image.height; ++y) {
        const std::string& row = kCourse[size_t(image.height - 1 - y)];
        if (int(row.size()) != image.width) {
            std::fprintf(stderr, "level_image: row %d is %zu pixels wide, not %d\n", y, row.size(), image.width);
            return 1;
        }
        for (int x = 0; x < image.width; ++x) {
            if (x == 0) {
                image.pixels.push_back(y < int(kLegend.size()) ? kLegend[size_t(y)].second : Color::clear());
                continue;
            }
            char c = row[size_t(x)];
            if (c != '.' && !colours.count(c)) {
                std::fprintf(stderr, "level_image: '%c' at %d, %d is in no legend\n", c, x, y);
                return 1;
            }
            image.pixels.push_back(c == '.' ? Color::clear() : colours[c]);
        }
    }
    std::string error;
    if (!zel::writePng(argv[1], image, error)) {
        std::fprintf(stderr, "level_image: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
