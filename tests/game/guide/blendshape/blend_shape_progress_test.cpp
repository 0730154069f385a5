/*
 * Checks two measures that sum up a level's progress: one adds up how much the lines have changed,
 * the other averages the guide points. The lines' progress is written directly and read back
 * without a frame in between, so the lines cannot recompute it.
 */
#include "game/guide/blendshape/blend_shape_progress.hpp"
#include "blend_shape_scene.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"

namespace zel::game {
namespace {

using BlendShapeMovement = testing::BlendShapeScene;

TEST_F(BlendShapeMovement, EveryChangeOfTheLinesCountsEitherWay) {
    // Three lines far from their targets: each starts at progress 1.
    std::string far = std::string(kSmileFrown) + ", targetX: 0.5";
    build(line("A", far) + line("B", far) + line("C", far), "",
          "  - name: Measure\n    components: [{BlendShapeAccumulatedMovementProgressProvider: "
          "{targetAccumulateProgress: 2}}]\n");
    // A full length from the target at 0.5, so the three lines start at 1 and the initial sum is
    // 3.
    handle().setPosition({-0.5f, 0, 0});
    step();
    auto& measure = *root->find("Measure")->getComponent<BlendShapeAccumulatedMovementProgressProvider>();
    ASSERT_EQ(measure.lines.size(), 3u);
    EXPECT_FLOAT_EQ(measure.initialAccumulatedProgress, 3);
    // Movement adds up whichever way it goes, and the result is 1 minus the sum over the target of
    // 2. This change of 1 gives 0.5, the change back by 0.5 gives 0.25, and B's change of 1 brings
    // the sum to 2.5 and the result to -0.25.
    lineAt("A").progress = 0;
    EXPECT_FLOAT_EQ(measure.getProgress(), 0.5f);
    lineAt("A").progress = 0.5f;
    EXPECT_FLOAT_EQ(measure.getProgress(), 0.25f);
    EXPECT_FLOAT_EQ(measure.getProgress(), 0.25f);  // nothing moved since
    lineAt("B").progress = 0;
    EXPECT_FLOAT_EQ(measure.getProgress(), -0.25f);  // unclamped
    measure.targetAccumulateProgress = 0;
    // A target of zero must throw instead of being divided by.
    EXPECT_THROW(measure.getProgress(), std::runtime_error);
}

TEST_F(BlendShapeMovement, ThePointsMeasureIsTheMeanOfThePointsThatCount) {
    for (bool ignored : {false, true}) {
        std::string far = std::string(kSmileFrown) + ", targetX: 0.5";
        build(line("A", far), ignored ? ", ignoreProgress: true" : "",
              "  - name: Measure\n    components: [BlendShapeProgressProvider]\n");
        step(4);
        auto& measure = *root->find("Measure")->getComponent<BlendShapeProgressProvider>();
        ASSERT_EQ(measure.points.size(), ignored ? 0u : 1u);
        slide(0.2f);
        // With its only point ignored, the measure has nothing to average and reports 1, as if
        // nothing had been solved.
        float expected = ignored ? 1.0f : point().getProgress();
        EXPECT_FLOAT_EQ(measure.getProgress(), expected) << ignored;
        EXPECT_FLOAT_EQ(measure.lastProgress, expected);
        if (!ignored) {
            EXPECT_LT(expected, 1) << "the point has moved toward its target";
        }
        destroyImmediate(*root);
    }
}

}  // namespace
}  // namespace zel::game
