#include "engine/render/image_file.hpp"

#include "engine/render/texture.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>

namespace zel {
namespace {

SDL_Surface* readSurface(const std::filesystem::path& file, float scale) {
    SDL_Surface* natural = IMG_Load(file.c_str());
    if (!natural || file.extension() != ".svg" || scale == 1) return natural;
    int w = int(std::lround(float(natural->w) * scale)), h = int(std::lround(float(natural->h) * scale));
    SDL_FreeSurface(natural);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return sized;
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
