#include "engine/engine_types.hpp"

#include "engine/animation/clip.hpp"
#include "engine/assets/data_asset.hpp"
#include "engine/render/renderer.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace zel {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Types::get<Entity>();
    Types::get<Object>();
    Types::get<Component>();
    Types::get<Script>();
    Types::get<Transform>();
    Types::get<DataAsset>();
    Types::get<Texture>();
    Types::get<Mesh>();
    Types::get<Material>();
    Types::get<Renderer>();
    Types::get<MeshRenderer>();
    Types::get<SkinnedMeshRenderer>();
    Types::get<AnimationClip>();
    Types::enumeration<TextureFilter>({"Nearest", "Linear"});
    Types::enumeration<TextureWrap>({"Clamp", "Repeat"});
    Types::enumeration<BlendFactor>({"Zero", "One", "SrcColor", "OneMinusSrcColor", "SrcAlpha", "OneMinusSrcAlpha",
                                     "DstColor", "OneMinusDstColor", "DstAlpha", "OneMinusDstAlpha"});
    Types::enumeration<Interpolation>({"Linear", "Step"});
    std::vector<std::pair<std::string, long long>> eases;
    for (int e = 0; e <= int(Ease::InOutFlash); ++e) eases.emplace_back(easeName(Ease(e)), e);
    Types::enumeration<Ease>(std::move(eases));
    Types::enumeration<TweenUpdate>({"Normal", "Late", "Fixed", "Manual"});
    Types::enumeration<LoopType>({"Restart", "Yoyo", "Incremental"});
    Types::enumeration<RotateMode>({"Shortest", "FullAngle"});
}

}  // namespace zel
