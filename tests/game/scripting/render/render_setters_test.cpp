/*
 * Checks components that write rendering state: the global RenderSettings, the main camera,
 * materials, lights, particles, layers and meshes. The tests pin down when each setter acts, on
 * being enabled or only in the first frame, and what it puts back when disabled or destroyed. For
 * materials they also check that writes land on the renderer's own instance and leave the shared
 * material as it was. Many setters therefore start inactive or disabled, so that pointers and
 * materials can be assigned before they run. RenderSettings::current() is global state, so a test
 * sets the values it relies on or copies them first.
 */
#include "game/scripting/render/render_setters.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

namespace zel::game {
namespace {

class RenderSetters : public kit_testing::KitTest {
protected:
    /// Spawns `yaml` inactive, gives every renderer below it `slots` copies of the test material, then activates it.
    Object& spawnWithMaterials(std::string_view yaml, int slots = 1) {
        // The scene text itself has to say `active: false`, as nothing here switches the object
        // off; in an active scene, setters that act on enabling would run before the slots are
        // filled.
        Object& o = spawn(yaml);
        for (Renderer* r : TransformExtensions::findAll<Renderer>(o.transform(), 10, true))
            for (int i = 0; i < slots; ++i) r->setSharedMaterial(size_t(i), &shared);
        o.setActive(true);
        return o;
    }
    // The slots filled by the helper all point at this one material, so an unchanged `shared`
    // proves that a setter wrote to an instance.
    Material shared;
};

// EnableFog acts the moment it is enabled, so no step is needed. On disabling, colour and density
// return to their earlier values, but fog itself goes off although it was on before.
TEST_F(RenderSetters, FogIsOnWhileEnabledAndOffAfterwardsEvenWhenItWasOnBefore) {
    RenderSettings& s = RenderSettings::current();
    s.fog = true;
    s.fogColor = Color::red();
    s.fogDensity = 0.2f;
    Object& o = spawn("name: Fog\ncomponents: [{EnableFog: {color: [0, 0, 1, 1], density: 0.05}}]");
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogColor, Color::blue());
    EXPECT_FLOAT_EQ(s.fogDensity, 0.05f);
    o.getComponent<EnableFog>()->setEnabled(false);
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.fogColor, Color::red());
    EXPECT_FLOAT_EQ(s.fogDensity, 0.2f);
}

TEST_F(RenderSetters, ASetterPutsBackOnlyWhatStillStandsOnceTheLevelsSettingsHaveGone) {
    RenderSettings& s = RenderSettings::current();
    // A copy, not a reference, because the level's source and setters are about to overwrite the
    // live settings.
    const RenderSettings scene = s;
    Object& level = spawn(R"(name: Level
components: [{RenderSettingsSource: {settings: {fog: true, fogColor: [1, 0, 0, 1], ambientIntensity: 0.9}}}]
children:
  - name: Step
    components: [{EnableFog: {color: [0, 0, 1, 1], density: 0.07}}, {SetLightingIntensity: {intensity: 0.45}}]
)");
    step();
    EXPECT_EQ(s.fogColor, Color::blue());
    EXPECT_FLOAT_EQ(s.ambientIntensity, 0.45f);
    // A level left in the middle of a step may lose its settings source before the step's setters.
    level.getComponent<RenderSettingsSource>()->setEnabled(false);
    // Deactivating the child disables both setters after their level's source has gone. What they
    // replaced was the level's red fog and 0.9 ambient, so writing that back now would leak the
    // level's look into the scene.
    level.find("Step")->setActive(false);
    EXPECT_EQ(s.fog, scene.fog);
    EXPECT_EQ(s.fogColor, scene.fogColor);
    EXPECT_FLOAT_EQ(s.fogDensity, scene.fogDensity);
    EXPECT_FLOAT_EQ(s.ambientIntensity, scene.ambientIntensity);
}

TEST_F(RenderSetters, FirstFrameSettersApplyOnceAndRestoreOnce) {
    // Camera::main() needs a camera tagged MainCamera. It starts with clear flags of Color so that
    // the switch to Skybox can be seen.
    spawn("name: Cam\ntag: MainCamera\ncomponents: [{Camera: {clearFlags: Color}}]");
    Material sky;
    RenderSettings& s = RenderSettings::current();
    s.ambientIntensity = 1;
    Object& o = spawn(R"(
name: Level
components: [EnableSkybox, SetSkyboxMaterial, {SetLightingIntensity: {intensity: 3}}]
)");
    // The material can still be assigned after spawning, because these setters wait for their
    // first frame.
    o.getComponent<SetSkyboxMaterial>()->material = &sky;
    EXPECT_EQ(Camera::main()->clearFlags, CameraClear::Color);  // nothing before the first frame
    step();
    EXPECT_EQ(Camera::main()->clearFlags, CameraClear::Skybox);
    EXPECT_EQ(s.skybox.get(), &sky);
    EXPECT_FLOAT_EQ(s.ambientIntensity, 3);
    auto* light = o.getComponent<SetLightingIntensity>();
    EXPECT_TRUE(light->wasSet());
    light->setEnabled(false);
    EXPECT_FLOAT_EQ(s.ambientIntensity, 1);
    EXPECT_FALSE(light->wasSet());
    // Five differs from both earlier values: a second application would leave 3 and a second
    // restore would leave 1.
    s.ambientIntensity = 5;
    light->setEnabled(true);
    step();
    light->setEnabled(false);
    EXPECT_FLOAT_EQ(s.ambientIntensity, 5) << "neither applied nor restored a second time";

    // EnableSkybox and SetSkyboxMaterial were not disabled above, so destroying the level is what
    // makes them restore.
    destroy(o);
    step();
    EXPECT_EQ(Camera::main()->clearFlags, CameraClear::Color) << "the level's end puts the camera back";
    EXPECT_EQ(s.skybox.get(), nullptr);
}

TEST_F(RenderSetters, ASetterDisabledBeforeItsFirstFrameChangesNothing) {
    RenderSettings::current().ambientIntensity = 2;
    Object& o = spawn("name: L\ncomponents: [{SetLightingIntensity: {intensity: 7}}]");
    o.getComponent<SetLightingIntensity>()->setEnabled(false);
    step();
    // A value written after the setter was disabled must survive: 7 here would mean it had applied
    // late, 2 that it had restored something it never replaced.
    RenderSettings::current().ambientIntensity = 4;
    o.getComponent<SetLightingIntensity>()->setEnabled(false);
    EXPECT_FLOAT_EQ(RenderSettings::current().ambientIntensity, 4);
}

// The three setters start disabled and are switched on one at a time, so each check sees the
// effect of a single setter.
TEST_F(RenderSetters, MaterialSettersWorkOnTheRenderersOwnInstance) {
    shared.color = {0.2f, 0.4f, 0.6f, 0.5f};
    Material replacement;
    replacement.color = Color::green();
    replacement.shader = "Toon";
    Object& o = spawnWithMaterials(R"(
name: Toy
active: false
components:
  - MeshRenderer
  - {SetRendererMaterialColor: {enabled: false, color: [1, 0, 0, 1], ignoreA: true}}
  - {SetMaterialFloat: {enabled: false, renderer: /:MeshRenderer, materialIndex: 1, propertyName: _Glow, value: 0.7, assignOnEnable: true}}
  - {SetRendererMaterial: {enabled: false, renderer: /:MeshRenderer, materialIndex: 1}}
)",
                                   2);
    auto& r = *o.getComponent<MeshRenderer>();
    // The scene names no renderer for this setter; it takes the one on its own object. With
    // ignoreA the red is written but the alpha of 0.5 from the shared material stays.
    o.getComponent<SetRendererMaterialColor>()->setEnabled(true);
    EXPECT_EQ(r.material(0)->color, Color(1, 0, 0, 0.5f)) << "the material's alpha is kept";
    EXPECT_EQ(o.getComponent<SetRendererMaterialColor>()->renderer.get(), &r);

    o.getComponent<SetMaterialFloat>()->setEnabled(true);
    EXPECT_FLOAT_EQ(r.material(1)->getFloat("_Glow"), 0.7f);
    // setValue() writes to the material at once, with no need to enable the component again.
    o.getComponent<SetMaterialFloat>()->setValue(0.1f);
    EXPECT_FLOAT_EQ(r.material(1)->getFloat("_Glow"), 0.1f);

    auto* set = o.getComponent<SetRendererMaterial>();
    set->material = &replacement;
    set->setEnabled(true);
    // Slot 1 ends with a material that has the replacement's shader but is a separate object,
    // whereas slot 0 further down holds the replacement itself.
    EXPECT_EQ(r.material(1)->shader, "Toon");
    EXPECT_NE(r.sharedMaterial(1), &replacement);
    // The setter acts on being enabled, so a changed materialIndex only takes effect after
    // switching it off and on.
    set->setEnabled(false);
    set->materialIndex = 0;
    set->setEnabled(true);
    EXPECT_EQ(r.sharedMaterial(0), &replacement);
    EXPECT_EQ(shared.color, Color(0.2f, 0.4f, 0.6f, 0.5f)) << "the shared asset is never written";
    EXPECT_FALSE(shared.hasFloat("_Glow"));
    EXPECT_EQ(errors(), 0);

    set->setEnabled(false);
    // The renderer has slots 0 and 1, so index 2 is the first one out of range.
    set->materialIndex = 2;
    set->setEnabled(true);
    EXPECT_EQ(errors(), 1) << "a slot the renderer lacks is a raised fault, logged by the frame loop";
    o.getComponent<SetMaterialFloat>()->materialIndex = -1;
    // Called directly from the test, the fault reaches the caller as an exception, unlike the one
    // raised while enabling, which is only logged.
    EXPECT_THROW(o.getComponent<SetMaterialFloat>()->setValue(1), std::runtime_error);
}

TEST_F(RenderSetters, ColourTweensAndIgnoresChannelsAndSpriteSwapsTheTexture) {
    shared.color = Color::black();
    Object& o = spawnWithMaterials(R"(
name: Toy
active: false
components:
  - MeshRenderer
  - {SetRendererMaterialColor: {color: [1, 1, 1, 1], ignoreG: true, duration: 0.5}}
)");
    auto& r = *o.getComponent<MeshRenderer>();
    // Fifteen frames are half of the 0.5 s tween. The bounds are wide so that the check does not
    // depend on the easing curve.
    step(15);
    EXPECT_GT(r.material(0)->color.r, 0.1f);
    EXPECT_LT(r.material(0)->color.r, 0.99f);
    step(30);
    // Red and blue reach 1, while green keeps the 0 of the black start colour because of ignoreG.
    EXPECT_EQ(r.material(0)->color, Color(1, 0, 1, 1));

    Texture picture;
    Sprite sprite;
    sprite.setTexture(&picture);
    // Built in code because its renderer and sprite are pointers to objects of this test. It stays
    // inactive until both are set, as the swap happens on activation.
    Object& holder = world.createObject("Holder");
    holder.setActive(false);
    auto& swap = holder.addComponent<SetRendererMaterialSprite>();
    swap.renderer = &r;
    swap.sprite = &sprite;
    holder.setActive(true);
    EXPECT_EQ(r.material(0)->mainTexture.get(), &picture);
    EXPECT_EQ(shared.mainTexture.get(), nullptr);
}

TEST_F(RenderSetters, MaskQueuesGoOnEveryOwnInstance) {
    Object& o = spawnWithMaterials(R"(
name: Masks
active: false
children:
  - {name: Cover, components: [MeshRenderer, {SetMaskRenderQueue: {renderer: /Cover:MeshRenderer}}]}
  - {name: Hole, components: [MeshRenderer, MaskObject]}
  - {name: Cloth, components: [SkinnedMeshRenderer, MaskParticleObject]}
)",
                                   2);
    auto queue = [&](const char* path, size_t slot) {
        auto* r = o.find(path)->getComponent<Renderer>();
        // Minus 100 marks a slot with no instance of its own. Testing hasInstance() first keeps
        // the probe from mistaking the shared material's queue for a written one.
        return r->hasInstance(slot) ? r->sharedMaterial(slot)->renderQueue : -100;
    };
    // Cover is written on activation, in both slots, while the two mask components wait for the
    // first frame.
    EXPECT_EQ(queue("Cover", 0), 3000);
    EXPECT_EQ(queue("Cover", 1), 3000);
    EXPECT_EQ(queue("Hole", 0), -100) << "not before its first frame";
    step();
    EXPECT_EQ(queue("Hole", 0), 3002);
    EXPECT_EQ(queue("Cloth", 0), 3002);
    EXPECT_EQ(shared.renderQueue, -1);
}

TEST_F(RenderSetters, ParticleIntensityLerpsClampedRatios) {
    Object& o = spawn(R"(
name: Smoke
components:
  - ParticleSystem
  - TransitionParticleEffectIntensity: {particleSystem: /:ParticleSystem, minStartLifetime: 1, maxStartLifetime: 3,
      minGravityModifier: -1, maxGravityModifier: 1, minParticleCount: 10, maxParticleCount: 15}
  - {SetParticleSystemEmitting: {enabled: false, particleSystem: /:ParticleSystem}}
)");
    auto& ps = *o.getComponent<ParticleSystem>();
    struct Case {
        float ratio, lifetime, gravity;
        int count;
    };
    // Ratios are clamped to 0..1 before the lerp, so 1.5 gives the maxima and -1 the minima. At
    // 0.5 the lifetime is 1 + 0.5 * 2 = 2 and the count 12.5, cut to 12; at 0.99 the count is
    // 14.95, cut to 14 and not rounded to 15.
    for (Case c : {Case{1.5f, 3, 1, 15}, Case{-1, 1, -1, 10}, Case{0.5f, 2, 0, 12}, Case{0.99f, 2.98f, 0.98f, 14}}) {
        o.getComponent<TransitionParticleEffectIntensity>()->setRatio(c.ratio);
        EXPECT_FLOAT_EQ(ps.startLifetime, c.lifetime) << c.ratio;
        EXPECT_NEAR(ps.gravityModifier, c.gravity, 1e-5f) << c.ratio;
        EXPECT_EQ(ps.maxParticles, c.count) << "cut to an integer: " << c.ratio;
    }
    EXPECT_TRUE(ps.emissionEnabled);
    // The scene gives no value for emitting, and with that default the component switches emission
    // off.
    o.getComponent<SetParticleSystemEmitting>()->setEnabled(true);
    EXPECT_FALSE(ps.emissionEnabled);
}

TEST_F(RenderSetters, LightTimeLineAndBendSetters) {
    Object& o = spawn(R"(
name: Stage
components:
  - {Light: {intensity: 1}}
  - {SetLightIntensity: {light: /:Light, intensity: 3, duration: 0.5}}
  - {SetTimeScale: {enabled: false, timeScale: 0.5}}
  - LineRenderer
  - SetLineRendererColor: {lineRenderer: /:LineRenderer, colorGradient: {colorKeys: [{color: "#FF0000", time: 0}, {color: "#FF0000", time: 1}]}}
  - MeshRenderer
  - BendModifier
  - {SetBendModifierOffset: {bendDeformer: /:BendModifier}}
)");
    // Fifteen of the thirty frames that the light tween lasts; the further twenty carry it past
    // its end.
    step(15);
    float midway = o.getComponent<Light>()->intensity;
    EXPECT_GT(midway, 1.1f);
    EXPECT_LT(midway, 2.9f);
    step(20);
    EXPECT_FLOAT_EQ(o.getComponent<Light>()->intensity, 3);
    // Both colour keys are red, so a sample at any time along the line is red too.
    EXPECT_EQ(o.getComponent<LineRenderer>()->colorGradient.evaluate(0.5f), Color::red());
    o.getComponent<SetBendModifierOffset>()->setOffset(0.25f);
    EXPECT_EQ(o.getComponent<BendModifier>()->offset, Vec3(0.25f, 0, 0));
    // Left until after the last step, so that halved time cannot stretch the timings above.
    o.getComponent<SetTimeScale>()->setEnabled(true);
    EXPECT_FLOAT_EQ(Clock::timeScale(), 0.5f);
}

// An empty mask gives layer 0; bits 3 and 9 together give 3; bit 31 checks the top of the 32-bit
// range.
TEST_F(RenderSetters, AssignLayerUsesTheLowestLayerOfTheMask) {
    // {mask bits, layer}
    for (auto [bits, layer] : {std::pair{0u, 0}, {1u << 5, 5}, {(1u << 3) | (1u << 9), 3}, {1u << 31, 31}})
        EXPECT_EQ(AssignLayer::layerOf({bits}), layer) << bits;
    Object& o = spawn(R"(
name: Prop
children: [{name: Part, children: [{name: Bit}]}]
components: [{AssignLayer: {enabled: false, layer: [8, 12]}}]
)");
    o.getComponent<AssignLayer>()->setEnabled(true);
    EXPECT_EQ(o.layer(), 8);
    // The layer reaches the grandchild too, not just the object carrying the component.
    EXPECT_EQ(o.find("Part/Bit")->layer(), 8);
}

TEST_F(RenderSetters, AssignMeshAtAwakeDrawsItsOwnCopy) {
    Object& o = spawn("name: Box\nactive: false\ncomponents: [MeshRenderer, AssignMeshAtAwake]");
    Mesh* cube = Primitives::shared(PrimitiveType::Cube);
    // Assigned while the object is inactive, since the component reads its mesh when it awakes.
    o.getComponent<AssignMeshAtAwake>()->mesh = cube;
    o.setActive(true);
    Mesh* drawn = o.getComponent<MeshRenderer>()->drawnMesh();
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, cube);
    EXPECT_EQ(drawn->positions, cube->positions);
    // writableMesh() hands back the mesh already drawn, so the component's copy is the renderer's
    // own and no second copy is made.
    EXPECT_EQ(o.getComponent<MeshRenderer>()->writableMesh(), drawn);
}

}  // namespace
}  // namespace zel::game
