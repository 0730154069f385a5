/*
 * Exercises materials, renderers and a camera blur inside a live world. Tests put a component on
 * an object, hand it the fixture's material or mesh, change a setting or a transform, and read the
 * derived state back. Googletest builds a new fixture for each test, so what one test does to the
 * material or mesh never reaches another.
 */
#include "engine/render/renderer.hpp"
#include <cmath>
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

class Renderers : public WorldTest {
protected:
    Renderers() {
        material.setName("skin");
        mesh.setName("box");
        mesh.positions = {{-1, -1, -1}, {1, 2, 3}};
        mesh.recalculateBounds();
    }
    Material material;
    Mesh mesh;
};

TEST_F(Renderers, ReadingAMaterialMakesThisRenderersOwnCopyOnce) {
    auto& a = world.createObject("A").addComponent<MeshRenderer>();
    auto& b = world.createObject("B").addComponent<MeshRenderer>();
    a.setSharedMaterial(0, &material);
    b.setSharedMaterial(0, &material);
    EXPECT_EQ(a.sharedMaterial(0), &material);
    // The first read through material() gives this renderer a private copy and the next read
    // returns the same one, while sharedMaterial() makes none. So the red below reaches neither
    // the source nor b.
    Material* own = a.material(0);
    EXPECT_NE(own, &material);
    EXPECT_EQ(own->name(), "skin (Instance)");
    EXPECT_EQ(a.material(0), own);
    own->setColor("_Color", Color::red());
    EXPECT_EQ(material.color, Color::white());
    EXPECT_EQ(b.sharedMaterial(0)->color, Color::white());
    EXPECT_EQ(a.material(1), nullptr);
}

TEST_F(Renderers, MaterialPropertiesAndQueues) {
    material.setFloat("_Outline", 0.5f);
    material.setColor("_RimColor", Color::blue());
    material.enableKeyword("RIM");
    material.enableKeyword("RIM");
    EXPECT_EQ(material.getFloat("_Outline"), 0.5f);
    EXPECT_EQ(material.getFloat("_Missing", 7), 7.0f);
    EXPECT_EQ(material.getColor("_RimColor"), Color::blue());
    EXPECT_EQ(material.keywords.size(), 1u);
    EXPECT_EQ(material.effectiveRenderQueue(), RenderQueue::Geometry);
    material.srcBlend = BlendFactor::SrcAlpha;
    material.dstBlend = BlendFactor::OneMinusSrcAlpha;
    EXPECT_TRUE(material.transparent());
    // An explicit queue outranks the blend factors: they still ask for blending, yet at 2100 the
    // material no longer counts as transparent.
    material.renderQueue = 2100;
    EXPECT_FALSE(material.transparent());
}

TEST_F(Renderers, WorldBoundsFollowTheTransformBeforeAnyDraw) {
    Object& o = world.createObject("O");
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = &mesh;
    // Scale applies before position: x runs from -1 * 2 + 10 = 8 to 1 * 2 + 10 = 12. No frame is
    // stepped first, so the bounds must come from the current transform.
    o.transform().setPosition({10, 0, 0});
    o.transform().setLocalScale({2, 2, 2});
    Bounds b = r.worldBounds();
    EXPECT_EQ(b.min(), Vec3(8, -2, -2));
    EXPECT_EQ(b.max(), Vec3(12, 4, 6));
}

TEST_F(Renderers, ASkinnedRendererIsSeenWhereItsBonesHaveTakenIt) {
    Camera& eye = world.createObject("Eye").addComponent<Camera>();
    mesh.bindPoses = {Mat4::identity()};
    Object& body = world.createObject("Body");
    Object& hand = world.createObject("Hand");
    for (Object* o : {&body, &hand}) o->transform().setPosition({0, 0, -20});  // behind the camera
    auto& skin = body.addComponent<SkinnedMeshRenderer>();
    skin.mesh = &mesh;
    skin.bones = {&hand.transform()};
    EXPECT_FALSE(skin.isVisible());
    // With an identity bind pose the mesh sits around the bone, so moving Hand alone brings it
    // into view. Bounds taken from Body, still at z = -20, would say hidden.
    hand.transform().setPosition({0, 0, 10});
    EXPECT_TRUE(skin.isVisible()) << "the bone reaches into the view";
    eye.setEnabled(false);
    EXPECT_FALSE(skin.isVisible()) << "no camera to see it";
}

TEST_F(Renderers, BlendShapeWeightsReadBackAsWritten) {
    mesh.blendShapes.push_back({"Smile", {{0, 1, 0}, {0, 1, 0}}, {}});
    auto& r = world.createObject("Face").addComponent<SkinnedMeshRenderer>();
    r.mesh = &mesh;
    EXPECT_EQ(r.blendShapeCount(), 1);
    // Weights are not capped at 100, and an index past the last shape is ignored on writing and
    // reads as 0.
    r.setBlendShapeWeight(mesh.blendShapeIndex("Smile"), 140);
    r.setBlendShapeWeight(3, 50);  // no such shape
    EXPECT_EQ(r.blendShapeWeight(0), 140.0f);
    EXPECT_EQ(r.blendShapeWeight(3), 0.0f);
}

TEST_F(Renderers, ATiledLineLaysItsTextureByLengthAStretchedOneOverItsWhole) {
    auto& line = world.createObject("Rope").addComponent<LineRenderer>();
    line.setPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    struct Case {
        LineTextureMode mode;
        float u1, u2;  // at the middle and the last point
    } cases[] = {{LineTextureMode::Stretch, 0.5f, 1}, {LineTextureMode::Tile, 1, 4}};
    // The ribbon has two vertices per point, so uvs 2 and 3 are both the middle one. Stretch
    // spaces points by index, 1 / 2 = 0.5, although the middle lies at a quarter of the length;
    // Tile uses distance, 1 and then 1 + 3 = 4.
    for (const Case& c : cases) {
        line.textureMode = c.mode;
        line.prepareDraw({0, 0, -5});
        const Mesh& m = *line.ribbonMesh();
        ASSERT_EQ(m.uvs.size(), 6u);
        EXPECT_FLOAT_EQ(m.uvs[0].x, 0);
        EXPECT_FLOAT_EQ(m.uvs[2].x, c.u1);
        EXPECT_FLOAT_EQ(m.uvs[3].x, c.u1);
        EXPECT_FLOAT_EQ(m.uvs[5].x, c.u2);
    }
}

TEST_F(Renderers, ACameraBlurKeepsItsAmountWithinZeroToOneAndCountsOnlyWhileOn) {
    Object& o = spawn("name: Eye\ncomponents: [Camera, {CameraBlur: {amount: 0.5}}]");
    Camera& cam = *o.getComponent<Camera>();
    auto& blur = *o.getComponent<CameraBlur>();
    EXPECT_EQ(CameraBlur::of(cam), &blur);
    EXPECT_FLOAT_EQ(blur.radiusFor(400), 20);
    struct Case {
        float set, kept;
    } cases[] = {{2, 1}, {-1, 0}, {std::nanf(""), 0}, {0.25f, 0.25f}};
    // NaN fails both range comparisons, so it needs an answer of its own, here 0. The last case
    // must stay above zero, because the check after the loop expects the blur to count.
    for (const Case& c : cases) {
        blur.setAmount(c.set);
        EXPECT_FLOAT_EQ(blur.amount, c.kept) << c.set;
    }
    EXPECT_EQ(CameraBlur::of(cam), &blur);
    blur.setAmount(0);
    EXPECT_EQ(CameraBlur::of(cam), nullptr) << "no blur at all";
    blur.setAmount(1);
    blur.setEnabled(false);
    EXPECT_EQ(CameraBlur::of(cam), nullptr) << "switched off";
}

}  // namespace
}  // namespace zel::testing
