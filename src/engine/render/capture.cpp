/*
 * Saves a world's rendered frame as a PNG: captureScreen() gets the pixels from the render system
 * and savePng() encodes them. Either returns false with the reason in `error`.
 */
#include "engine/render/capture.hpp"

#include "engine/render/render_system.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace zel {

bool savePng(const std::vector<std::uint8_t>& rgba, IntVec2 size, const std::filesystem::path& png,
             std::string& error) {
    // The surface borrows the pixels without copying, so `rgba` must outlive it and hold size.x *
    // size.y * 4 bytes; a row 540 wide takes 2160.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y,
                                                              32, size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = std::string("cannot hold the picture: ") + SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, png.string().c_str());
    // Freed before the result is checked, so failure releases it too; the borrowed pixels stay
    // with the caller.
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write " + png.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool captureScreen(World& world, const std::filesystem::path& png, std::string& error) {
    auto* renderer = world.system<RenderSystem>();
    if (!renderer) {
        error = "nothing draws this world (it has no render system)";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    IntVec2 size;
    if (!renderer->captureFrame(rgba, size, error)) return false;
    return savePng(rgba, size, png, error);
}

}  // namespace zel
