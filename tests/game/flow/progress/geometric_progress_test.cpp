/*
 * Checks the progress measures that depend on positions and colliders. They share one scale: 1
 * means untouched and 0 means solved, and some measures go below 0. Most tests build a small tree
 * with make, step a few frames so that the measure records its start, then move an object and
 * compare the answer. How a move reaches the answer differs: some measures take it in while being
 * asked, others need a frame to pass first.
 */
#include "game/flow/progress/geometric_progress.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/physics/collider.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <string>

namespace zel::game {
namespace {

// Holds the tree built last. A further call of make points `root` at a new tree, and moved() then
// acts on that one.
class Geometry : public zel::testing::WorldTest {
protected:
    /// A measure on a root beside a target at the origin and a moved object at `start`.
    template <class T>
    T& make(const std::string& measure, Vec3 start, const char* scale = "[1, 1, 1]") {
        root = &spawn("name: Root\nscale: " + std::string(scale) + "\ncomponents: [" + measure + R"(]
children:
  - {name: Target}
  - {name: Moved}
)");
        // Set in world space and before any frame has run, so a scaled root does not shift the
        // start position and the measure takes this point as its start.
        moved().setPosition(start);
        return *root->getComponent<T>();
    }
    Transform& moved() { return root->find("Moved")->transform(); }
    Object* root = nullptr;
};

// The full distance is the start less twice the leniency, and one leniency is taken off the
// current distance. From 3 with 0.5 the full distance is 2, so standing at 1.5 gives (1.5 - 0.5) /
// 2 = 0.5, and 2.6 gives 1.05, capped at 1.
TEST_F(Geometry, VicinityCountsFromTheStartLessTwiceTheLeniency) {
    struct Case {
        float start, leniency, at, expected;
    } cases[] = {
        {3, 0.5f, 2.6f, 1},    {3, 0.5f, 1.5f, 0.5f},
        {3, 0.5f, 0.5f, 0},    {1, 0.5f, 0.2f, 1},  // a start value of exactly 0 gives 1 for ever
        {0.8f, 0.5f, 0.7f, 1},                      // started nearer than twice the leniency: not solved untouched
        {0.8f, 0.5f, 0.4f, 0},                      // and solved within it
    };
    for (auto& c : cases) {
        auto& m = make<VicinityProgressProvider>(
            "{VicinityProgressProvider: {target: /Target, movedObject: /Moved, leniencyDistance: " +
                std::to_string(c.leniency) + "}}",
            {c.start, 0, 0});
        // Until the start has been recorded the measure answers 1, so an early question does not
        // count as solved.
        EXPECT_EQ(m.getProgress(), 1);
        step(6);
        EXPECT_TRUE(m.initialized);
        moved().setPosition({c.at, 0, 0});
        step();
        EXPECT_NEAR(m.getProgress(), c.expected, 1e-5) << c.start << " " << c.at;
    }
}

TEST_F(Geometry, VicinityIgnoresAxesAndCapsItsStart) {
    auto& m = make<VicinityProgressProvider>(
        "{VicinityProgressProvider: {target: /Target, movedObject: /Moved, ignoreYAxisDistance: true, "
        "maxOriginalDistanceFromTarget: 2, updateType: EndOfFrame}}",
        {4, 9, 0});
    step(6);
    // The start lies 4 away once Y is ignored and is capped to 2, so a distance of 1 is half way.
    EXPECT_FLOAT_EQ(m.originalDistanceFromTarget, 2);
    moved().setPosition({1, 5, 0});
    step();
    EXPECT_FLOAT_EQ(m.getProgress(), 0.5f);
    // Y is ignored by giving the target the moved object's own Y, here 5, so that their difference
    // on this axis is 0.
    EXPECT_TRUE(m.getTargetPosition() == Vec3(0, 5, 0));
}

// Progress falls from 1 at the centre to 0 at the edge. The radius is half the root's scale: 4
// gives 2, and a distance of 1 leaves 1 - 1 / 2 = 0.5.
TEST_F(Geometry, DistanceMeasuresLeavingTheSphere) {
    auto& inside = make<DistanceProgressProvider>("{DistanceProgressProvider: {target: /Target, movedObject: /Moved}}",
                                                  {0, 0, 0}, "[4, 4, 4]");
    step(4);
    EXPECT_FLOAT_EQ(inside.radius, 2);
    EXPECT_FLOAT_EQ(inside.getProgress(), 1);
    moved().setPosition({0, 0, 1});  // moved in world space below a scaled root
    EXPECT_NEAR(inside.getProgress(), 0.5f, 1e-5);
    auto& outside =
        make<DistanceProgressProvider>("{DistanceProgressProvider: {target: /Target, movedObject: /Moved}}", {3, 0, 0});
    step(4);
    // The start at 3 is already beyond the radius of 0.5. The reference distance is then the
    // radius, not the gap of 2.5, and the measure counts as solved from the outset.
    EXPECT_FLOAT_EQ(outside.originalDistanceToRadiusBounds, 0.5f);
    EXPECT_EQ(outside.getProgress(), 0);
}

// Asking returns the last result and orders a new evaluation for the end of the frame. Hence the
// pattern of asking, stepping and asking again; without the first question the second would see an
// old value.
TEST_F(Geometry, CrossLineAnswersWhatTheLastEvaluationFound) {
    auto& m = make<CrossLineProgressProvider>(
        "{CrossLineProgressProvider: {targetPoint: /Target, movedObject: /Moved, mustBeGreaterThan: true}}",
        {-4, 0, 0});
    step(5);
    ASSERT_TRUE(m.initialized);
    moved().setPosition({-1, 0, 0});
    EXPECT_EQ(m.getProgress(), 1);  // the evaluation asked for comes at the end of this frame
    step();
    // One unit is left of the four at the start: 1 / 4.
    EXPECT_FLOAT_EQ(m.getProgress(), 0.25f);
    moved().setPosition({0, 0, 0});
    step();
    m.getProgress();
    step();
    EXPECT_EQ(m.getProgress(), 0);  // on the line: 0 / start
    moved().setPosition({-0.5f, 0, 0});
    root->find("Target")->transform().setPosition({-1, 0, 0});  // the line moved behind it
    m.getProgress();
    step();
    EXPECT_EQ(m.getProgress(), 0);
}

// Starting on the line would mean dividing by a distance of 0. The measure answers 1 instead, so
// it is not solved from the outset.
TEST_F(Geometry, CrossLineWithNoStartDistanceGivesOne) {
    auto& m = make<CrossLineProgressProvider>(
        "{CrossLineProgressProvider: {targetPoint: /Target, movedObject: /Moved}}", {0, 0, 0});
    step(5);
    m.getProgress();
    step();
    EXPECT_EQ(m.getProgress(), 1);
}

// The length of the path counts, not the distance from the start. Going out 1.5 and back makes 3
// of the required 2, so 1 - 3 / 2 = -0.5, with no clamp at 0. No frame passes between the moves,
// so asking itself adds the latest stretch.
TEST_F(Geometry, AccumulatedMovementCountsBothWays) {
    auto& m = make<AccumulatedMovementProgressProvider>(
        "{AccumulatedMovementProgressProvider: {movedTransform: /Moved, requiredDistance: 2}}", {0, 0, 0});
    EXPECT_EQ(m.getProgress(), 1);
    step(5);
    moved().setPosition({1.5f, 0, 0});
    EXPECT_FLOAT_EQ(m.getProgress(), 0.25f);
    moved().setPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(m.getProgress(), -0.5f);
}

// The trip out to 5 and back leaves no trace. What counts afterwards is the straight 0.5 from the
// start, giving 1 - 0.5 / 4 = 0.875; the full path would have gone far below 0.
TEST_F(Geometry, AccumulatedMovementOutsideTheBoundsCountsAsTheStraightLine) {
    auto& m = make<AccumulatedMovementProgressProvider>(
        "{AccumulatedMovementProgressProvider: {movedTransform: /Moved, requiredDistance: 4, "
        "mustBeWithinBounds: true}}",
        {0, 0, 0}, "[2, 2, 2]");
    step(5);
    moved().setPosition({5, 0, 0});
    EXPECT_EQ(m.getProgress(), 1);
    moved().setPosition({0, 0.5f, 0});
    EXPECT_FLOAT_EQ(m.getProgress(), 1 - 0.5f / 4);
}

TEST_F(Geometry, InterfacePointsMeeting) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - {name: A, components: [RectTransform]}
  - {name: B, components: [RectTransform]}
  - {name: M, components: [{AnimatorBonePinRotationProgressProvider: {target: /A:RectTransform, movedObject: /B:RectTransform}}]}
)");
    auto& b = static_cast<RectTransform&>(o.find("B")->transform());
    auto& m = *o.find("M")->getComponent<AnimatorBonePinRotationProgressProvider>();
    step();
    EXPECT_EQ(m.getProgress(), 0);  // both started together: nothing to solve
    b.setAnchoredPosition({1, 0});
    EXPECT_EQ(m.getProgress(), 1);
    // Set by hand, because both points started together and the recorded distance is 0. With 100,
    // a gap of 40 gives 0.4, and a gap of 140 is capped at 1.
    m.originalDistance = 100;
    b.setAnchoredPosition({40, 0});
    EXPECT_FLOAT_EQ(m.getProgress(), 0.4f);
    b.setAnchoredPosition({140, 0});
    EXPECT_EQ(m.getProgress(), 1);
}

// The trigger keeps a single state rather than a count of colliders: when B leaves, the measure is
// back to 1 although A has not left. The hooks are called directly, so no physics step takes part.
TEST_F(Geometry, OneColliderLeavingTheTriggerClearsIt) {
    Object& o = spawn(R"(
name: Zone
components: [CollisionTriggerProgressProvider]
children:
  - {name: A, components: [BoxCollider]}
  - {name: B, components: [BoxCollider]}
)");
    auto& m = *o.getComponent<CollisionTriggerProgressProvider>();
    auto& a = *o.find("A")->getComponent<Collider>();
    auto& b = *o.find("B")->getComponent<Collider>();
    ComponentHooks::triggerBegin(m, a);
    ComponentHooks::triggerBegin(m, b);
    EXPECT_EQ(m.getProgress(), 0);
    ComponentHooks::triggerEnd(m, b);
    EXPECT_EQ(m.getProgress(), 1);
}

}  // namespace
}  // namespace zel::game
