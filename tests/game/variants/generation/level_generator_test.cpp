#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/scripting/layout/orientation.hpp"
#include "game/variants/generation/level_generator_plugins.hpp"
#include "level_image.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using testing::drawImage;

// c car, g and h ground, k crumbling, R red, o collectible, f fan, i ring, F finish, d domino, s spring, a guide.
const std::map<char, Color> kLegend{
    {'c', Color::yellow()},
    {'g', {0.5f, 0.5f, 0.5f, 1}},
    {'h', {0.25f, 0.25f, 0.25f, 1}},
    {'k', {153 / 255.0f, 76 / 255.0f, 0, 1}},
    {'R', Color::red()},
    {'o', {0, 1, 1, 1}},
    {'f', Color::white()},
    {'i', {1, 0, 1, 1}},
    {'F', {0, 0, 0.5f, 1}},
    {'d', {0.5f, 0, 0.5f, 1}},
    {'s', Color::green()},
    {'a', {1, 0.5f, 0, 1}},
    {'x', {0.1f, 0.9f, 0.4f, 1}},                          // in no plug-in's colours
    {'y', {129 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},  // a shade off ground 'g'
};

const char* kLevel = R"(
name: Level
components:
  - LevelGenerator:
      colorConfig: /Colours:LevelGeneratorColorConfig
      plugins:
        - /Plugins:PlatformLevelGeneratorPlugin
        - /Plugins:CarLevelGeneratorPlugin
        - /Plugins:RingLevelGeneratorPlugin
        - /Plugins:FanLevelGeneratorPlugin
        - /Plugins:RedObstacleLevelGeneratorPlugin
        - /Plugins:CollectibleLevelGeneratorPlugin
        - /Plugins:FinishRampLevelGeneratorPlugin
        - /Plugins:DominoLevelGeneratorPlugin
        - /Plugins:SpringPlatformLevelGeneratorPlugin
        - /Plugins:CarControlGuideLevelGeneratorPlugin
children:
  - name: Colours
    components:
      - LevelGeneratorColorConfig:
          groundPlatforms: ["#808080", "#404040"]
          crumblingColor: "#994C00"
          carColor: [1, 0.92156863, 0.015686275, 1]
          redObstacleColor: "#FF0000"
          collectibleStackColor: "#00FFFF"
          fanColor: "#FFFFFF"
          ringColor: "#FF00FF"
          finishRampColor: "#000080"
          dominosColor: "#800080"
          greenSpringPlatformColor: "#00FF00"
          aiControlGuideColor: "#FF8000"
          stairsColor: "#123456"
          blueBalancePlatformColor: "#654321"
          bridgeColor: "#010203"
  - name: Plugins
    components:
      - PlatformLevelGeneratorPlugin:
          floatingPlatformTemplate: /Templates/Platform
          crumblingPlatformTemplate: /Templates/Crumbling
          collectibleGeneratorTemplate: /Templates/Coin
          autoGenerateCollectibles: true
      - CarLevelGeneratorPlugin: {template: /Templates/Car}
      - RingLevelGeneratorPlugin: {template: /Templates/Ring}
      - FanLevelGeneratorPlugin: {template: /Templates/Fan, offset: [0.5, 1]}
      - RedObstacleLevelGeneratorPlugin:
          priorityOrder: 1
          leaningObstacleTemplate: /Templates/Board
          cylinderObstacelTemplate: /Templates/Cylinder
          stairCylindersObstacelTemplate: /Templates/Stairs
      - CollectibleLevelGeneratorPlugin
      - FinishRampLevelGeneratorPlugin: {template: /Templates/Ramp}
      - DominoLevelGeneratorPlugin: {template: /Templates/Domino}
      - SpringPlatformLevelGeneratorPlugin: {template: /Templates/Spring}
      - CarControlGuideLevelGeneratorPlugin: {template: /Templates/Guide}
  - name: Templates
    active: false
    children:
      - {name: Platform}
      - {name: Crumbling}
      - {name: Coin}
      - {name: Car}
      - {name: Ring, rotation: [0, 90, 0]}
      - {name: Fan}
      - {name: Board, rotation: [30, 0, 0], scale: [0.5, 1, 1]}
      - {name: Cylinder}
      - {name: Stairs}
      - {name: Ramp}
      - {name: Domino, components: [MeshRenderer, PrimitiveMesh: {shape: Cube}]}
      - {name: Spring, scale: [1, 0.2, 3]}
      - {name: Guide}
)";

class LevelGenerators : public zel::testing::WorldTest {
protected:
    LevelGenerator& level(const std::vector<std::string>& image) {
        Object& root = spawn(kLevel);
        auto& g = *root.getComponent<LevelGenerator>();
        g.textures = {texture(image)};
        return g;
    }
    Ref<Texture> texture(const std::vector<std::string>& image) {
        auto& t =
            *static_cast<Texture*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Texture>().create())));
        testing::fillTexture(drawImage(image, kLegend), t);
        return t;
    }
    static std::vector<Object*> made(LevelGenerator& g, const std::string& name) {
        std::vector<Object*> out;
        for (size_t i = 0; i < g.transform().childCount(); ++i) {
            Object& o = g.transform().child(i).object();
            if (o.name() == name) out.push_back(&o);
        }
        return out;
    }
    static void expectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    template <class T>
    static T& plugin(LevelGenerator& g) {
        return *g.transform().find("Plugins")->object().getComponent<T>();
    }
};

std::string errorOf(LevelGenerator& g) {
    try {
        g.generate();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Each pixel of a single-template colour is one instance, measured from the car: distance along z, height on y.
TEST_F(LevelGenerators, SingleTemplatePixelsAreEachPlacedFromTheCar) {
    auto& g = level({
        ".........i",  // ring at (9, 4)
        "..........",
        ".....c....",  // car at (5, 2)
        "..........",
        "..ff......",  // two fans side by side
    });
    g.generate();
    ASSERT_EQ(made(g, "Ring").size(), 1u);
    Object& ring = *made(g, "Ring")[0];
    expectNear(ring.transform().localPosition(), {0, 2, 4});
    EXPECT_NEAR(ring.transform().localEulerAngles().y, 90, 1e-3f);  // the template's rotation
    EXPECT_EQ(ring.tag(), "LevelGenerator");
    auto fans = made(g, "Fan");
    ASSERT_EQ(fans.size(), 2u);
    expectNear(fans[0]->transform().localPosition(), {0, -2 + 1, -3 + 0.5f});
    expectNear(fans[1]->transform().localPosition(), {0, -2 + 1, -2 + 0.5f});
    expectNear(made(g, "Car")[0]->transform().localPosition(), {0, 0, 0});
    EXPECT_TRUE(log.contains("Generating instance at (0, 2, 4) for RingLevelGeneratorPlugin"));
    EXPECT_TRUE(log.contains("Generating ring"));
}

// Platforms are one object per area of a ground colour, stretched over it; red areas lean onto the platform at
// their right, stand as stair cylinders or as a cylinder half a unit below their pixel.
TEST_F(LevelGenerators, PlatformsAndRedObstaclesFollowTheShapes) {
    auto& g = level({
        ".......RR.",  // stair cylinders on top of the side platform
        ".....Rhh..",
        "..R..Rhh..",  // a column with nothing at its right: nothing
        ".cR..Rhh.R",  // a single red pixel: a cylinder
        ".gggggggkk",
    });
    g.generate();
    EXPECT_EQ(errors(), 0);
    auto platforms = made(g, "Platform");
    ASSERT_EQ(platforms.size(), 2u);
    // Ground: pixels x 1..7 of row 0, car at (1, 1).
    expectNear(platforms[0]->transform().localPosition(), {0, -1, 3});
    expectNear(platforms[0]->transform().localScale(), {1, 1, 7});
    // Side: x 6..7, rows 1..3.
    expectNear(platforms[1]->transform().localPosition(), {0, 1, 5.5f});
    expectNear(platforms[1]->transform().localScale(), {1, 3, 2});
    ASSERT_EQ(made(g, "Crumbling").size(), 1u);
    expectNear(made(g, "Crumbling")[0]->transform().localScale(), {1, 1, 2});

    ASSERT_EQ(made(g, "Board").size(), 1u);
    Transform& board = made(g, "Board")[0]->transform();
    float sideTop = 2.5f, sideLeft = 4.5f;
    EXPECT_NEAR(board.localScale().y, (sideTop - -0.5f) / std::cos(30 * math::kDegToRad), 1e-4f);
    EXPECT_NEAR(board.localScale().z, 2, 1e-6f);
    EXPECT_NEAR(board.localScale().x, 0.5f, 1e-6f);
    // The board's top back edge rests just under the side platform's top front edge.
    Vec3 edge = board.localPosition() +
                board.localRotation() * Vec3{0, board.localScale().y * 0.5f, board.localScale().z * -0.5f};
    expectNear(edge, {0, sideTop - 0.1f, sideLeft});

    ASSERT_EQ(made(g, "Cylinder").size(), 1u);
    expectNear(made(g, "Cylinder")[0]->transform().localPosition(), {0, -0.5f, 8});
    ASSERT_EQ(made(g, "Stairs").size(), 1u);
    expectNear(made(g, "Stairs")[0]->transform().localPosition(), {0, 4 - 1 - 0.5f, 7.5f - 1 + 0.5f + 0.5f});
    EXPECT_NEAR(made(g, "Stairs")[0]->transform().localScale().y, 1, 1e-6f);
}

TEST_F(LevelGenerators, CollectiblesNeedAPlatformUnderThem) {
    auto& onGround = level({".c.o", ".ggg"});
    onGround.generate();
    ASSERT_EQ(made(onGround, "Coin").size(), 1u);
    expectNear(made(onGround, "Coin")[0]->transform().localPosition(), {0, 0, 2});

    auto& floating = level({"...o", ".c..", ".ggg"});
    EXPECT_EQ(errorOf(floating), "Could not identify platform for a collectible");
    auto& noGround = level({".R..", ".c..", ".ggg"});
    EXPECT_EQ(errorOf(noGround), "Cannot recognize red obstacle's ground");
}

TEST_F(LevelGenerators, RampDominoesSpringsAndGuidesArePlacedTheirWay) {
    auto& g = level({
        ".aa.....",
        ".aa.sss.",
        ".c.dddF.",
        ".ggggggg",
    });
    auto& dominoes = plugin<DominoLevelGeneratorPlugin>(g);
    std::vector<Ref<Material>> materials;
    for (int i = 0; i < 2; ++i)
        materials.push_back(
            *static_cast<Material*>(world.resources().keep(std::unique_ptr<Entity>(Types::get<Material>().create()))));
    dominoes.dominoMaterials = materials;
    g.generate();
    EXPECT_EQ(errors(), 0);
    expectNear(made(g, "Ramp")[0]->transform().localPosition(), {0, -0.25f, 5 - 0.5f});
    auto placed = made(g, "Domino");
    ASSERT_EQ(placed.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(placed[k]->getComponent<MeshRenderer>()->sharedMaterial(0), materials[k % 2].get()) << k;
    // A straight run of springs is one platform, stretched along x.
    ASSERT_EQ(made(g, "Spring").size(), 1u);
    Transform& spring = made(g, "Spring")[0]->transform();
    expectNear(spring.localPosition(), {0, 1, 4});
    expectNear(spring.localScale(), {3, 0.2f, 3});
    ASSERT_EQ(made(g, "Guide").size(), 1u);
    expectNear(made(g, "Guide")[0]->transform().localPosition(), {0, 1.5f, 0.5f});
    expectNear(made(g, "Guide")[0]->transform().localScale(), {1, 2, 2});
}

TEST_F(LevelGenerators, MissingPiecesLogAndPlaceNothing) {
    // No finish pixel, dominoes without materials: warnings, no crash.
    auto& g = level({".c.d", ".ggg"});
    g.generate();
    EXPECT_EQ(made(g, "Domino").size(), 1u);
    EXPECT_TRUE(log.contains("no finish ramp was placed", LogLevel::Warning));
    EXPECT_TRUE(log.contains("no domino materials", LogLevel::Warning));
    EXPECT_EQ(errors(), 0);

    // No car pixel: nothing can be measured, so nothing is placed.
    auto& carless = level({"...f", ".ggg"});
    carless.generate();
    EXPECT_TRUE(made(carless, "Platform").empty());
    EXPECT_TRUE(made(carless, "Fan").empty());
    EXPECT_TRUE(log.contains("no car pixel", LogLevel::Error));

    // A template left out: logged, the rest is placed.
    auto& untemplated = level({".cf", ".gg"});
    plugin<FanLevelGeneratorPlugin>(untemplated).templateObject = {};
    untemplated.generate();
    EXPECT_TRUE(log.contains("the template is undefined", LogLevel::Warning));
    EXPECT_EQ(made(untemplated, "Platform").size(), 1u);
}

TEST_F(LevelGenerators, RunsStopWithAClearReason) {
    auto& noCarPlugin = level({".c", ".g"});
    std::erase_if(noCarPlugin.plugins,
                  [](const Ref<LevelGeneratorPlugin>& p) { return dynamic_cast<CarLevelGeneratorPlugin*>(p.get()); });
    EXPECT_EQ(errorOf(noCarPlugin), "Plugin not found");

    auto& unknown = level({".cx", ".gg"});
    EXPECT_EQ(errorOf(unknown), "Unknown colour #1AE666 at [2,1] of layer 0");

    auto& noCrumblingTemplate = level({".ck", ".gg"});
    plugin<PlatformLevelGeneratorPlugin>(noCrumblingTemplate).crumblingPlatformTemplate = {};
    EXPECT_EQ(errorOf(noCrumblingTemplate), "No platform template fits the colour #994C00");
    // Without crumbling, a crumbling area is an ordinary platform.
    auto& steady = level({".ck", ".gg"});
    plugin<PlatformLevelGeneratorPlugin>(steady).crumblingPlatformTemplate = {};
    plugin<PlatformLevelGeneratorPlugin>(steady).enableCrumbling = false;
    steady.generate();
    EXPECT_EQ(made(steady, "Platform").size(), 2u);

    // Near a ground colour is not a ground colour: ground is compared exactly, so nothing would claim it.
    auto& nearGround = level({".c.", ".gy"});
    EXPECT_EQ(errorOf(nearGround), "Unknown colour #818080 at [2,0] of layer 0");

    auto& noImage = level({".c"});
    noImage.textures.push_back({});
    EXPECT_EQ(errorOf(noImage), "Layer 1 has no level image");
}

// A second run starts from nothing: the plug-ins forget the first run's pixels, and clearing removes what it made.
TEST_F(LevelGenerators, ASecondRunAfterClearingMakesTheSame) {
    auto& g = level({".c.f", ".ggg"});
    g.generate();
    size_t first = g.transform().childCount();
    g.clearGenerated();
    world.step();
    EXPECT_EQ(g.transform().childCount(), 3u);  // Colours, Plugins, Templates
    g.generate();
    EXPECT_EQ(g.transform().childCount(), first);
    EXPECT_EQ(plugin<FanLevelGeneratorPlugin>(g).coordsInTexture.size(), 1u);
    EXPECT_EQ(plugin<PlatformLevelGeneratorPlugin>(g).shapes.size(), 1u);
}

// Layers share the car: a later layer finds the car plug-in of an earlier one.
TEST_F(LevelGenerators, LaterLayersMeasureFromTheCarOfAnEarlierOne) {
    auto& g = level({".c.", ".gg"});
    g.textures.push_back(texture({"...", "..f"}));
    plugin<FanLevelGeneratorPlugin>(g).textureLayer = 1;
    g.generate();
    ASSERT_EQ(made(g, "Fan").size(), 1u);
    expectNear(made(g, "Fan")[0]->transform().localPosition(), {0, -1 + 1, 1 + 0.5f});
}

/// Bends nothing, but lifts everything by 10 and turns it a quarter about y, so that its use shows.
class LiftingTransformer : public OrientationTransformer {
public:
    static void describe(TypeBuilder<LiftingTransformer>&) {}
    Vec3 transformPosition(Vec3 p) override { return p + Vec3{0, 10, 0}; }
    Vec3 getTangent(Vec3) override { return Vec3::forward(); }
    Vec3 getNormal(Vec3) override { return Vec3::right(); }
    Quat transformRotation(Vec3, Quat r) override { return Quat::euler(0, 90, 0) * r; }
    float getDistance(Vec3 p) override { return p.z; }
    Vec3 getNormalAtDistance(float) override { return Vec3::right(); }
    Vec3 getTangentAtDistance(float) override { return Vec3::forward(); }
    Vec3 getPositionAtDistance(float d) override { return {0, 0, d}; }
    bool isWithinAffinity(Vec3) override { return true; }
};

TEST_F(LevelGenerators, TheOrientationTransformerBendsAllButCylindersAndSprings) {
    auto& g = level({"....R", ".c.Fs", ".gggg"});
    auto& bend = g.object().addComponent<LiftingTransformer>();
    g.orientationTransformer = bend;
    g.generate();
    expectNear(made(g, "Platform")[0]->transform().localPosition(), {0, 9, 1.5f});
    EXPECT_NEAR(made(g, "Platform")[0]->transform().localEulerAngles().y, 90, 1e-3f);
    // up = tangent x normal = forward x right: (0, 1, 0) here... moved by -0.25 up and -0.5 along the tangent.
    Vec3 up = Vec3::cross(Vec3::forward(), Vec3::right());
    expectNear(made(g, "Ramp")[0]->transform().localPosition(), Vec3{0, 10, 2} + up * -0.25f - Vec3::forward() * 0.5f);
    expectNear(made(g, "Cylinder")[0]->transform().localPosition(), {0, 0.5f, 3});
    expectNear(made(g, "Spring")[0]->transform().localPosition(), {0, 0, 3});
}

}  // namespace
}  // namespace zel::game
