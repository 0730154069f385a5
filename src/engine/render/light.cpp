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

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::onReset([] { settings = RenderSettings{}; });
    }
    return settings;
}

void RenderSettingsSource::describe(TypeBuilder<RenderSettingsSource>& type) {
    type.field("settings", &RenderSettingsSource::settings);
}

namespace {
/// The enabled sources, the one in effect last, and what stood before the first of them.
struct ActiveSources {
    std::vector<const RenderSettingsSource*> enabled;
    RenderSettings before;
};

ActiveSources& activeSources() {
    static ActiveSources sources;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::onReset([] { sources = ActiveSources{}; });
    }
    return sources;
}
}  // namespace

void RenderSettingsSource::onEnable() {
    ActiveSources& sources = activeSources();
    if (sources.enabled.empty()) sources.before = RenderSettings::current();
    std::erase(sources.enabled, this);
    sources.enabled.push_back(this);
    RenderSettings::current() = settings;
}

void RenderSettingsSource::onDisable() {
    ActiveSources& sources = activeSources();
    bool inEffect = !sources.enabled.empty() && sources.enabled.back() == this;
    std::erase(sources.enabled, this);
    if (!inEffect) return;
    RenderSettings::current() = sources.enabled.empty() ? sources.before : sources.enabled.back()->settings;
}

}  // namespace zel
