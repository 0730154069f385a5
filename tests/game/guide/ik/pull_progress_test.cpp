/*
 * Measures how much of a pull is left to do, from 1 when untouched down to 0 when either the
 * distance goal or the time goal is met. The provider looks at the held point that the pull
 * component currently names and adds up its control point's travel and the time, frame by frame.
 * The tests name that point by hand, then compare the totals and the progress.
 */
#include "game/guide/ik/pull_progress.hpp"

#include "game/guide/ik/held_ik_guide_point.hpp"
#include "game/guide/ik/ik_test_scene.hpp"

namespace zel::game {
namespace {

constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy, set: {"Model:Animator": {enabled: false}}}
  # Held by hand in the test: the pull's own loop would pick the point from real touches.
  - {name: Pull, components: [{PullAnimatorUsingHeldIKGuidePoint: {enabled: false}}]}
  - {name: Measure, components: [{PullAnimatorProgressProvider: {pull: /Pull, pulledDistance: 1, pulledDuration: 2}}]}
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Right
        components: [{HeldIKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightHand}}]
        children: [{name: Control}]
      - name: Left
        components: [{HeldIKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: LeftHand}}]
        children: [{name: Control}]
)";

class PullProgress : public IKScene {
protected:
    PullProgress() : level(spawn(kLevel)) {
        for (HeldIKGuidePoint* p : {&right, &left}) p->controlPoint = p->object().find("Control")->transform();
    }
    // Declared first because the references below are looked up through it, and members are
    // initialised in the order of declaration.
    Object& level;
    HeldIKGuidePoint& right = *level.find("Plane/Right")->getComponent<HeldIKGuidePoint>();
    HeldIKGuidePoint& left = *level.find("Plane/Left")->getComponent<HeldIKGuidePoint>();
    PullAnimatorUsingHeldIKGuidePoint& pull = *level.find("Pull")->getComponent<PullAnimatorUsingHeldIKGuidePoint>();
    PullAnimatorProgressProvider& measure = *level.find("Measure")->getComponent<PullAnimatorProgressProvider>();
    // Leaves the point marked as held, so frames run later still count for as long as it is the
    // pulled one.
    void drag(HeldIKGuidePoint& p, Vec3 by) {
        p.isTouchDown = true;
        p.controlPoint->setPosition(p.controlPoint->position() + by);
        step();
    }
};

TEST_F(PullProgress, CountsTravelWhileHeldButNotTheJumpToAnotherPoint) {
    step(5);
    EXPECT_EQ(measure.getProgress(), 1);
    pull.pulledGuidePoint = right;
    drag(right, {});  // adopted where it stands
    drag(right, {0.3f, 0, 0});
    drag(right, {0, 0.3f, 0});
    // Travel is the length of the path, 0.3 + 0.3, not the 0.42 straight between its ends.
    EXPECT_NEAR(measure.lastPulledDistance, 0.6f, 1e-4);
    pull.pulledGuidePoint = left;
    drag(left, {0.1f, 0, 0});
    EXPECT_NEAR(measure.lastPulledDistance, 0.6f, 1e-4) << "the jump between the control points is not travel";
    drag(left, {0.1f, 0, 0});
    EXPECT_NEAR(measure.lastPulledDistance, 0.7f, 1e-4);
    // Distance decides here: 0.7 of 1 leaves 0.3, while five frames out of 2 seconds leave about
    // 0.96.
    EXPECT_NEAR(measure.getProgress(), 0.3f, 1e-3);

    pull.pulledGuidePoint = nullptr;
    step(30);
    EXPECT_NEAR(measure.lastPulledDuration, 5.0f / 60, 1e-4) << "five frames pulled; time counts only while pulled";
    pull.pulledGuidePoint = right;
    // At 60 frames a second this adds the whole 2 seconds of the time goal to the five frames
    // already counted.
    step(120);
    EXPECT_EQ(measure.getProgress(), 0) << "held long enough, though not pulled far";
}

TEST_F(PullProgress, WhicheverGoalIsNearerDecides) {
    struct Case {
        float distanceGoal, durationGoal, distance, duration, expected;
    };
    // A goal leaves 1 - done / goal, not below 0, and the smaller rest is the answer: 0.6 of 1
    // leaves 0.4 and 0.5 of 2 leaves 0.75, so 0.4. In the last row a distance goal of 0 counts as
    // met after any travel, which gives 0 although no time has passed.
    const Case cases[] = {
        {1, 2, 0.6f, 0.5f, 0.4f}, {1, 2, 0.2f, 1.5f, 0.25f}, {1, 2, 3, 0, 0},
        {0, 0, 0, 0, 1},  // a goal of 0 with nothing done reads as untouched, not as no number
        {0, 2, 0, 1, 0.5f},       {0, 2, 0.1f, 0, 0},
    };
    for (const Case& k : cases) {
        measure.pulledDistance = k.distanceGoal;
        measure.pulledDuration = k.durationGoal;
        measure.lastPulledDistance = k.distance;
        measure.lastPulledDuration = k.duration;
        EXPECT_FLOAT_EQ(measure.getProgress(), k.expected) << k.distanceGoal << " " << k.durationGoal;
    }
}

}  // namespace
}  // namespace zel::game
