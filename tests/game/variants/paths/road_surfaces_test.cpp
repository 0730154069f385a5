/*
 * Builds road meshes along paths and checks them down to single indices, then the platforms that
 * carry such roads. A scene has a path and a "Road Creator" with the builder; building puts the
 * result on a separate "Road Mesh Holder", which is where the tests read mesh, materials and
 * colliders. Flat roads are built through PathUpdated(), curved ones by assigning the components
 * and then creating the mesh. Expected sizes are worked out from the number of path vertices,
 * because that number is up to the path and not to its anchors.
 */
#include "game/variants/paths/road_surfaces.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/core/layers.hpp"
#include "engine/path/path_component.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/variants/paths/path_snapping.hpp"
#include "game/variants/paths/platforms.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <memory>

namespace zel::game {
namespace {

// Gives each test a content folder with two materials, and helpers to spawn a stage and reach its
// builder and mesh. The materials differ in name, which is how the tests tell which one landed in
// which submesh slot.
class Roads : public zel::testing::WorldTest {
protected:
    // The folder has to be in place before a scene is spawned, because the scenes name their
    // materials by path inside it.
    Roads() {
        content.write("materials/road.yaml", "asset: Material\ncolor: \"#808080\"\n");
        content.write("materials/under.yaml", "asset: Material\ncolor: \"#404040\"\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    /// A road builder under "Stage" on a path through `anchors`, with `settings` added to its fields.
    Object& road(const std::string& anchors, const std::string& settings = "", bool closed = false) {
        // The settings are pasted in right after the last field inside the builder's braces, so a
        // non-empty string has to begin with a comma, as in ", thickness: 0.5".
        return spawn(std::string("name: Stage\nchildren:\n") +
                     "  - {name: Path, components: [{PathComponent: {space: XZ, closed: " +
                     (closed ? "true" : "false") + ", anchors: " + anchors + "}}]}\n" +
                     "  - {name: Road Creator, components: [{RoadMeshBuilder: {pathComponent: \"/Path:PathComponent\", "
                     "roadMaterial: materials/road, undersideMaterial: materials/under" +
                     settings + "}}]}\n");
    }
    // The stage must have a "Road Creator" child with a flat road builder; both pointers are
    // followed unchecked. The platform tests use it too, since their scene has a child of the same
    // name.
    RoadMeshBuilder& builder(Object& stage) { return *stage.find("Road Creator")->getComponent<RoadMeshBuilder>(); }
    // Returns null while there is no holder, which is the state before the first build. A holder
    // that exists is expected to carry a renderer.
    const Mesh* built(Object& stage) {
        Object* holder = stage.find("Road Mesh Holder");
        return holder ? holder->getComponent<MeshRenderer>()->drawnMesh() : nullptr;
    }
    zel::testing::TempFolder content;
};

TEST_F(Roads, AFlatSlabHasEightVerticesAPointAndACapAtTheStart) {
    // The negative width is deliberate: its absolute value counts. Taken as it is, it would swap
    // the left and right edges checked below.
    Object& stage = road("[[0, 0, 0], [0, 0, 10]]", ", roadWidth: -1, thickness: 0.5");
    builder(stage).PathUpdated();
    const Mesh* m = built(stage);
    ASSERT_TRUE(m);
    int count = builder(stage).path()->numPoints();
    ASSERT_GE(count, 2);
    // Each path vertex gets a ring of 8 vertices, and the cap adds 4 of its own at the end of the
    // list so that it can have its own normals. Two path vertices make 8 * 2 + 4 = 20.
    EXPECT_EQ(m->vertexCount(), size_t(8 * count + 4));
    ASSERT_EQ(m->submeshes.size(), 3u);
    // T is the number of triangles in one strip along the road, two for each segment. The top is
    // one strip of 3 * T indices; the sides are two strips plus two triangles for the cap. With 2
    // path vertices T is 2, which makes 6 indices for the top and 18 for the sides.
    int T = 2 * (count - 1);
    EXPECT_EQ(m->submeshes[0].size(), size_t(3 * T));
    EXPECT_EQ(m->submeshes[2].size(), size_t(6 * T + 6));
    // |roadWidth| each side of the path, `thickness` below it, the top facing up.
    EXPECT_NEAR(m->positions[0].x, -1, 1e-4f);
    EXPECT_NEAR(m->positions[1].x, 1, 1e-4f);
    // In a ring, 0 and 1 are the left and right edge of the top, and 2 lies below on the
    // underside. This is why an underside index is a top index plus 2.
    EXPECT_NEAR(m->positions[2].y, -0.5f, 1e-4f);
    EXPECT_NEAR(m->normals[0].y, 1, 1e-4f);
    // The cap at the start looks back along the path.
    EXPECT_NEAR(m->normals[size_t(8 * count)].z, -1, 1e-4f);
    EXPECT_NEAR(m->positions[size_t(8 * count)].z, 0, 1e-4f);
    // The underside winds the other way round from the top.
    EXPECT_EQ(m->submeshes[1][0], m->submeshes[0][5] + 2);
    // The holder sits at the origin with a path holder of its own.
    Object* holder = stage.find("Road Mesh Holder");
    EXPECT_EQ(holder->transform().position(), Vec3::zero());
    ASSERT_TRUE(holder->getComponent<RoadPathHolder>());
}

TEST_F(Roads, TheFlagsChooseTheSubmeshesAndTheirMaterials) {
    // Submeshes are packed without gaps, so leaving out the top moves the underside into slot 0.
    // With both gone the sides are left, and they use the underside material as well.
    struct Case {
        const char* flags;
        size_t submeshes;
        const char* first;
    } cases[] = {{"", 3, "materials/road"},
                 {", createMeshTop: false", 2, "materials/under"},
                 {", createMeshTop: false, createMeshBottom: false", 1, "materials/under"},
                 {", createMeshBottom: false", 2, "materials/road"}};
    for (const Case& c : cases) {
        Object& stage = road("[[0, 0, 0], [0, 0, 10]]", c.flags);
        builder(stage).PathUpdated();
        EXPECT_EQ(built(stage)->submeshes.size(), c.submeshes) << c.flags;
        MeshRenderer& r = *stage.find("Road Mesh Holder")->getComponent<MeshRenderer>();
        EXPECT_EQ(r.materialCount(), c.submeshes);
        // rfind(..., 0) == 0 tests for a prefix. The renderer holds the road's own copies of the
        // materials, so just the start of the name is compared.
        EXPECT_EQ(r.sharedMaterial(0)->name().rfind(c.first, 0), 0u) << c.flags;
        destroy(stage);
        step();
    }
}

TEST_F(Roads, TilingGoesOnTheRoadsOwnCopiesOfItsMaterials) {
    Object& stage = road("[[0, 0, 0], [0, 0, 10]]", ", thickness: 0.6, textureTiling: 5");
    builder(stage).PathUpdated();
    MeshRenderer& r = *stage.find("Road Mesh Holder")->getComponent<MeshRenderer>();
    EXPECT_NEAR(r.sharedMaterial(0)->mainTextureScale.y, 1, 1e-3f);  // 10 long x 5 / 50
    // Scale and offset across the sides are both 0.3, half of the thickness of 0.6.
    EXPECT_NEAR(r.sharedMaterial(1)->mainTextureScale.x, 0.3f, 1e-4f);
    EXPECT_NEAR(r.sharedMaterial(1)->mainTextureOffset.x, 0.3f, 1e-4f);
    // The material the builder refers to must keep its scale of one: it is an asset that other
    // roads can share, and tiling depends on the length of the single road.
    const Material* shared = builder(stage).roadMaterial.get();
    EXPECT_EQ(shared->mainTextureScale, Vec2::one());
}

TEST_F(Roads, AVertexRangeUsesThoseVerticesAlone) {
    Object& stage = road("[[0, 0, 0], [4, 0, 4], [0, 0, 8], [4, 0, 12]]", ", startIndex: 1, endIndex: 3");
    RoadMeshBuilder& b = builder(stage);
    // The indices count path vertices, not anchors. More than 4 vertices are needed here, or the
    // range 1 to 3 would not leave out any at its far end.
    ASSERT_GT(b.path()->numPoints(), 4);
    // endIndex is itself part of the road, so 3 becomes an exclusive end of 4 and the mesh has the
    // three rings 1, 2 and 3.
    EXPECT_EQ(b.getEndIndexExclusive(), 4);
    b.PathUpdated();
    EXPECT_EQ(built(stage)->vertexCount(), size_t(8 * 3 + 4));
    // An endIndex of 0 stands for the whole rest of the path and not for a range that ends at
    // vertex 0.
    b.endIndex = 0;
    EXPECT_EQ(b.getEndIndexExclusive(), b.path()->numPoints());
}

TEST_F(Roads, AnEmptyVertexRangeIsLoggedAndBuildsNothing) {
    Object& stage = road("[[0, 0, 0], [0, 0, 10]]", ", startIndex: 40");
    builder(stage).PathUpdated();
    const Mesh* m = built(stage);
    // Both outcomes are accepted, no mesh or one without vertices; what matters is that the case
    // ends in a warning and not in an error.
    EXPECT_TRUE(!m || m->vertexCount() == 0);
    EXPECT_TRUE(log.contains("no path vertices", LogLevel::Warning));
    EXPECT_EQ(errors(), 0);
}

TEST_F(Roads, OnALoopTheStartCapLeavesTheClosingWallsWhole) {
    Object& stage = road("[[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]]", "", true);
    builder(stage).PathUpdated();
    const Mesh* m = built(stage);
    int count = builder(stage).path()->numPoints();
    // A closed path has one segment more than an open one, from the last vertex back to the first,
    // hence count and not count - 1.
    int T = 2 * count;
    const auto& sides = m->submeshes[2];
    ASSERT_EQ(sides.size(), size_t(6 * T + 6));
    // The closing segment's walls join the last vertex's ring to the first one.
    int v = 8 * (count - 1);
    // A segment takes 12 indices in the sides, two walls of two triangles, so the closing one
    // starts at 12 * (count - 1).
    EXPECT_EQ(sides[size_t(12 * (count - 1))], std::uint32_t(v + 4));
    // v + 14 is 8 * count + 6 and wraps round to vertex 6 of the first ring. Without the remainder
    // it would lie past the 4 cap vertices and outside the mesh.
    EXPECT_EQ(sides[size_t(12 * (count - 1) + 2)], std::uint32_t((v + 14) % (8 * count)));
    // The cap comes after them.
    EXPECT_EQ(sides[size_t(6 * T)], std::uint32_t(v + 8));
    // v + 8 equals 8 * count, the first cap vertex, and v + 11 is the last one. The cap is
    // appended after all walls; written over the closing segment it would leave a hole in the
    // loop.
    EXPECT_EQ(sides[size_t(6 * T + 5)], std::uint32_t(v + 11));
    for (auto i : sides) EXPECT_LT(i, m->vertexCount());
}

TEST_F(Roads, ATransformerBesideTheBuilderShiftsTheRoadSideways) {
    Object& stage = spawn(R"(
name: Stage
children:
  - {name: Path, components: [{PathComponent: {space: XZ, anchors: [[0, 0, 0], [0, 0, 10]]}}]}
  - name: Road Creator
    components:
      - {PathOrientationTransformer: {pathComponent: "/Path:PathComponent", normalOffset: 1}}
      - {RoadMeshBuilder: {pathComponent: "/Path:PathComponent", roadWidth: 0.5}}
)");
    // The offset moves the middle of the road to x = 1, and half a unit on either side gives edges
    // at 0.5 and 1.5. The transformer is found on the builder's own object.
    builder(stage).PathUpdated();
    const Mesh* m = built(stage);
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->positions[0].x, 0.5f, 1e-3f);
    EXPECT_NEAR(m->positions[1].x, 1.5f, 1e-3f);
}

TEST_F(Roads, ABuilderWithoutAPathBuildsNothing) {
    Object& stage = spawn("name: Stage\nchildren: [{name: Road Creator, components: [RoadMeshBuilder]}]");
    stage.find("Road Creator")->getComponent<RoadMeshBuilder>()->PathUpdated();
    // The builder has to give up before it creates the holder, or an empty one would be left in
    // the scene.
    EXPECT_FALSE(stage.find("Road Mesh Holder"));
}

TEST_F(Roads, TheHolderSwapsItsCollidersForOneOfItsMesh) {
    Object& stage = road("[[0, 0, 0], [0, 0, 10]]");
    builder(stage).PathUpdated();
    Object& holder = *stage.find("Road Mesh Holder");
    // The box is there to be replaced: the test needs a collider of another kind that the swap has
    // to remove.
    holder.addComponent<BoxCollider>();
    holder.getComponent<RoadPathHolder>()->recreateMeshCollider();
    step();
    EXPECT_FALSE(holder.getComponent<BoxCollider>());
    ASSERT_TRUE(holder.getComponent<MeshCollider>());
    // Comparing pointers shows that the collider uses the very mesh being drawn and not a copy,
    // which could fall behind it.
    EXPECT_EQ(holder.getComponent<MeshCollider>()->mesh.get(), built(stage));
}

TEST_F(Roads, StepSettingsMoveAnchorsAndStopRebuildingLater) {
    Object& stage = road("[[0, 0, 0], [0, 0, 10]]", ", autoUpdate: true");
    auto& path = *stage.find("Path")->getComponent<PathComponent>();
    // The vector is added to the anchor and does not replace it: (0, 0, 10) plus (0, 1, 0) gives
    // (0, 1, 10).
    PlatformSteps::movePathPoint(path, 1, {0, 1, 0});
    EXPECT_EQ(path.anchors[1], Vec3(0, 1, 10));
    PlatformSteps::movePathPoint(path, 5, {0, 1, 0});  // no such anchor: logged
    EXPECT_TRUE(log.contains("no anchor 5", LogLevel::Warning));
    auto& steps = stage.addComponent<PlatformSteps>();
    steps.start(steps.doDisableAutoUpdate(&builder(stage)));
    // At 60 steps a second, 230 steps are about 3.8 s and 250 about 4.2 s, so the switch has to
    // happen roughly 4 s after the start.
    step(230);
    EXPECT_TRUE(builder(stage).autoUpdate);
    step(20);
    EXPECT_FALSE(builder(stage).autoUpdate);
}

TEST_F(Roads, ProfileNormalsFaceUpForAnOutwardProfile) {
    auto& s = world.createObject("Profile").addComponent<RoadSurfaceDefinition>();
    // A single point has no segment to take a direction from, so its normal falls back to straight
    // up.
    s.points = {{0, 0}};
    s.calculateNormals();
    ASSERT_EQ(s.normals.size(), 1u);
    EXPECT_EQ(s.normals[0], Vec2(0, 1));
    // The first segment is flat and the second falls at 45 degrees. The end points take the normal
    // of their one segment, (0, 1) and (sqrt(0.5), sqrt(0.5)), and the middle point lies between
    // the two, leaning outward and still up.
    s.points = {{0, 0}, {1, 0}, {2, -1}};
    s.calculateNormals();
    ASSERT_EQ(s.normals.size(), 3u);
    EXPECT_NEAR(s.normals[0].y, 1, 1e-5f);
    EXPECT_GT(s.normals[1].y, 0);
    EXPECT_GT(s.normals[1].x, 0);
    EXPECT_NEAR(s.normals[2].x, std::sqrt(0.5f), 1e-5f);
}

TEST_F(Roads, ACurvedSweepMirrorsItsProfile) {
    struct Case {
        const char* points;
        int n;
    } cases[] = {{"[[0, 0]]", 1}, {"[[0, 0], [0.5, 0], [1, 0.3]]", 3}};
    for (const Case& c : cases) {
        Object& stage = spawn(std::string(R"(
name: Stage
children:
  - {name: Path, components: [{PathComponent: {space: XZ, anchors: [[0, 0, 0], [0, 0, 10]]}}]}
  - name: Profile
    components: [{RoadSurfaceDefinition: {height: 0.2, points: )") +
                              c.points + R"(}}]
  - {name: Road Creator, components: [{CurvedRoadMeshBuilder: {pathComponent: "/Path:PathComponent", surfaceDefinition: "/Profile:RoadSurfaceDefinition"}}]}
)");
        auto& b = *stage.find("Road Creator")->getComponent<CurvedRoadMeshBuilder>();
        // Two calls in a fixed order stand in for the single PathUpdated() of the flat road:
        // components first, then the mesh that goes on them.
        b.AssignMeshComponents();
        b.CreateRoadMesh();
        const Mesh& m = *stage.find("Road Mesh Holder")->getComponent<MeshRenderer>()->drawnMesh();
        int count = b.path()->numPoints();
        // The profile describes one half and is mirrored, so n points give 2 * n across the top.
        // That makes 2 * n - 1 strips, or 4 * n - 2 triangles for each segment: 2 for one point,
        // 10 for three. A ring has 8 vertices for one point and 16 for three.
        int ring = 4 * c.n + 4;
        ASSERT_EQ(m.vertexCount(), size_t(ring * count)) << c.points;
        ASSERT_EQ(m.submeshes.size(), 3u);
        EXPECT_EQ(m.submeshes[0].size(), size_t(3 * (4 * c.n - 2) * (count - 1)));
        auto& s = *stage.find("Profile")->getComponent<RoadSurfaceDefinition>();
        // The outermost right and left points mirror each other; the bottom lies `height` below.
        Vec3 right = s.getRightTopPoint(m.positions, ring), left = s.getLeftTopPoint(m.positions, ring);
        EXPECT_NEAR(right.x, -left.x, 1e-4f);
        EXPECT_NEAR(s.getRightBottomPoint(m.positions, ring).y, right.y - 0.2f, 1e-4f);
        // The vertices facing the other way start at 2 * n in the ring, right after the top ones,
        // so the first of them has the opposite normal.
        EXPECT_NEAR(m.normals[size_t(2 * c.n)].y, -m.normals[0].y, 1e-5f);
        for (const auto& list : m.submeshes)
            for (auto i : list) EXPECT_LT(i, m.vertexCount());
        destroy(stage);
        step();
    }
}

TEST_F(Roads, ACurvedLoopLeavesItsClosingSegmentOpen) {
    Object& stage = spawn(R"(
name: Stage
children:
  - {name: Path, components: [{PathComponent: {space: XZ, closed: true, anchors: [[0, 0, 0], [10, 0, 0], [10, 0, 10]]}}]}
  - {name: Profile, components: [{RoadSurfaceDefinition: {points: [[0, 0], [1, 0]]}}]}
  - {name: Road Creator, components: [{CurvedRoadMeshBuilder: {pathComponent: "/Path:PathComponent", surfaceDefinition: "/Profile:RoadSurfaceDefinition"}}]}
)");
    auto& b = *stage.find("Road Creator")->getComponent<CurvedRoadMeshBuilder>();
    b.AssignMeshComponents();
    b.CreateRoadMesh();
    // Triangles join a ring to the one after it, and after the last ring there is none. On a
    // closed path it is therefore the last segment that could run past the vertex list, which the
    // loop below rules out.
    const Mesh& m = *stage.find("Road Mesh Holder")->getComponent<MeshRenderer>()->drawnMesh();
    for (const auto& list : m.submeshes)
        for (auto i : list) ASSERT_LT(i, m.vertexCount());
}

// Adds a platform scene on top of the road fixture, reusing its materials and builder(). The
// platform has a road to rebuild and a separate slab with renderer and collider, on which fading
// can be observed.
class Platforms : public Roads {
protected:
    // A height of 0 makes the platform take its thickness from its world height y. The "Road
    // Creator" starts off at (1, 1, 1) on purpose, so that a refresh moving it back to zero can be
    // seen.
    Object& platform(float height = 0, float y = 2) {
        Object& p = spawn(R"(
name: Platform
components: [{Platform: {roadMaterial: materials/road, undersideMaterial: materials/under, height: )" +
                          std::to_string(height) + R"(}}]
children:
  - {name: Path, components: [{PathComponent: {space: XZ, anchors: [[0, 0, 0], [0, 0, 4]]}}]}
  - {name: Road Creator, position: [1, 1, 1], components: [{RoadMeshBuilder: {pathComponent: "/Path:PathComponent", autoUpdate: true}}]}
  - name: Slab
    components: [{MeshRenderer: {materials: [materials/road]}}, PrimitiveMesh, BoxCollider]
)");
        p.transform().setPosition({0, y, 0});
        step();
        return p;
    }
    // Looked up afresh for each check and not kept, because the renderer can come to hold an
    // instance of its own in that slot.
    Material& slab(Object& p) { return *p.find("Slab")->getComponent<MeshRenderer>()->sharedMaterial(0); }
};

TEST_F(Platforms, FadingOutTurnsSeeThroughAndLetsTheCarFallThrough) {
    Object& p = platform();
    auto& platform = *p.getComponent<Platform>();
    EXPECT_EQ(platform.invisibleToCarLayer, Layers::find("InvisibleToCar"));
    // Transparency and layer change at once, before a single step, while the alpha takes time to
    // reach 0.4. The car thus falls through from the start of the fade.
    platform.fadeOut();
    EXPECT_TRUE(slab(p).transparent());
    EXPECT_EQ(p.find("Slab")->layer(), platform.invisibleToCarLayer);
    step(40);
    EXPECT_NEAR(slab(p).color.a, 0.4f, 1e-4f);
    platform.fadeOut();  // a second time changes nothing
    step(40);
    EXPECT_NEAR(slab(p).color.a, 0.4f, 1e-4f);
    platform.fadeIn();
    // The layer returns at once as well, so the platform carries the car again while it is still
    // fading in.
    EXPECT_EQ(p.find("Slab")->layer(), 0);
    step(40);
    EXPECT_NEAR(slab(p).color.a, 1, 1e-4f);
    EXPECT_TRUE(slab(p).transparent()) << "stays see-through until a second after the fade began";
    // 40 + 30 = 70 steps since the fade began, just past the 60 that make a second.
    step(30);
    EXPECT_FALSE(slab(p).transparent());
}

TEST_F(Platforms, FadingInAPlatformThatIsThereDoesNothing) {
    Object& p = platform();
    p.getComponent<Platform>()->fadeIn();
    // 80 steps go past the second after which a real fade in would switch back to opaque, so a
    // late change would show too. That the renderer has no instance means that not even a material
    // copy was made.
    step(80);
    EXPECT_FALSE(slab(p).transparent());
    EXPECT_FALSE(p.find("Slab")->getComponent<MeshRenderer>()->hasInstance(0));
}

TEST_F(Platforms, ARefreshTakesTheThicknessFromTheHeightOrTheWorldHeight) {
    struct Case {
        float height, y, thickness;
    } cases[] = {{0, 2, 2}, {0.7f, 2, 0.7f}};
    for (const Case& c : cases) {
        Object& p = platform(c.height, c.y);
        auto& platform = *p.getComponent<Platform>();
        platform.refreshIfChanged();
        RoadMeshBuilder& road = builder(p);
        EXPECT_NEAR(road.thickness, c.thickness, 1e-5f);
        EXPECT_EQ(road.transform().localPosition(), Vec3::zero());
        EXPECT_TRUE(p.find("Road Mesh Holder")) << "an auto-updating builder rebuilds";
        EXPECT_TRUE(log.contains("Updating platform"));
        // 9 is a marker that neither height nor position could produce. If it is still there, no
        // refresh ran; if it is gone, one did.
        road.thickness = 9;
        platform.refreshIfChanged();  // nothing moved
        EXPECT_EQ(road.thickness, 9);
        // Moving the platform triggers a refresh even with a fixed height of 0.7, where the
        // thickness comes out the same as before.
        p.transform().setPosition({0, c.y + 1, 0});
        platform.refreshIfChanged();
        EXPECT_NE(road.thickness, 9);
        destroy(p);
        step();
    }
}

TEST_F(Platforms, APlatformWithoutARoadCannotRefresh) {
    Object& p = spawn("name: Platform\ncomponents: [Platform]");
    p.getComponent<Platform>()->refreshThicknessBasedOnHeight();
    EXPECT_TRUE(log.contains("Road Creator", LogLevel::Warning));
}

}  // namespace
}  // namespace zel::game
