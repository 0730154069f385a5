/*
 * Moves a control point along world x, runs a frame and checks what a guide line makes of the
 * offset: face weights, a rotation or a position. build() creates the level without stepping it,
 * so a test can still set the template's weights or remove a component before the first frame,
 * when the line reads its target. The lines reach 0.5 either side of their centre, so an offset of
 * 0.25 is a ratio of 0.5 and, unscaled, a weight of 50.
 */
#include "blend_shape_scene.hpp"
#include "engine/scene/transform.hpp"

#include <utility>
#include <vector>

namespace zel::game {
namespace {

/// A line that keeps every weight call it makes.
class RecordingLine : public BlendShapeGuideLine {
public:
    // Empty because the base's fields are already described there and calls is not read from a
    // scene.
    static void describe(TypeBuilder<RecordingLine>&) {}
    std::vector<std::pair<int, float>> calls;
    void setBlendShapeValue(int index, float value) override {
        calls.emplace_back(index, value);
        // The call is passed on, so a recorded line still behaves like an ordinary one.
        BlendShapeGuideLine::setBlendShapeValue(index, value);
    }
};

class GuideLines : public testing::BlendShapeScene {
protected:
    // Makes the type known before a scene text names RecordingLine.
    GuideLines() { Types::get<RecordingLine>(); }
};

TEST_F(GuideLines, TheControlPointsOffsetBecomesTheFacesWeights) {
    struct Case {
        std::string fields;
        float x;
        const char* shape;
        float expected;
        const char* other;
        float otherExpected;
        // Signed, and taken before blendShapeScale: with a scale of 0.5 the weight drops from 50
        // to 25 while the ratio stays 0.5. Reversal likewise leaves the ratio at 0 while both
        // weights read 100.
        float ratio;
    } cases[] = {
        {kSmileFrown, 0.25f, "Smile", 50, "Frown", 0, 0.5f},
        {kSmileFrown, 0.8f, "Smile", 100, "Frown", 0, 1},  // clamped to the line's end
        {kSmileFrown, -0.25f, "Frown", 50, "Smile", 0, -0.5f},
        {std::string(kSmileFrown) + ", blendShapeScale: 0.5", 0.25f, "Smile", 25, "Frown", 0, 0.5f},
        {std::string(kSmileFrown) + ", reversed: true", 0, "Smile", 100, "Frown", 100, 0},
        // Only a positive shape: offsets beyond the centre read as 0.
        {std::string(kFace) + ", positionBlendShapeName: Smile, negativeBlendShapeName: Nope", -0.25f, "Smile", 0,
         "Frown", 0, 0},
        // Centred: one shape, the ratio's size, either way.
        {std::string(kFace) + ", blendShapeName: Open, centered: true", -0.3f, "Open", 60, "Smile", 0, -0.6f},
        {std::string(kFace) + ", blendShapeName: Open, centered: true", 0.3f, "Open", 60, "Smile", 0, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + " at " + std::to_string(c.x));
        build(line("Line", c.fields));
        step();
        slide(c.x);
        EXPECT_NEAR(weight(c.shape), c.expected, 1e-3f);
        EXPECT_NEAR(weight(c.other), c.otherExpected, 1e-3f);
        EXPECT_NEAR(lineAt("Line").getRatio(), c.ratio, 1e-5f);
        destroyImmediate(*root);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(GuideLines, TheTemplatesWeightsAreTheTargetWithADeadZone) {
    build(line("Line", kSmileFrown));
    // This must come before the first step, because the line then turns the weight into its target
    // and takes the weight over. A weight of 60 is 0.6 of the 0.5 half length, hence 0.3 below.
    setWeight("Smile", 60);
    step();
    BlendShapeGuideLine& l = lineAt("Line");
    EXPECT_FLOAT_EQ(l.originalPositiveBlendShapeValue, 60);
    EXPECT_NEAR(l.targetX, 0.3f, 1e-6f);
    EXPECT_EQ(weight("Smile"), 0);  // the line owns the weight from its first frame
    // The expected values fit the distance to 0.3, less a dead zone of 0.1, divided by 0.5 and
    // clamped to 0..1. At -0.1 the distance is 0.4, which gives 0.6; at 0.2 and 0.4 it lies within
    // the dead zone.
    for (auto [x, expected] : {std::pair{0.2f, 0.0f}, {0.4f, 0.0f}, {-0.1f, 0.6f}, {-0.3f, 1.0f}, {-0.5f, 1.0f}}) {
        slide(x);
        EXPECT_NEAR(l.getProgress(), expected, 1e-5f) << "at " << x;
    }
}

TEST_F(GuideLines, AShapeTheMeshLacksIsLoggedAndNeverWritten) {
    build(line("Line", std::string(kFace) + ", blendShapeName: Nope, centered: true", "RecordingLine"));
    step();
    slide(0.3f);
    slide(-0.3f);
    auto& l = lineAt<RecordingLine>("Line");
    EXPECT_EQ(l.positiveBlendShapeIndex, -1);
    // No call at all may be made: the line has to check the index itself instead of handing -1 to
    // setBlendShapeValue.
    EXPECT_TRUE(l.calls.empty());
    EXPECT_TRUE(log.contains("Unable to find blend shape: Nope for object: Body"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(GuideLines, OneSidedLinesHaveASmallerBoxOnTheirSide) {
    build(line("Both", kSmileFrown) + line("Pos", std::string(kFace) + ", positionBlendShapeName: Smile"));
    step();
    Bounds both = lineAt("Both").bounds, pos = lineAt("Pos").bounds;
    EXPECT_NEAR(both.center.x, 0, 1e-5f);
    EXPECT_NEAR(both.size().x, 1, 1e-5f);
    // The one-sided box runs from -0.075 to 0.575. It covers the positive half and reaches a
    // little past both of its ends, including the centre.
    EXPECT_NEAR(pos.center.x, 0.25f, 1e-5f);
    EXPECT_NEAR(pos.size().x, 0.65f, 1e-5f);
}

TEST_F(GuideLines, ALineWithAMeshButNoMapIsATemplateFault) {
    build(line("Line", kSmileFrown));
    // Removed before the first frame, so the line starts with a mesh but without its map.
    world.destroyNow(*face().object().getComponent<BlendShapeMap>());
    step(2);
    EXPECT_TRUE(log.contains("needs a BlendShapeMap on Body", LogLevel::Error));
}

TEST_F(GuideLines, ACentredRotationLineTurnsHalfwayAtHalfADrag) {
    // The object starts turned 30 degrees; its positive pose is the identity.
    build(
        line("Line", "centered: true, movedObject: /Lid, positiveLocalTransform: /Open, negativeLocalTransform: /Shut",
             "TransformGuideLine"),
        "", "  - {name: Lid, rotation: [0, 30, 0]}\n  - {name: Open}\n  - {name: Shut, rotation: [0, 90, 0]}\n");
    step();
    Transform& lid = root->find("Lid")->transform();
    EXPECT_NEAR(lid.localEulerAngles().y, 30, 1e-3f);  // kept from the template
    struct {
        // From the starting 30 degrees, half a drag covers half the way to a pose: towards 90 it
        // gives 60, towards 0 it gives 15. The last case returns to the centre and must read 30
        // again, so the rotation may not build up from frame to frame.
        float x, yaw;
    } cases[] = {{-0.25f, 60}, {0.25f, 15}, {0.5f, 0}, {0, 30}};
    for (auto c : cases) {
        slide(c.x);
        // Comparing the angle between rotations avoids depending on which Euler angles describe
        // them.
        EXPECT_NEAR(Quat::angle(lid.localRotation(), Quat::euler(0, c.yaw, 0)), 0, 0.5f) << "at " << c.x;
    }
}

TEST_F(GuideLines, ARotationLineThatIsNotCentredFollowsBothSides) {
    build(line("Line", "movedObject: /Lid, positiveLocalTransform: /Open, negativeLocalTransform: /Shut",
               "TransformGuideLine"),
          "", "  - {name: Lid}\n  - {name: Open, rotation: [0, -90, 0]}\n  - {name: Shut, rotation: [0, 90, 0]}\n");
    step();
    Transform& lid = root->find("Lid")->transform();
    // At the two ends the object has to take on the full pose of that side.
    for (auto [x, yaw] : {std::pair{0.5f, -90.0f}, {-0.5f, 90.0f}}) {
        slide(x);
        EXPECT_NEAR(Quat::angle(lid.localRotation(), Quat::euler(0, yaw, 0)), 0, 0.5f) << "at " << x;
    }
}

TEST_F(GuideLines, APositionLinePlacesItsObjectOnTheLine) {
    build(line("Line",
               "movedObject: /Ball, movedObjectPositionOffset: [0, 1, 0], ignoreAxisZ: true, targetTransform: /Goal",
               "TransformPositionGuideLine"),
          "", "  - {name: Ball, position: [0, 0, 3]}\n  - {name: Goal, position: [0.8, 0, 0]}\n");
    step();
    // The goal lies beyond the line's end at 0.5, and the target keeps its full offset.
    EXPECT_NEAR(lineAt("Line").targetX, 0.8f, 1e-5f);  // not clamped
    for (float x : {0.3f, -0.4f}) {
        slide(x);
        Vec3 ball = root->find("Ball")->transform().position();
        EXPECT_NEAR(ball.x, x, 1e-5f);
        // The height comes from the position offset, while z stays at the ball's own 3 because
        // that axis is ignored.
        EXPECT_NEAR(ball.y, 1, 1e-5f);
        EXPECT_NEAR(ball.z, 3, 1e-5f);
    }
}

}  // namespace
}  // namespace zel::game
