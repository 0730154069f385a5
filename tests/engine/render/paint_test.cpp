// Painting where the world meets a renderer's mesh, as a sponge or a brush does.

#include "engine/render/effects.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

/// A unit square facing -z, its top edge at the top of the texture.
void makeSquare(Mesh& m) {
    // Corners run lower left, lower right, upper left, upper right. Texture v is 1 - y, so the
    // upper corners get v 0, the top row.
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    m.uvs = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    m.submeshes = {{0, 2, 1, 1, 2, 3}};
    m.recalculateBounds();
}

// Each test gets a fresh fixture and with it a fresh square, so one test can add bones to the mesh
// without touching the others.
class Painting : public WorldTest {
protected:
    Painting() { makeSquare(square); }
    bool painted(PaintableSurface& p, int x, int y) { return p.texture()->pixel(x, y) == Color::red(); }
    Mesh square;
};

TEST_F(Painting, TheSurfaceIsFoundWhereItsObjectStands) {
    // The object starts inactive so that its mesh is in place before its components become active.
    Object& o = spawn(R"(
name: Duck
position: [5, 0, 0]
scale: [2, 2, 2]
active: false
components: [MeshRenderer, {PaintableSurface: {width: 8, height: 8}}]
)");
    o.getComponent<MeshRenderer>()->mesh = &square;
    o.setActive(true);
    auto& paint = *o.getComponent<PaintableSurface>();
    Vec2 uv;
    float distance = 0;
    // With the object at x 5 and scale 2, the point is (0.25, 0.75) on the square, so v is 1 -
    // 0.75 = 0.25. The distance stays in world units.
    ASSERT_TRUE(paint.nearestTextureCoord({5.5f, 1.5f, -1}, uv, distance));
    EXPECT_NEAR(uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(uv.y, 0.25f, 1e-5f) << "three quarters up is a quarter down the texture";
    EXPECT_NEAR(distance, 1, 1e-5f);
    EXPECT_GT(paint.paintAtPoint({5.5f, 1.5f, -0.1f}, 0.2f, 1, Color::red()), 0);
    EXPECT_TRUE(painted(paint, 2, 2));
    EXPECT_FALSE(painted(paint, 6, 6));
    EXPECT_EQ(paint.paintAtPoint({4.5f, 1.5f, -0.1f}, 0.2f, 1, Color::red()), 0) << "beside the square";
    // A uv of 0.25 on 8 texels is exactly 2, the corner shared by texels 1 and 2 in both
    // directions, which makes four. The refused call beside the square added none.
    EXPECT_EQ(paint.changedTexelCount(), 4);
}

TEST_F(Painting, ThePaintGoesWithItsSurface) {
    Object& o = spawn("name: Duck\ncomponents: [MeshRenderer, {PaintableSurface: {width: 8, height: 8}}]");
    // The Ref does not keep the texture alive: it turns false once the texture is destroyed.
    Ref<Texture> paint = o.getComponent<PaintableSurface>()->texture();
    ASSERT_TRUE(paint);
    destroy(o);
    step();
    EXPECT_FALSE(paint) << "a level's paint would outlive every reload of it";
}

TEST_F(Painting, APointPaintsTheNearestSurfaceWithinReach) {
    Object& o =
        spawn("name: Duck\nactive: false\ncomponents: [MeshRenderer, {PaintableSurface: {width: 8, height: 8}}]");
    o.getComponent<MeshRenderer>()->mesh = &square;
    o.setActive(true);
    auto& paint = *o.getComponent<PaintableSurface>();
    // The point is 0.3 in front of or behind the square's plane, so a reach of 0.2 misses it and
    // one of 0.5 finds it.
    EXPECT_EQ(paint.paintAtPoint({0.8f, 0.2f, 0.3f}, 0.2f, 1, Color::red()), 0) << "too far off the surface";
    EXPECT_GT(paint.paintAtPoint({0.8f, 0.2f, 0.3f}, 0.5f, 1, Color::red()), 0);
    // Both coordinates are 0.8 of 8 texels, or 6.4, which falls in texel 6.
    EXPECT_TRUE(painted(paint, 6, 6));
    Vec2 uv;
    float distance = 0;
    ASSERT_TRUE(paint.nearestTextureCoord({2, 0.5f, 0}, uv, distance));
    EXPECT_NEAR(distance, 1, 1e-5f) << "off the right edge, the edge is nearest";
    EXPECT_NEAR(uv.x, 1, 1e-5f);
    EXPECT_NEAR(uv.y, 0.5f, 1e-5f);
}

TEST_F(Painting, ABrushPaintsEveryFrameOnlyWhileTheSurfaceIsWithinItsReach) {
    Object& o = spawn(R"(
name: Bath
children:
  - {name: Duck, active: false, components: [MeshRenderer, {PaintableSurface: {width: 8, height: 8}}]}
  - {name: Sponge, position: [0.3, 0.3, -1], components: [{PaintBrush: {surface: /Duck:PaintableSurface, reach: 0.2, radius: 1}}]}
)");
    o.find("Duck")->getComponent<MeshRenderer>()->mesh = &square;
    o.find("Duck")->setActive(true);
    auto& paint = *o.find("Duck")->getComponent<PaintableSurface>();
    auto& sponge = *o.find("Sponge")->getComponent<PaintBrush>();
    step(2);
    EXPECT_EQ(paint.changedTexelCount(), 0) << "a metre away";
    // Now 0.1 from the surface, inside the reach of 0.2.
    o.find("Sponge")->transform().setPosition({0.3f, 0.3f, -0.1f});
    step();
    EXPECT_GT(sponge.lastPainted, 0);
    int after = paint.changedTexelCount();
    step();
    // Only texels that change are counted, so a brush resting on finished paint reports nothing.
    EXPECT_EQ(sponge.lastPainted, 0) << "the same spot is painted already";
    o.find("Sponge")->transform().setPosition({0.8f, 0.7f, -0.1f});
    step();
    EXPECT_GT(paint.changedTexelCount(), after);
}

TEST_F(Painting, ASkinnedMeshIsPaintedInItsCurrentPose) {
    // All four corners follow bone 0 in full. With an identity bind pose the bone's own position
    // moves the square directly.
    square.boneIndices.assign(4, {0, 0, 0, 0});
    square.boneWeights.assign(4, Vec4{1, 0, 0, 0});
    square.bindPoses = {Mat4::identity()};
    square.blendShapes.push_back({"Puff", std::vector<Vec3>(4, Vec3{0, 0, 1}), {}});
    Object& o = spawn(R"(
name: Duck
active: false
components: [SkinnedMeshRenderer, {PaintableSurface: {width: 8, height: 8}}]
children: [{name: Bone}]
)");
    auto& skin = *o.getComponent<SkinnedMeshRenderer>();
    skin.mesh = &square;
    skin.bones = {&o.find("Bone")->transform()};
    o.setActive(true);
    auto& paint = *o.getComponent<PaintableSurface>();
    o.find("Bone")->transform().setPosition({10, 0, 0});
    Vec2 uv;
    float distance = 0;
    // The posed square spans x 10 to 11, so its nearest edge is 10 - 0.5 = 9.5 away.
    ASSERT_TRUE(paint.nearestTextureCoord({0.5f, 0.5f, 0}, uv, distance));
    EXPECT_NEAR(distance, 9.5f, 1e-4f) << "the bone has carried it away";
    ASSERT_TRUE(paint.nearestTextureCoord({10.5f, 0.5f, -1}, uv, distance));
    EXPECT_NEAR(distance, 1, 1e-5f);
    skin.setBlendShapeWeight(0, 50);
    ASSERT_TRUE(paint.nearestTextureCoord({10.5f, 0.5f, -1}, uv, distance));
    // Weights run to 100, so 50 pushes the square from z 0 to 0.5, which is 1.5 from z -1.
    EXPECT_NEAR(distance, 1.5f, 1e-5f) << "half the shape's push";
    // At z 0.4 the point is 0.1 from the pushed square but 0.4 from the unpushed one, so a reach
    // of 0.2 works only with the shape applied.
    EXPECT_GT(paint.paintAtPoint({10.5f, 0.5f, 0.4f}, 0.2f, 1, Color::red()), 0);
    EXPECT_TRUE(painted(paint, 4, 4));
}

}  // namespace
}  // namespace zel::testing
