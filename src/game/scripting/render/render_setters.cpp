/*
 * Writes single rendering, lighting, layer and time values when a component is created, enabled,
 * reaches its first frame or has an operation called. The scene-wide setters save the old value in
 * the same step that overwrites it, and their restore relies on that saved value, so it must
 * follow an apply. Most material writes go through `ownMaterial`, which raises for a slot the
 * renderer lacks. Colour and light changes can run on as tweens after the enabling call has
 * returned.
 */
#include "game/scripting/render/render_setters.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/scripting/render/render_access.hpp"

#include <algorithm>
#include <bit>

namespace zel::game {

void EnableFog::describe(TypeBuilder<EnableFog>& type) {
    type.field("color", &EnableFog::color)
        .field("density", &EnableFog::density)
        .field("restoreOnDisable", &EnableFog::restoreOnDisable);
}

void EnableFog::onEnable() {
    RenderSettings& s = RenderSettings::current();
    // Both values are saved before the writes below; saved later, they would be this component's
    // own and disabling would restore nothing.
    originalColor = s.fogColor;
    originalDensity = s.fogDensity;
    s.fog = true;
    s.fogColor = color;
    s.fogDensity = density;
}

// Each scene-wide value is put back only while the one set still stands: when the level's settings source
// has gone first, it has put back the scene's own, and the value remembered here is the level's.
void EnableFog::onDisable() {
    if (!restoreOnDisable) return;
    RenderSettings& s = RenderSettings::current();
    // If this set density 0.02 and something else has since made it 0.05, nothing is touched, not
    // even the fog switch.
    if (!s.fog || !(s.fogColor == color) || !math::approximately(s.fogDensity, density)) return;
    s.fog = false;  // off whatever it was before: content relies on it
    s.fogColor = originalColor;
    s.fogDensity = originalDensity;
}

void EnableSkybox::describe(TypeBuilder<EnableSkybox>& type) {
    type.field("restoreOnDisable", &EnableSkybox::restoreOnDisable);
}

void EnableSkybox::apply() {
    Camera* camera = Camera::main();
    // Raised before anything is saved or changed.
    if (!camera) throw std::runtime_error("there is no main camera to clear with the sky");
    originalCameraClearFlags = camera->clearFlags;
    camera->clearFlags = CameraClear::Skybox;
}

void EnableSkybox::restore() {
    // The main camera is looked up again here, and having none is no error: there is then nothing
    // to put back.
    if (Camera* camera = Camera::main()) camera->clearFlags = originalCameraClearFlags;
}

void SetSkyboxMaterial::describe(TypeBuilder<SetSkyboxMaterial>& type) {
    type.field("material", &SetSkyboxMaterial::material)
        .field("restoreOnDisable", &SetSkyboxMaterial::restoreOnDisable);
}

void SetSkyboxMaterial::apply() {
    originalMaterial = RenderSettings::current().skybox;
    RenderSettings::current().skybox = material;
}

void SetSkyboxMaterial::restore() {
    // Compares which material is set, not its values, so editing the material's properties
    // meanwhile does not prevent the restore.
    if (RenderSettings::current().skybox == material) RenderSettings::current().skybox = originalMaterial;
}

void SetLightingIntensity::describe(TypeBuilder<SetLightingIntensity>& type) {
    type.field("intensity", &SetLightingIntensity::intensity)
        .field("restoreOnDisable", &SetLightingIntensity::restoreOnDisable);
}

void SetLightingIntensity::apply() {
    originalIntensity = RenderSettings::current().ambientIntensity;
    RenderSettings::current().ambientIntensity = intensity;
}

void SetLightingIntensity::restore() {
    float& now = RenderSettings::current().ambientIntensity;
    // Compared with a tolerance because these are floats. With 2 set over an original 1, a value
    // still near 2 goes back to 1, while a 3 set since then stays.
    if (math::approximately(now, intensity)) now = originalIntensity;
}

void SetRendererMaterial::describe(TypeBuilder<SetRendererMaterial>& type) {
    type.field("material", &SetRendererMaterial::material)
        .field("renderer", &SetRendererMaterial::renderer)
        .field("materialIndex", &SetRendererMaterial::materialIndex);
}

void SetRendererMaterial::onEnable() {
    Material& source = *material;
    // Slot 0 refers to the source material itself and makes no copy. The other slots keep their
    // own instance and only take over the source's property values as they are now.
    if (materialIndex == 0) return renderer->setSharedMaterial(0, &source);
    ownMaterial(*renderer, materialIndex).copyPropertiesFrom(source);
}

void SetRendererMaterialColor::describe(TypeBuilder<SetRendererMaterialColor>& type) {
    type.field("color", &SetRendererMaterialColor::color)
        .field("renderer", &SetRendererMaterialColor::renderer)
        .field("ignoreA", &SetRendererMaterialColor::ignoreA)
        .field("ignoreR", &SetRendererMaterialColor::ignoreR)
        .field("ignoreG", &SetRendererMaterialColor::ignoreG)
        .field("ignoreB", &SetRendererMaterialColor::ignoreB)
        .field("duration", &SetRendererMaterialColor::duration);
}

void SetRendererMaterialColor::onEnable() {
    // The renderer found is stored in the field, so later enables skip the search; an object
    // without a mesh renderer raises.
    if (!renderer) renderer = &ownComponent<MeshRenderer>(*this, "mesh renderer");
    Ref<Material> m = &ownMaterial(*renderer);
    Color goal = color;
    // An ignored channel takes the material's present value as its goal, so a tween leaves it
    // where it is. Colour (1, 0, 0, 1) with `ignoreA` on a material of alpha 0.4 gives the goal
    // (1, 0, 0, 0.4).
    if (ignoreR) goal.r = m->color.r;
    if (ignoreG) goal.g = m->color.g;
    if (ignoreB) goal.b = m->color.b;
    if (ignoreA) goal.a = m->color.a;
    if (duration == 0) return void(m->color = goal);
    // The callbacks capture the material reference by value and not this component, so they do not
    // depend on its fields while the tween runs.
    Tweens::to(
        m.get(), [m] { return m->color; }, [m](Color c) { m->color = c; }, goal, duration);
}

void SetRendererMaterialSprite::describe(TypeBuilder<SetRendererMaterialSprite>& type) {
    type.field("sprite", &SetRendererMaterialSprite::sprite).field("renderer", &SetRendererMaterialSprite::renderer);
}

// Only this renderer's instance gets the texture; others that share the material keep theirs.
void SetRendererMaterialSprite::onEnable() { ownMaterial(*renderer).mainTexture = sprite->texture(); }

void SetMaterialFloat::describe(TypeBuilder<SetMaterialFloat>& type) {
    type.field("renderer", &SetMaterialFloat::renderer)
        .field("materialIndex", &SetMaterialFloat::materialIndex)
        .field("propertyName", &SetMaterialFloat::propertyName)
        .field("value", &SetMaterialFloat::value)
        .field("assignOnEnable", &SetMaterialFloat::assignOnEnable)
        .operation("setValue", &SetMaterialFloat::setValue);
}

void SetMaterialFloat::setValue(float v) {
    // Stored before the write, so a later enable with `assignOnEnable` repeats the last value
    // passed in, not the authored one. It is kept even when the slot is missing and the next line
    // raises.
    value = v;
    ownMaterial(*renderer, materialIndex).setFloat(propertyName, v);
}

void SetMaskRenderQueue::describe(TypeBuilder<SetMaskRenderQueue>& type) {
    type.field("renderer", &SetMaskRenderQueue::renderer);
}

void SetMaskRenderQueue::onCreate() {
    // Goes through every slot, unlike the mask components below, which change slot 0 alone.
    for (size_t i = 0; i < renderer->materialCount(); ++i) ownMaterial(*renderer, int(i)).renderQueue = queue;
}

void MaskObject::onFirstFrame() {
    ownMaterial(ownComponent<MeshRenderer>(*this, "mesh renderer")).renderQueue = kMaskQueue;
}

void MaskParticleObject::onFirstFrame() {
    ownMaterial(ownComponent<SkinnedMeshRenderer>(*this, "skinned mesh renderer")).renderQueue = MaskObject::kMaskQueue;
}

void SetLineRendererColor::describe(TypeBuilder<SetLineRendererColor>& type) {
    type.field("lineRenderer", &SetLineRendererColor::lineRenderer)
        .field("colorGradient", &SetLineRendererColor::colorGradient);
}

void SetLightIntensity::describe(TypeBuilder<SetLightIntensity>& type) {
    type.field("intensity", &SetLightIntensity::intensity)
        .field("duration", &SetLightIntensity::duration)
        .field("light", &SetLightIntensity::light);
}

void SetLightIntensity::onEnable() {
    // A local copy for the callbacks to capture, so the tween keeps to this light even if the
    // field is pointed at another one.
    Ref<Light> l = light;
    Tweens::to(
        &*l, [l] { return l->intensity; }, [l](float v) { l->intensity = v; }, intensity, duration);
}

void SetParticleSystemEmitting::describe(TypeBuilder<SetParticleSystemEmitting>& type) {
    type.field("particleSystem", &SetParticleSystemEmitting::particleSystem)
        .field("isEmitting", &SetParticleSystemEmitting::isEmitting);
}

void TransitionParticleEffectIntensity::describe(TypeBuilder<TransitionParticleEffectIntensity>& type) {
    using T = TransitionParticleEffectIntensity;
    type.field("minStartLifetime", &T::minStartLifetime)
        .field("maxStartLifetime", &T::maxStartLifetime)
        .field("minGravityModifier", &T::minGravityModifier)
        .field("maxGravityModifier", &T::maxGravityModifier)
        .field("minParticleCount", &T::minParticleCount)
        .field("maxParticleCount", &T::maxParticleCount)
        .field("particleSystem", &T::particleSystem)
        .operation("setRatio", &T::setRatio);
}

void TransitionParticleEffectIntensity::setRatio(float r) {
    // Clamped first, so the results stay between the two authored ends. A minimum above its
    // maximum also works: the value then falls as the ratio rises.
    r = std::clamp(r, 0.0f, 1.0f);
    auto lerp = [r](float a, float b) { return a + (b - a) * r; };
    ParticleSystem& p = *particleSystem;
    p.startLifetime = lerp(minStartLifetime, maxStartLifetime);
    // The count is cut to a whole number, not rounded: 10 to 50 at ratio 0.33 gives 23.2, so 23
    // particles.
    p.maxParticles = int(lerp(float(minParticleCount), float(maxParticleCount)));
    p.gravityModifier = lerp(minGravityModifier, maxGravityModifier);
}

void SetTimeScale::describe(TypeBuilder<SetTimeScale>& type) { type.field("timeScale", &SetTimeScale::timeScale); }

void SetTimeScale::onEnable() { Clock::setTimeScale(timeScale); }

void SetBendModifierOffset::describe(TypeBuilder<SetBendModifierOffset>& type) {
    // Only `setOffset` moves the bend; enabling this component writes nothing.
    type.field("bendDeformer", &SetBendModifierOffset::bendDeformer)
        .operation("setOffset", &SetBendModifierOffset::setOffset);
}

void AssignLayer::describe(TypeBuilder<AssignLayer>& type) {
    type.field("target", &AssignLayer::target).field("layer", &AssignLayer::layer);
}

// Bits 5 and 6 set, a mask of 96, give layer 5. The empty mask is handled apart because
// `countr_zero` of 0 returns the bit width of the type, which is no position of a set bit.
int AssignLayer::layerOf(LayerMask mask) { return mask.bits == 0 ? 0 : std::countr_zero(mask.bits); }

void AssignLayer::onEnable() { TransformUtils::setLayerRecursively(transform(), layerOf(layer)); }

void AssignMeshAtAwake::describe(TypeBuilder<AssignMeshAtAwake>& type) { type.field("mesh", &AssignMeshAtAwake::mesh); }

// Raises when the object has no mesh renderer, so that one must already be there when this
// component is created.
void AssignMeshAtAwake::onCreate() { ownComponent<MeshRenderer>(*this, "mesh renderer").useCopyOf(*mesh); }

}  // namespace zel::game
