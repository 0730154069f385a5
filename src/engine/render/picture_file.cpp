/*
 * Loads picture files into textures and registers that loading with the resource system. The
 * registered loader calls loadFile, then names the texture, applies the pixel-keeping rule and
 * hands it over. Failures travel back as text and end up in the list of content faults.
 */
#include "engine/assets/resources.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"

namespace zel {

// Returns null on failure with `error` set to the path and the reason; on success `error` is left
// untouched.
std::unique_ptr<Texture> Texture::loadFile(const std::filesystem::path& file, std::string& error) {
    auto texture = std::unique_ptr<Texture>(static_cast<Texture*>(Types::get<Texture>().create()));
    std::string reason;
    if (!loadImage(file, 1, *texture, reason)) {
        error = file.string() + ": " + reason;
        return nullptr;
    }
    texture->setFile(file, 1);
    // A picture meant to repeat (a ribbon's stripes, a tiled floor) says so in its name.
    if (file.stem().string().ends_with("_tile")) texture->wrap = TextureWrap::Repeat;
    return texture;
}

void Texture::addFileLoader() {
    Resources::addLoader(Types::get<Texture>(), {".png", ".jpg", ".jpeg", ".svg"},
                         [](Resources& resources, const std::filesystem::path& file, const std::string& name,
                            std::vector<ContentFault>& faults) -> Entity* {
                             std::string error;
                             auto texture = loadFile(file, error);
                             if (!texture) {
                                 // The resource name goes in front, giving "name: path: reason".
                                 faults.push_back({name + ": " + error});
                                 return nullptr;
                             }
                             texture->setName(name);
                             RenderSystem::keepPixelsOnlyForDrawing(resources.world(), *texture);
                             // Ownership moves to the resources here, so naming and the pixel rule
                             // come first.
                             return resources.keep(std::move(texture));
                         });
}

}  // namespace zel
