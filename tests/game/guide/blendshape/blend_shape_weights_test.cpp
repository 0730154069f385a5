/*
 * Covers the parts that name, store and write the toy's face weights: the map between shape names
 * and indices, the saver with its saved states, and the component that sets a single shape. The
 * tests read results from the mesh itself, in weights of 0 to 100. The last test joins them to a
 * guide point: the template's weights define the solution, and the saved state then supplies the
 * starting pose.
 */
#include "blend_shape_scene.hpp"
#include "engine/scene/object.hpp"

namespace zel::game {
namespace {

using BlendShapeWeights = testing::BlendShapeScene;

TEST_F(BlendShapeWeights, TheModelMapsTheToysFaceInIndexOrder) {
    build(line("Line", kSmileFrown));
    auto* map = face().object().getComponent<BlendShapeMap>();
    ASSERT_NE(map, nullptr);  // added while the level was being created
    EXPECT_EQ(BlendShapeMap::getBlendShapeNames(face().object()),
              (std::vector<std::string>{"Smile", "Frown", "Blink", "Open"}));
    EXPECT_EQ(map->getBlendShapeIndex("Blink"), 2);
    EXPECT_EQ(map->getBlendShapeName(3), "Open");
    // An unknown name has two outcomes: this call logs it and returns false, while
    // getBlendShapeIndex below throws.
    EXPECT_FALSE(map->tryGetBlendShapeIndex("Wink"));
    EXPECT_TRUE(log.contains("Unable to find blend shape: Wink for object: Body"));
    EXPECT_THROW(map->getBlendShapeIndex("Wink"), std::runtime_error);
    EXPECT_THROW(map->getBlendShapeName(7), std::runtime_error);
    EXPECT_TRUE(log.contains("Unable to find blend shape: 7 for object: Body"));
    // An object without a mesh gives an empty list rather than an error.
    EXPECT_TRUE(BlendShapeMap::getBlendShapeNames(*root->find("Plane")).empty());
}

TEST_F(BlendShapeWeights, TheSaverSnapshotsEveryMeshThatHasShapes) {
    Object& toy = spawn(R"(
name: Toy
components: [BlendShapeModel]
children:
  - {use: figures/toy_model, name: Model}
  - {name: Bare, components: [SkinnedMeshRenderer]}
  - name: Saver
    components: [{BlendShapeSaver: {model: /}}]
)");
    auto& body = *toy.find("Model/Body")->getComponent<SkinnedMeshRenderer>();
    // Indices 1 and 3 are Frown and Open, which puts 40 and 25 in the second and fourth places of
    // the saved values.
    body.setBlendShapeWeight(1, 40);
    body.setBlendShapeWeight(3, 25);
    Object& saver = *toy.find("Saver");
    saver.getComponent<BlendShapeSaver>()->generate();
    ASSERT_EQ(saver.transform().childCount(), 1u);  // the bare mesh gives none
    Object& saved = saver.transform().child(0).object();
    EXPECT_EQ(saved.name(), "Saved State (Body)");
    EXPECT_EQ(saved.getComponent<BlendShapeMap>(), nullptr);
    auto& state = *saved.getComponent<BlendShapeSavedState>();
    // The state refers to the mesh it was taken from, so restoring needs no search.
    EXPECT_EQ(state.renderer.get(), &body);
    EXPECT_EQ(state.names, (std::vector<std::string>{"Smile", "Frown", "Blink", "Open"}));
    EXPECT_EQ(state.values, (std::vector<float>{0, 40, 0, 25}));
    EXPECT_EQ(errors(), 0);
}

TEST_F(BlendShapeWeights, ASavedStateRestoresAtOnceOrEasesIn) {
    build(line("Line", kSmileFrown), "",
          "  - name: Saved\n    components: [{BlendShapeSavedState: {renderer: /Toy/Model/Body:SkinnedMeshRenderer, "
          "names: [Open, Blink], values: [80, 20]}}]\n");
    auto& state = *root->find("Saved")->getComponent<BlendShapeSavedState>();
    // No duration is set, so the weights are in place when the call returns. The names are listed
    // out of mesh order to show that values are matched by name.
    state.restore();
    EXPECT_EQ(weight("Open"), 80);
    EXPECT_EQ(weight("Blink"), 20);
    setWeight("Open", 0);
    state.duration = 0.5f;
    state.restore();
    step(15);
    // Fifteen frames are 0.25 of the 0.5 seconds. Out-quad at one half is 1 - 0.5 * 0.5 = 0.75,
    // and 0.75 of 80 is 60.
    EXPECT_NEAR(weight("Open"), 60, 1);  // halfway in time, out-quad
    step(20);
    EXPECT_FLOAT_EQ(weight("Open"), 80);
    // Two states that cannot be restored: two names with a single value, and a name the mesh does
    // not have.
    for (auto [names, values] :
         {std::pair<std::vector<std::string>, std::vector<float>>{{"Open", "Blink"}, {80}}, {{"Wink"}, {10}}}) {
        state.duration = 0;
        state.names = names;
        state.values = values;
        EXPECT_THROW(state.restore(), std::runtime_error);
    }
}

TEST_F(BlendShapeWeights, SetBlendShapeValueWritesWhenEnabledAndOnCall) {
    build(line("Line", kSmileFrown), "",
          "  - name: Blinker\n    components: [{SetBlendShapeValue: {skinnedMeshRenderer: "
          "/Toy/Model/Body:SkinnedMeshRenderer, name: Blink, ratio: 0.5, blendShapeScale: 0.8}}]\n");
    // Written as the component is enabled, before any frame: 0.5 * 0.8 * 100 = 40.
    EXPECT_FLOAT_EQ(weight("Blink"), 40);
    auto& set = *root->find("Blinker")->getComponent<SetBlendShapeValue>();
    set.duration = 0.25f;
    set.setBlendShapeValue(1);
    // With a duration the call only starts the change; the weight still reads 40 until frames run.
    EXPECT_FLOAT_EQ(weight("Blink"), 40);
    step(20);
    EXPECT_FLOAT_EQ(weight("Blink"), 80);
    // The ratio passed to the call replaces the one from the scene.
    EXPECT_FLOAT_EQ(set.ratio, 1);
    build(line("Line", kSmileFrown), "",
          "  - name: Wrong\n    components: [{SetBlendShapeValue: {skinnedMeshRenderer: "
          "/Toy/Model/Body:SkinnedMeshRenderer, name: Wink, ratio: 1}}]\n");
    // When the component is enabled, an unknown shape ends up as an error in the log and the level
    // is still built.
    EXPECT_TRUE(log.contains("Unable to find blend shape: Wink", LogLevel::Error));
}

TEST_F(BlendShapeWeights, AtTheStartTheSaverPutsTheWeightsAndTheControlPointBack) {
    // Hidden shapes (scale 0) and a marker line without a mesh must not spoil the sync.
    build(line("Line", kSmileFrown) +
              line("Lid", "movedObject: /Plane/Point/Handle, ignoreProgress: true", "TransformGuideLine"),
          ", onlyShowBlendShapesWhenTouchDown: true",
          "  - name: Saver\n    components: [BlendShapeSaver]\n    children:\n"
          "      - {name: Saved, components: [{BlendShapeSavedState: {renderer: /Toy/Model/Body:SkinnedMeshRenderer, "
          "names: [Smile, Frown], values: [50, 0]}}]}\n");
    setWeight("Frown", 40);  // the solution
    // The order within this first frame matters: Frown at 40 has to be read as the solution before
    // the saved Smile of 50 replaces it. The control point then moves to 0.25 to match the
    // restored face.
    step();
    EXPECT_NEAR(handle().position().x, 0.25f, 1e-5f);
    EXPECT_NEAR(lineAt("Line").getRatio(), 0.5f, 1e-5f);
    step(5);
    BlendShapeGuidePoint& p = point();
    // Frown is the negative shape, so 40 becomes 0.4 * -0.5 = -0.2.
    EXPECT_NEAR(p.getTargetLocalPosition().x, -0.2f, 1e-5f);
    EXPECT_NEAR(p.getProgress(), 1, 1e-5f);
    // The start at 0.25 is 0.45 from the solution, and 0.045 is a tenth of that, the same share as
    // 0.03 of 0.3 in the guide point's tests.
    slide(-0.2f + 0.045f);  // within the leniency of the solution
    EXPECT_NEAR(p.getProgress(), 0, 1e-5f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
