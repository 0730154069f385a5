#include "engine/assets/resources.hpp"
#include "engine/render/texture.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace zel {

std::unique_ptr<Texture> Texture::loadFile(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "cannot read the picture " + file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert the picture " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = std::unique_ptr<Texture>(static_cast<Texture*>(Types::get<Texture>().create()));
    texture->setPixels(rgba->w, rgba->h, std::move(pixels));
    texture->setFile(file, 1);
    SDL_FreeSurface(rgba);
    return texture;
}

void Texture::addFileLoader() {
    Resources::addLoader(Types::get<Texture>(), {".png", ".jpg", ".jpeg", ".svg"},
                         [](Resources& resources, const std::filesystem::path& file, const std::string& name,
                            std::vector<ContentFault>& faults) -> Entity* {
                             std::string error;
                             auto texture = loadFile(file, error);
                             if (!texture) {
                                 faults.push_back({name + ": " + error});
                                 return nullptr;
                             }
                             texture->setName(name);
                             return resources.keep(std::move(texture));
                         });
}

}  // namespace zel
