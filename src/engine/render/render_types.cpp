#include "engine/engine_types.hpp"
#include "engine/render/renderer.hpp"

namespace zel {

void registerRenderTypes() {
    Types::get<Texture>();
    Types::get<Mesh>();
    Types::get<Material>();
    Types::get<Renderer>();
    Types::get<MeshRenderer>();
    Types::get<SkinnedMeshRenderer>();
    Types::enumeration<TextureFilter>({"Nearest", "Linear"});
    Types::enumeration<TextureWrap>({"Clamp", "Repeat"});
    Types::enumeration<BlendFactor>({"Zero", "One", "SrcColor", "OneMinusSrcColor", "SrcAlpha", "OneMinusSrcAlpha",
                                     "DstColor", "OneMinusDstColor", "DstAlpha", "OneMinusDstAlpha"});
}

}  // namespace zel
