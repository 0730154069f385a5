/*
 * Picks the light to draw with and keeps the render settings in effect. One static record holds
 * the current settings, a stack of enabled sources and a snapshot taken before the first. Enabling
 * a source pushes it and copies its settings in; disabling the top one restores the next below, or
 * the snapshot.
 */
#include "engine/render/light.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <vector>

namespace zel {

void Light::describe(TypeBuilder<Light>& type) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength)
        .field("shadowBias", &Light::shadowBias)
        .field("cullingMask", &Light::cullingMask);
}

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::sun() {
    World* world = World::currentOrNull();
    if (!world) return nullptr;
    Light* best = nullptr;
    // Only a strictly greater intensity replaces the choice, so with 1, 3 and 3 the first 3 found
    // wins.
    for (Light* l : world->findAll<Light>())
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

void RenderSettings::describe(TypeBuilder<RenderSettings>& type) {
    type.field("ambientLight", &RenderSettings::ambientLight)
        .field("ambientIntensity", &RenderSettings::ambientIntensity)
        .field("fog", &RenderSettings::fog)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("skyMode", &RenderSettings::skyMode)
        .field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyBottom", &RenderSettings::skyBottom)
        .field("skyTexture", &RenderSettings::skyTexture)
        .field("skybox", &RenderSettings::skybox)
        .field("msaaSamples", &RenderSettings::msaaSamples)
        .field("shadowResolution", &RenderSettings::shadowResolution)
        .field("shadowDistance", &RenderSettings::shadowDistance);
}

namespace {
/// The settings the world draws with, the enabled sources (the one in effect last) and what stood before the
/// first of them; a new world starts them afresh.
struct SceneSettings {
    RenderSettings current;
    std::vector<const RenderSettingsSource*> enabled;
    RenderSettings before;
};

// The reset hook is registered on first use and only once. It assigns over the same static object,
// so references from `RenderSettings::current()` stay valid but see default values after a reset.
SceneSettings& sceneSettings() {
    static SceneSettings scene;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::onReset([] { scene = SceneSettings{}; });
    }
    return scene;
}
}  // namespace

RenderSettings& RenderSettings::current() { return sceneSettings().current; }

void RenderSettingsSource::describe(TypeBuilder<RenderSettingsSource>& type) {
    type.field("settings", &RenderSettingsSource::settings);
}

void RenderSettingsSource::onEnable() {
    SceneSettings& scene = sceneSettings();
    // Taken only while no source is listed; later it would capture another source's look instead
    // of the original one.
    if (scene.enabled.empty()) scene.before = scene.current;
    // A source already listed moves to the end rather than appearing twice.
    std::erase(scene.enabled, this);
    scene.enabled.push_back(this);
    // This is a copy: later edits to the source's settings don't show until it is applied again.
    scene.current = settings;
}

void RenderSettingsSource::onDisable() {
    SceneSettings& scene = sceneSettings();
    // Must be worked out before the erase, which changes who is last. With A then B enabled,
    // disabling A leaves B's look alone, while disabling B brings A's back. After a world reset
    // the list is empty, so a source disabled then leaves the fresh settings untouched.
    bool inEffect = !scene.enabled.empty() && scene.enabled.back() == this;
    std::erase(scene.enabled, this);
    if (!inEffect) return;
    scene.current = scene.enabled.empty() ? scene.before : scene.enabled.back()->settings;
}

}  // namespace zel
