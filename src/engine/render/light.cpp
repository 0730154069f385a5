#include "engine/render/light.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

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

}  // namespace zel
