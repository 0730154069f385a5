#include "engine/render/image_file.hpp"

#include "engine/render/texture.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace zel {
namespace {

// The rasteriser reads a bare number in a gradient measured on the shape's box (x2="1") as a length in the
// drawing's units, so such a gradient ends within a unit of where it starts and the shape shows one flat colour.
// Written as a percentage of the box it is read right, so the gradient's coordinates are rewritten that way.
std::string boxGradientsAsPercent(const std::string& svg) {
    static const std::regex tag(R"(<(linear|radial)Gradient\b[^>]*>)");
    static const std::regex coordinate(
        R"(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)\s*=\s*(["'])\s*([-+]?(?:\d+\.?\d*|\.\d+))\s*\2)");
    static const std::regex userSpace(R"(gradientUnits\s*=\s*["']\s*userSpaceOnUse)");
    std::string out;
    auto from = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        std::string element = it->str();
        if (!std::regex_search(element, userSpace)) {
            std::string rewritten;
            auto at = element.cbegin();
            for (std::sregex_iterator c(element.begin(), element.end(), coordinate); c != std::sregex_iterator(); ++c) {
                rewritten.append(at, (*c)[0].first);
                char percent[48];
                std::snprintf(percent, sizeof percent, "%g%%", std::strtod((*c)[3].str().c_str(), nullptr) * 100);
                rewritten += (*c)[1].str() + "=" + (*c)[2].str() + percent + (*c)[2].str();
                at = (*c)[0].second;
            }
            rewritten.append(at, element.cend());
            element = std::move(rewritten);
        }
        out += element;
        from = (*it)[0].second;
    }
    out.append(from, svg.cend());
    return out;
}

SDL_Surface* readSvg(const std::filesystem::path& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        IMG_SetError("cannot open %s", file.c_str());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = boxGradientsAsPercent(text.str());
    auto read = [&svg](int w, int h) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        if (!rw) return static_cast<SDL_Surface*>(nullptr);
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    };
    SDL_Surface* natural = read(0, 0);
    if (!natural || scale == 1) return natural;
    int w = int(std::lround(float(natural->w) * scale)), h = int(std::lround(float(natural->h) * scale));
    SDL_FreeSurface(natural);
    return read(w, h);
}

SDL_Surface* readSurface(const std::filesystem::path& file, float scale) {
    if (file.extension() == ".svg") return readSvg(file, scale);
    return IMG_Load(file.c_str());
}

}  // namespace

bool loadImage(const std::filesystem::path& file, float scale, Texture& out, std::string& error) {
    SDL_Surface* surface = readSurface(file, scale);
    if (!surface) {
        error = std::string("cannot read picture: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = std::string("cannot convert picture: ") + SDL_GetError();
        return false;
    }
    std::vector<std::uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    out.setPixels(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return true;
}

bool saveImage(const std::filesystem::path& png, const Texture& texture, std::string& error) {
    std::vector<std::uint8_t> pixels = texture.pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.width(), texture.height(), 32,
                                                        texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, png.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace zel
