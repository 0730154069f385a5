#pragma once
// The scene's light: one directional light (the sun) casting a soft shadow,
// and the scene-wide render settings: ambient light, fog, the sky and
// multisampling. The settings are static and reset with each world; a
// `RenderSettingsSource` component in a scene writes its authored values into
// them when enabled.

#include "engine/math/color.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace zel {

enum class LightType { Directional = 0 };
enum class ShadowMode { None = 0, Hard = 1, Soft = 2 };

/// Shines along its object's forward axis. The brightest enabled directional light is the one drawn.
class Light : public Component {
public:
    static void describe(TypeBuilder<Light>& type);

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;  ///< 0..8; multiplies the colour.
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.6f;  ///< 0..1: how dark a full shadow is.
    float shadowBias = 0.02f;     ///< World units the shadow test is pushed back, against acne.
    /// Lit layers; renderers on others get ambient light only.
    LayerMask cullingMask;

    Vec3 direction() const;
    /// The light that lights the current world, or nullptr.
    static Light* sun();
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class SkyMode { Gradient = 0, Texture = 1 };

/// Scene-wide lighting and sky, read by every camera's draw.
struct RenderSettings {
    static void describe(TypeBuilder<RenderSettings>& type);

    Color ambientLight{0.45f, 0.45f, 0.5f, 1};
    float ambientIntensity = 1;  ///< 0..8; multiplies the ambient colour.
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;    ///< Per world unit, for the exponential modes.
    float fogStartDistance = 0;  ///< World units from the camera, for linear fog.
    float fogEndDistance = 300;
    SkyMode skyMode = SkyMode::Gradient;
    Color skyTop{0.62f, 0.78f, 0.98f, 1};     ///< The gradient sky: straight up,
    Color skyHorizon{0.98f, 0.86f, 0.9f, 1};  ///< at eye level,
    Color skyBottom{0.95f, 0.93f, 0.85f, 1};  ///< and straight down.
    /// The sky picture when `skyMode` is Texture: spread over the view, top row at the top.
    Ref<Texture> skyTexture;
    /// A sky material (its main colour tints the gradient, its main texture is used as the sky picture).
    Ref<Material> skybox;
    int msaaSamples = 4;          ///< 0, 2, 4 or 8; off-screen drawing and captures use it.
    int shadowResolution = 1024;  ///< Texels per side of the shadow map.
    float shadowDistance = 30;    ///< World units from the camera that shadows reach.

    /// The settings the current world draws with.
    static RenderSettings& current();
};

/// Writes its settings into the scene's render settings when enabled (the last one enabled wins). When the one
/// in effect is disabled, the one enabled before it takes over again, and after the last, the settings that stood
/// before the first: a level's look goes with the level.
class RenderSettingsSource : public Component {
public:
    static void describe(TypeBuilder<RenderSettingsSource>& type);
    RenderSettings settings;

private:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace zel
