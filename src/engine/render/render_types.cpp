/*
 * Names the render module's types and enumerations to the type registry, and hooks up the texture
 * file loader and the camera's screen locator. The hooks run once per process, while the Types
 * calls are repeated whenever registerRenderTypes is called.
 */
#include "engine/engine_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/light.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"

namespace zel {

void registerRenderTypes() {
    // A function-local static is initialised on the first call only, so a second call adds neither
    // a second loader nor a second locator.
    static bool once = [] {
        Texture::addFileLoader();
        Camera::addScreenLocator();
        return true;
    }();
    (void)once;
    Types::get<Texture>();
    Types::get<Mesh>();
    Types::get<Material>();
    Types::get<Renderer>();
    Types::get<MeshRenderer>();
    Types::get<SkinnedMeshRenderer>();
    Types::get<RenderTexture>();
    Types::get<Camera>();
    Types::get<CameraBlur>();
    Types::get<Light>();
    Types::get<RenderSettingsSource>();
    Types::enumeration<CameraClear>({"Color", "Skybox", "DepthOnly", "Nothing"});
    Types::enumeration<LightType>({"Directional"});
    Types::enumeration<ShadowMode>({"None", "Hard", "Soft"});
    // The numbers are given because these modes start at 1, not 0. The surface shader's fog test
    // splits at the same values: below 0.5 no fog, then linear, exponential and, from 2.5 up,
    // squared exponential.
    Types::enumeration<FogMode>({{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
    Types::get<PrimitiveMesh>();
    Types::get<RibbonRenderer>();
    Types::get<LineRenderer>();
    Types::get<TrailRenderer>();
    Types::get<ParticleSystem>();
    Types::get<PaintableSurface>();
    Types::get<PaintBrush>();
    Types::get<BendModifier>();
    Types::enumeration<PrimitiveType>({"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"});
    Types::enumeration<SkyMode>({"Gradient", "Texture"});
    Types::enumeration<TextureFilter>({"Nearest", "Linear"});
    Types::enumeration<TextureWrap>({"Clamp", "Repeat"});
    Types::enumeration<LineTextureMode>({"Stretch", "Tile"});
    Types::enumeration<BlendFactor>({"Zero", "One", "SrcColor", "OneMinusSrcColor", "SrcAlpha", "OneMinusSrcAlpha",
                                     "DstColor", "OneMinusDstColor", "DstAlpha", "OneMinusDstAlpha"});
}

}  // namespace zel
