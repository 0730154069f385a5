/*
 * Runs visual components that change over time, such as trails, fades, colour cycles and scrolling
 * textures, for counted frames and reads the outcome from the line, material or image they drive.
 * Expected values follow from elapsed time at sixty frames a second, so changing a step count
 * changes the numbers beside it. Materials are handed out after the scene is spawned: a component
 * that needs them on enabling starts disabled and is switched on by hand, while one that begins
 * with its first frame only needs them before the first step. The last test calls its components
 * directly and runs no frames.
 */
#include "game/scripting/render/visual_effects.hpp"
#include "engine/canvas/image.hpp"
#include "engine/scene/clock.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

namespace zel::game {
namespace {

class VisualEffects : public kit_testing::KitTest {
protected:
    /// Gives the renderer at `path` (the root when empty) `slots` copies of the test material.
    Renderer& withMaterials(Object& o, const char* path = "", int slots = 1) {
        // The path has to exist and the object has to carry a Renderer, as neither result is
        // checked.
        Object& at = *path ? *o.find(path) : o;
        auto* r = at.getComponent<Renderer>();
        for (int i = 0; i < slots; ++i) r->setSharedMaterial(size_t(i), &shared);
        return *r;
    }
    Material shared;
};

TEST_F(VisualEffects, AStillTrailHoldsOnePointAndLaysItAgainWhenItExpires) {
    Object& o = spawn(
        "name: Veil\nposition: [1, 2, 3]\ncomponents: [LineRenderer, {TrailRendererWithVelocity: {lifetime: 0.5}}]");
    auto& trail = *o.getComponent<TrailRendererWithVelocity>();
    auto& line = *o.getComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 1);
    step();
    // The line now has its head, which follows the object, and one laid point behind it.
    EXPECT_EQ(line.positionCount(), 2);
    step(20);
    EXPECT_EQ(line.positionCount(), 2) << "the head stays within the vertex distance";
    // A move of 0.05, under the vertex distance of 0.1, so no new point is laid.
    o.transform().setPosition({1, 2.05f, 3});
    step();
    EXPECT_EQ(line.positionCount(), 2) << "still within 0.1";
    step(15);  // past the lifetime: dropped and laid again in the same pass
    ASSERT_EQ(trail.trailPoints().size(), 2u);
    // By now 37 frames have passed, more than the 30 of the lifetime. The point standing at the
    // new height of 2.05 shows it was laid again; the first one was at 2.
    EXPECT_EQ(trail.trailPoints()[1], Vec3(1, 2.05f, 3));
    EXPECT_TRUE(line.useWorldSpace);
}

TEST_F(VisualEffects, TrailPointsDriftAgainstTheVelocityUntilTheyExpire) {
    Object& o = spawn(R"(
name: Smoke
components:
  - LineRenderer
  - {TrailRendererWithVelocity: {lifetime: 1, velocity: [0, 0, 1], minimumVertexDistance: 0.1}}
)");
    auto& trail = *o.getComponent<TrailRendererWithVelocity>();
    step(30);
    const auto& p = trail.trailPoints();
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[0], Vec3());
    // Starts at 2 because index 0 is the head, which stays with the object and does not drift; the
    // comparison is between laid points only.
    for (size_t i = 2; i < p.size(); ++i) EXPECT_LT(p[i].z, p[i - 1].z) << "older points are further toward -z";
    // The oldest point was laid in the first of the 30 frames and has drifted for the other 29.
    EXPECT_NEAR(p.back().z, -29.0f / 60, 1e-4f) << "one unit a second since it was laid";
    step(90);
    size_t steady = p.size();
    // In one second a point drifts one unit, which holds about ten points 0.1 apart; the bound
    // leaves room for the head and one more.
    EXPECT_LE(steady, 12u) << "a point every 0.1 units and one second of life";
    EXPECT_GT(p.back().z, -1.01f);
    trail.setVelocityMultiplier(0);
    // With no drift, points no longer move away from the head, so no new gaps open. Seventy frames
    // outlast the one-second lifetime, leaving the head and a single laid point.
    step(70);
    EXPECT_EQ(trail.trailPoints().size(), 2u);
}

TEST_F(VisualEffects, FadingInFromInvisibleEndsOpaqueAndCanRemoveTheFader) {
    Object& o = spawn(R"(
name: Ghost
components: [{FindAndFadeAllMaterials: {enabled: false, targetOpacity: 1, overrideInitialOpacity: 0, destroyOnCompletion: true, duration: 0.5}}]
children:
  - {name: Body, components: [MeshRenderer]}
  - {name: Hat, components: [MeshRenderer]}
  - {name: Hidden, active: false, components: [MeshRenderer]}
)");
    // Two slots, to show that the fade covers each material of a renderer and not just the first.
    Renderer& body = withMaterials(o, "Body", 2);
    Renderer& hat = withMaterials(o, "Hat");
    Renderer& hidden = withMaterials(o, "Hidden");
    o.getComponent<FindAndFadeAllMaterials>()->setEnabled(true);
    step();
    // One frame into a fade of thirty, the alpha has barely left the overridden start of 0.
    EXPECT_LT(body.material(1)->color.a, 0.1f);
    EXPECT_TRUE(body.material(1)->transparent()) << "fade blending while it fades";
    // Runs past the end of the fade, where the materials have to drop fade blending and the fader
    // removes itself.
    step(40);
    for (Material* m : {body.material(0), body.material(1), hat.material(0)}) {
        EXPECT_FLOAT_EQ(m->color.a, 1) << "every fade ran on after the fader was removed";
        EXPECT_FALSE(m->transparent());
    }
    EXPECT_EQ(o.getComponent<FindAndFadeAllMaterials>(), nullptr);
    EXPECT_FALSE(hidden.hasInstance(0)) << "inactive renderers are left out";
    EXPECT_EQ(shared.color.a, 1);
    EXPECT_EQ(errors(), 0);
}

// With autoAssignAppropriateBlendMode off, the alpha still reaches 0 but the material never turns
// transparent, and the fader stays although destroyOnCompletion is set.
TEST_F(VisualEffects, WithoutTheBlendFlagAFadeOutKeepsItsBlendAndTheFader) {
    Object& o = spawn(R"(
name: Ghost
components:
  - MeshRenderer
  - {FindAndFadeAllMaterials: {enabled: false, autoAssignAppropriateBlendMode: false, destroyOnCompletion: true}}
)");
    Renderer& r = withMaterials(o);
    o.getComponent<FindAndFadeAllMaterials>()->setEnabled(true);
    step(40);
    EXPECT_FLOAT_EQ(r.material(0)->color.a, 0);
    EXPECT_FALSE(r.material(0)->transparent());
    EXPECT_NE(o.getComponent<FindAndFadeAllMaterials>(), nullptr);
}

TEST_F(VisualEffects, TheLineStopsAtTheFirstObstacleAndCollapsesWhenDisabled) {
    Object& o = spawn(R"(
name: Shot
components:
  - LineRenderer
  - {DrawLineRendererBetween: {lineRenderer: /:LineRenderer, from: /Muzzle, to: /Aim, extendedLength: 2}}
children:
  - {name: Muzzle, position: [0, 0, 0]}
  - {name: Aim, position: [0, 0, 4]}
  - {name: Wall, position: [0, 0, 3], components: [{BoxCollider: {size: [4, 4, 0.2]}}]}
  - {name: Glass, layer: 2, position: [0, 0, 1], components: [{BoxCollider: {size: [4, 4, 0.2]}}]}
)");
    auto& line = *o.getComponent<LineRenderer>();
    step();
    ASSERT_EQ(line.positionCount(), 2);
    // The wall is 0.2 thick and centred at z = 3, so its near face is at 2.9. The glass at z = 1
    // is closer, but its layer is skipped.
    EXPECT_NEAR(line.getPosition(1).z, 2.9f, 1e-3f) << "through the ignored layer, up to the wall";
    o.find("Wall")->setActive(false);
    step();
    // With the wall gone the line runs to the aim at 4 plus the extended length of 2.
    EXPECT_NEAR(line.getPosition(1).z, 6, 1e-3f) << "past the aim by the extended length";
    o.getComponent<DrawLineRendererBetween>()->setEnabled(false);
    // Disabling moves the end point onto the start, leaving a line of no length.
    EXPECT_EQ(line.getPosition(1), line.getPosition(0));
}

TEST_F(VisualEffects, TheRainbowCyclesItsDefaultColoursAndEndsWithItsComponent) {
    Object& o = spawn("name: Star\ncomponents: [MeshRenderer, RainbowColorEffect]");
    Renderer& r = withMaterials(o);
    // Taken before the first step, when the effect has not yet started its tweens, so the count
    // can be compared at the end.
    int before = Tweens::count();
    // The effect shows each colour with its intensity lowered by 0.25, so the expected value goes
    // through the same conversion.
    auto expected = [](const char* hex) { return ColorUtils::set(hex).intensity(-0.25f).get(); };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // A new colour is reached every 30 frames. The first one is back at frame 180, 150 frames
    // after its first appearance, so the cycle has five colours.
    step(30);
    EXPECT_TRUE(near(r.material(0)->emission, expected("FF0400")));
    step(30);
    EXPECT_TRUE(near(r.material(0)->emission, expected("1EFF00")));
    step(90);
    EXPECT_TRUE(near(r.material(0)->emission, expected("FFFF00")));
    step(30);
    EXPECT_TRUE(near(r.material(0)->emission, expected("FF0400"))) << "and starts over";
    EXPECT_GT(Tweens::count(), before);
    destroy(*o.getComponent<RainbowColorEffect>());
    step(2);
    // The colour is noted once the component is gone; ten more frames would show a change if a
    // tween were still running.
    Color left = r.material(0)->emission;
    step(10);
    EXPECT_EQ(r.material(0)->emission, left);
    EXPECT_EQ(Tweens::count(), before) << "an endless cycle must not outlive the component, nor the level";
}

TEST_F(VisualEffects, TexturesScrollWithGameTimeOrAtAConstantSpeed) {
    Object& o = spawn(R"(
name: Belt
components:
  - MeshRenderer
  - {UvScroll: {scrollSpeed: 2}}
children:
  - {name: River, components: [MeshRenderer, {MoveTextureOffsetConstantly: {enabled: false, renderer: /River:MeshRenderer, speedPerSecond: [0, 0.5]}}]}
)");
    Renderer& belt = withMaterials(o);
    Renderer& river = withMaterials(o, "River");
    o.find("River")->getComponent<MoveTextureOffsetConstantly>()->setEnabled(true);
    step(60);
    // UvScroll derives its offset from the clock's total time, not from the time since it was
    // spawned.
    EXPECT_NEAR(belt.material(0)->mainTextureOffset.x, -Clock::time() * 2, 1e-4f);
    // The river's offset builds up from its own start: 0.5 a second over 60 frames gives 0.5.
    EXPECT_NEAR(river.material(0)->mainTextureOffset.y, 0.5f, 1e-3f);
    EXPECT_EQ(shared.mainTextureOffset, Vec2());
    EXPECT_FALSE(shared.setTextureOffset("_BumpMap", {1, 1})) << "there is only the main texture";
    EXPECT_EQ(shared.mainTextureOffset, Vec2());
}

TEST_F(VisualEffects, FadeUiFadesItsGraphicFromTheFirstFrame) {
    Object& o = spawn(
        "name: Veil\ncomponents: [RectTransform, Image, {FadeUI: {graphic: /:Image, fadeValue: 0.25, duration: 0.5}}]");
    // Forty frames cover the 0.5 s fade with some to spare.
    step(40);
    EXPECT_FLOAT_EQ(o.getComponent<Image>()->alpha(), 0.25f);
}

TEST_F(VisualEffects, ScriptableSurfacesSetColoursScalesAndHeights) {
    Object& o = spawn(R"(
name: Lamp
position: [0, 1, 0]
scale: [1, 2, 1]
components: [MeshRenderer, ScriptableRenderer, ScriptableTransform]
)");
    Renderer& r = withMaterials(o);
    auto& sr = *o.getComponent<ScriptableRenderer>();
    sr.setMaterialColor(Color::red());
    EXPECT_EQ(r.material(0)->color, Color::red());
    sr.setEmissionColorWithTripleIntensity({0.1f, 0.2f, 0.3f, 0.5f});
    // Three times 0.3 is 0.9, and the alpha of 0.5 becomes 1.5, so results are not clamped to 1.
    EXPECT_NEAR(r.material(0)->emission.b, 0.9f, 1e-6f);
    EXPECT_NEAR(r.material(0)->emission.a, 1.5f, 1e-6f) << "all four channels";
    sr.setMaterialPropertyValue("_Glow", 4);
    EXPECT_FLOAT_EQ(r.material(0)->getFloat("_Glow"), 4);

    auto& st = *o.getComponent<ScriptableTransform>();
    // Only y changes here, whereas addScale() adds to each axis, turning (1, 3, 1) into (1.5, 3.5,
    // 1.5), and setScale() overwrites all three.
    st.setScaleY(3);
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 3, 1));
    st.addScale(0.5f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1.5f, 3.5f, 1.5f));
    st.setScale(2);
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
    // Adds to the starting height of 1, while setPositionY() below replaces the height.
    st.addPositionY(0.5f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 1.5f);
    st.setPositionY(-1);
    EXPECT_FLOAT_EQ(o.transform().position().y, -1);
}

}  // namespace
}  // namespace zel::game
