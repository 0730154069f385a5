#pragma once
// Setting one rendering, lighting or time value when fired: fog, the sky,
// ambient light, a renderer's material or one of its values, a light, a
// particle system, mask render queues, the time scale, a subtree's layer, a
// bend's offset. Scene-wide values are remembered and put back when disabled,
// unless something else has set them since;
// the rest stay as set. Materials are changed on the renderer's own instance.

#include "engine/canvas/sprite.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/light.hpp"
#include "game/scripting/kit/first_frame_override.hpp"

namespace zel::game {

/// Turns fog on with its own colour and density while enabled.
class EnableFog : public Script {
public:
    static void describe(TypeBuilder<EnableFog>& type);
    Color color{0, 0, 0, 0};
    float density = 0;  ///< Per world unit.
    bool restoreOnDisable = true;

private:
    void onEnable() override;
    void onDisable() override;

    Color originalColor;
    float originalDensity = 0;
};

/// Has the main camera clear with the sky, from its first frame.
class EnableSkybox : public FirstFrameOverride {
public:
    static void describe(TypeBuilder<EnableSkybox>& type);
    bool restoreOnDisable = true;

private:
    void apply() override;
    void restore() override;
    bool restoresOnDisable() const override { return restoreOnDisable; }

    CameraClear originalCameraClearFlags = CameraClear::Skybox;
};

class SetSkyboxMaterial : public FirstFrameOverride {
public:
    static void describe(TypeBuilder<SetSkyboxMaterial>& type);
    Ref<Material> material;
    bool restoreOnDisable = true;

private:
    void apply() override;
    void restore() override;
    bool restoresOnDisable() const override { return restoreOnDisable; }

    Ref<Material> originalMaterial;
};

/// Sets the scene's ambient intensity from its first frame.
class SetLightingIntensity : public FirstFrameOverride {
public:
    static void describe(TypeBuilder<SetLightingIntensity>& type);
    float intensity = 0;  ///< 0..8.
    bool restoreOnDisable = true;

private:
    void apply() override;
    void restore() override;
    bool restoresOnDisable() const override { return restoreOnDisable; }

    float originalIntensity = 1;
};

/// Slot 0 takes `material` itself; another slot copies its values into the renderer's own instance there.
class SetRendererMaterial : public Script {
public:
    static void describe(TypeBuilder<SetRendererMaterial>& type);
    Ref<Material> material;
    Ref<Renderer> renderer;
    int materialIndex = 0;

private:
    void onEnable() override;
};

/// Sets or tweens the main colour, keeping the material's own value in each ignored channel.
class SetRendererMaterialColor : public Script {
public:
    static void describe(TypeBuilder<SetRendererMaterialColor>& type);
    Color color;
    Ref<MeshRenderer> renderer;  ///< None takes the one on this object, and keeps it.
    bool ignoreA = false, ignoreR = false, ignoreG = false, ignoreB = false;
    float duration = 0;  ///< Seconds; 0 sets at once.

private:
    void onEnable() override;
};

/// The material's main texture becomes the sprite's.
class SetRendererMaterialSprite : public Script {
public:
    static void describe(TypeBuilder<SetRendererMaterialSprite>& type);
    Ref<Sprite> sprite;
    Ref<Renderer> renderer;

private:
    void onEnable() override;
};

class SetMaterialFloat : public Script {
public:
    static void describe(TypeBuilder<SetMaterialFloat>& type);
    Ref<Renderer> renderer;
    int materialIndex = 0;
    std::string propertyName;
    float value = 0;
    bool assignOnEnable = false;
    /// Remembers `v` and writes it to the property; designers bind it to value triggers.
    void setValue(float v);

private:
    void onEnable() override {
        if (assignOnEnable) setValue(value);
    }
};

/// Puts every material of a renderer in the queue of the masked effects, as it is created.
class SetMaskRenderQueue : public Script {
public:
    static void describe(TypeBuilder<SetMaskRenderQueue>& type);
    Ref<Renderer> renderer;

private:
    void onCreate() override;

    int queue = RenderQueue::Transparent;
};

/// Draws its object's mesh in the mask queue, from its first frame.
class MaskObject : public Script {
public:
    static void describe(TypeBuilder<MaskObject>&) {}
    static constexpr int kMaskQueue = 3002;

private:
    void onFirstFrame() override;
};

/// The same for a skinned mesh, the mask of particle and cloth effects.
class MaskParticleObject : public Script {
public:
    static void describe(TypeBuilder<MaskParticleObject>&) {}

private:
    void onFirstFrame() override;
};

class SetLineRendererColor : public Script {
public:
    static void describe(TypeBuilder<SetLineRendererColor>& type);
    Ref<LineRenderer> lineRenderer;
    Gradient colorGradient;

private:
    void onEnable() override { lineRenderer->colorGradient = colorGradient; }
};

class SetLightIntensity : public Script {
public:
    static void describe(TypeBuilder<SetLightIntensity>& type);
    float intensity = 0;  ///< 0..8.
    float duration = 0;   ///< Seconds.
    Ref<Light> light;

private:
    void onEnable() override;
};

class SetParticleSystemEmitting : public Script {
public:
    static void describe(TypeBuilder<SetParticleSystemEmitting>& type);
    Ref<ParticleSystem> particleSystem;
    bool isEmitting = false;

private:
    void onEnable() override { particleSystem->emissionEnabled = isEmitting; }
};

/// Spreads a particle system between a weak and a strong look by one ratio.
class TransitionParticleEffectIntensity : public Script {
public:
    static void describe(TypeBuilder<TransitionParticleEffectIntensity>& type);
    float minStartLifetime = 0, maxStartLifetime = 0;  ///< Seconds.
    float minGravityModifier = 0, maxGravityModifier = 0;
    int minParticleCount = 0, maxParticleCount = 0;
    Ref<ParticleSystem> particleSystem;
    /// 0 gives the minimum values, 1 the maximum; outside that it is clamped.
    void setRatio(float r);
};

/// Sets the game time scale; it outlasts the level, so a template that slows time also puts it back.
class SetTimeScale : public Script {
public:
    static void describe(TypeBuilder<SetTimeScale>& type);
    float timeScale = 1;

private:
    void onEnable() override;
};

class SetBendModifierOffset : public Script {
public:
    static void describe(TypeBuilder<SetBendModifierOffset>& type);
    Ref<BendModifier> bendDeformer;
    void setOffset(float value) { bendDeformer->setOffsetX(value); }
};

/// Moves its object and everything below it to the lowest layer in `layer`.
class AssignLayer : public Script {
public:
    static void describe(TypeBuilder<AssignLayer>& type);
    Ref<Transform> target;  ///< Authored but not read: the component's own object is the one moved.
    LayerMask layer = LayerMask::none();
    /// The layer a mask names: its lowest set bit; an empty mask names layer 0.
    static int layerOf(LayerMask mask);

private:
    void onEnable() override;
};

/// Gives the mesh renderer on its object its own copy of `mesh` as it is created.
class AssignMeshAtAwake : public Script {
public:
    static void describe(TypeBuilder<AssignMeshAtAwake>& type);
    Ref<Mesh> mesh;

private:
    void onCreate() override;
};

}  // namespace zel::game
