/*
 * Sends touches to the plane and checks how a guide point accepts them, holds the control point
 * within bounds, measures progress and completes by itself. Progress runs from 1 at the start to 0
 * at the solution. The weights that define the solution must be set between build() and the first
 * frame, and the point needs a few frames more before it has measured its starting distance. Tests
 * that loop destroy the level after each pass, so a new one is built from the template.
 */
#include "blend_shape_scene.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/guide/blendshape/blend_shape_progress.hpp"

namespace zel::game {
namespace {

class BlendShapePoint : public testing::BlendShapeScene {
protected:
    BlendShapePoint() { Types::get<BlendShapeCutScene>(); }

    /// The toy smiles at 60 in the template, so the solution is an offset of 0.3.
    BlendShapeGuidePoint& smiling(const std::string& pointFields = "") {
        build(line("Line", kSmileFrown), pointFields);
        setWeight("Smile", 60);
        step(5);  // the first frame and four ends of frame
        return point();
    }
    // The object is spawned outside the level, so destroying the level's root does not remove it.
    void switchesOn() { spawn("name: Switches\ncomponents: [FeatureFlags]"); }
    Vec3 touchPoint() const { return onPlane(kCenter); }
};

TEST_F(BlendShapePoint, ATouchDownMustLandNearTheControlPoint) {
    // The accepted reach lies somewhere between 0.4 and 0.6 from the touch; the exact limit is not
    // fixed here.
    for (auto [away, accepted] : {std::pair{0.6f, false}, {0.4f, true}}) {
        BlendShapeGuidePoint& p = smiling();
        handle().setPosition(touchPoint() + Vec3(away, 0, 0));
        press(kCenter);
        EXPECT_EQ(p.isTouchDown, accepted) << away << " away";
        release(kCenter);
        destroyImmediate(*root);
    }
}

TEST_F(BlendShapePoint, TheControlPointStaysInTheLinesBox) {
    BlendShapeGuidePoint& p = smiling();
    EXPECT_NEAR(p.getBounds().size().x, 1.5f, 1e-5f);  // the line's metre, times 1.5
    press(kCenter);
    // Four moves take the touch from x 270 to 510, far enough to push the control point against
    // the box. Half of its 1.5 width is the 0.75 expected below.
    for (int i = 0; i < 4; ++i) move({270.0f + 60 * float(i + 1), 480});
    EXPECT_NEAR(handle().position().x, 0.75f, 1e-5f);
    for (int i = 0; i < 4; ++i) press(kCenter), release(kCenter);  // a box taken again at each touch stays put
    EXPECT_NEAR(p.getBounds().size().x, 1.5f, 1e-5f);
    // A position already inside the box comes back unchanged.
    EXPECT_EQ(p.snapToBounds(Vec3(0.1f, 0, 0)), Vec3(0.1f, 0, 0));
}

TEST_F(BlendShapePoint, ProgressIsTheDistanceLeftBeyondTheLeniency) {
    build(line("Line", kSmileFrown));
    setWeight("Smile", 60);
    // One frame short of the measurement: progress still reads 1 here, and the next step completes
    // it.
    step(4);
    EXPECT_EQ(point().getProgress(), 1);  // not measured yet
    step();
    BlendShapeGuidePoint& p = point();
    EXPECT_NEAR(p.getTargetLocalPosition().x, 0.3f, 1e-6f);
    struct {
        // The start is 0.3 from the solution and the leniency is 0.03. At 0.15 the remaining
        // distance is 0.15, so progress is (0.15 - 0.03) / (0.3 - 0.03). At -0.3 the distance has
        // doubled and the result is clamped to 1.
        float x, linear;
    } cases[] = {{0, 1}, {0.15f, 0.12f / 0.27f}, {0.27f, 0}, {0.3f, 0}, {-0.3f, 1}};
    for (auto c : cases) {
        slide(c.x);
        p.progressEase = Ease::Linear;
        EXPECT_NEAR(p.getProgress(), c.linear, 1e-5f) << "at " << c.x;
        // The ease is applied to the linear result, so InQuad simply squares it.
        p.progressEase = Ease::InQuad;
        EXPECT_NEAR(p.getProgress(), c.linear * c.linear, 1e-5f) << "at " << c.x;
    }
    EXPECT_FLOAT_EQ(p.getGuidePointSpriteScaleForProgress(0.5f), 0.95f);
}

TEST_F(BlendShapePoint, ASolvedStartMeasuresFromAFixedDistance) {
    for (bool hints : {false, true}) {
        // Switches come on in the second pass only, because they would outlive the first level.
        if (hints) switchesOn();
        // No weight is set, so the control point already stands on the solution and there is no
        // starting distance to divide by. The same offset of 0.1 then reads 0.2 without switches
        // and 0.4 with them.
        build(line("Line", kSmileFrown));
        step(5);
        slide(0.1f);
        EXPECT_NEAR(point().getProgress(), hints ? 0.4f : 0.2f, 1e-5f);
        destroyImmediate(*root);
    }
}

TEST_F(BlendShapePoint, AutocompletionGlidesOnceToTheSolutionAndStopsThePlane) {
    BlendShapeGuidePoint& p = smiling();
    EXPECT_TRUE(p.autocomplete(0.25f));
    EXPECT_TRUE(p.autocompleted);
    // Twenty frames outlast the quarter second, which is fifteen.
    step(20);
    EXPECT_NEAR(handle().localPosition().x, 0.3f, 1e-5f);
    EXPECT_NEAR(weight("Smile"), 60, 1e-3f);
    EXPECT_FALSE(root->find("Plane")->getComponent<TouchPlane>()->enabled());
    // Moved away by hand to show that a repeated call still returns true but leaves the control
    // point alone.
    handle().setLocalPosition(Vec3::zero());
    EXPECT_TRUE(p.autocomplete(0.25f));  // no second glide
    step(20);
    EXPECT_EQ(handle().localPosition(), Vec3::zero());
}

TEST_F(BlendShapePoint, WithEveryLineIgnoredTheGlideEndsAtThePointsOrigin) {
    build(line("Line", std::string(kSmileFrown) + ", ignoreProgress: true"));
    setWeight("Smile", 60);
    // Starts away from the origin, so that a glide back to it can be seen.
    handle().setLocalPosition({0.2f, 0, 0});
    step(5);
    point().autocomplete(0.1f);
    step(10);
    EXPECT_EQ(handle().localPosition(), Vec3::zero());
    // The line still does not count towards progress, but the glide uses its target again.
    build(line("Line", std::string(kSmileFrown) + ", ignoreProgress: true, forceIncludeInAutocomplete: true"));
    setWeight("Smile", 60);
    step(5);
    point().autocomplete(0.1f);
    step(10);
    EXPECT_NEAR(handle().localPosition().x, 0.3f, 1e-5f);
}

TEST_F(BlendShapePoint, HiddenShapesShowOnlyWhileHeld) {
    // The line sits left of the touch point, so the held control point reads an offset of 0.25.
    build(line("Line", kSmileFrown, "BlendShapeGuideLine", "            position: [-0.25, 0, 0]\n"),
          ", onlyShowBlendShapesWhenTouchDown: true");
    handle().setPosition(touchPoint());
    step(5);
    EXPECT_EQ(weight("Smile"), 0);
    press(kCenter);
    step(15);
    EXPECT_NEAR(weight("Smile"), 50, 1e-3f);
    release(kCenter);
    step(15);
    EXPECT_EQ(weight("Smile"), 0);
    press(kCenter);
    // Three frames are too few for the shape to appear fully, so the cancellation interrupts it
    // partway and must still bring it back to 0.
    step(3);
    EXPECT_GT(weight("Smile"), 0);
    point().cancelTouch();
    step(15);
    EXPECT_EQ(weight("Smile"), 0);
}

TEST_F(BlendShapePoint, TheStepsMeasureDecidesWhetherTheCircleGivesHints) {
    for (const char* measure :
         {"{BlendShapeAccumulatedMovementProgressProvider: {targetAccumulateProgress: 2}}", "AndProgressProvider"}) {
        build(line("Line", kSmileFrown), "",
              std::string("  - name: Step\n    components: [{BlendShapeCutScene: {progressProvider: /Step}}, ") +
                  measure + "]\n");
        step(5);
        BlendShapeGuidePoint& p = point();
        ProgressProvider* expected = root->find("Step")->getComponent<ProgressProvider>();
        EXPECT_EQ(p.progressProvider.get(), expected) << measure;
        // The cast gives null for AndProgressProvider, so hints are expected only for the
        // accumulated measure.
        bool accumulated = dynamic_cast<BlendShapeAccumulatedMovementProgressProvider*>(expected);
        EXPECT_EQ(p.allowGreenCircleHints, accumulated) << measure;
        if (accumulated) {
            // With that measure the point reports the step's progress, not its own distance.
            EXPECT_EQ(p.getProgress(), expected->getProgress());
        }
        destroyImmediate(*root);
    }
}

TEST_F(BlendShapePoint, APointWithoutLinesIsATemplateFault) {
    // The point is built with its handle but no line below it.
    build("");
    step();
    EXPECT_TRUE(log.contains("has no guide line", LogLevel::Error));
}

}  // namespace
}  // namespace zel::game
