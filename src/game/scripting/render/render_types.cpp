/*
 * Names each render script type to the type registry through Types::get, called for its effect
 * alone, since the results are dropped. registerScriptingTypes runs this function after the
 * animation group and before it adds its own last types.
 */
#include "game/game_types.hpp"
#include "game/scripting/render/render_setters.hpp"
#include "game/scripting/render/visual_effects.hpp"

namespace zel::game {

void registerRenderScriptingTypes() {
    Types::get<EnableFog>();
    Types::get<EnableSkybox>();
    Types::get<SetSkyboxMaterial>();
    Types::get<SetLightingIntensity>();
    Types::get<SetRendererMaterial>();
    Types::get<SetRendererMaterialColor>();
    Types::get<SetRendererMaterialSprite>();
    Types::get<SetMaterialFloat>();
    Types::get<SetMaskRenderQueue>();
    Types::get<MaskObject>();
    Types::get<MaskParticleObject>();
    Types::get<SetLineRendererColor>();
    Types::get<SetLightIntensity>();
    Types::get<SetParticleSystemEmitting>();
    Types::get<TransitionParticleEffectIntensity>();
    Types::get<SetTimeScale>();
    Types::get<SetBendModifierOffset>();
    Types::get<AssignLayer>();
    Types::get<AssignMeshAtAwake>();

    // The ten types from here on are the classes declared in visual_effects.hpp; this list does
    // not pick up a class added there, which needs its own line.
    Types::get<TrailRendererWithVelocity>();
    Types::get<FindAndFadeAllMaterials>();
    Types::get<DrawLineRendererBetween>();
    Types::get<RainbowColorEffect>();
    Types::get<UvScroll>();
    Types::get<MoveTextureOffsetConstantly>();
    Types::get<FadeUI>();
    Types::get<ScriptableRenderer>();
    Types::get<ScriptableTransform>();
    Types::get<TransformChange>();
}

}  // namespace zel::game
