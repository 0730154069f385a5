/*
 * Checks how a guide point's progress is measured, eased, shown as a sprite scale and completed
 * automatically. The point asks its behaviour, the behaviour asks a progress provider and passes
 * the answer through an ease; stub providers replace the real measures so that the input is known.
 * The tests link each provider to its behaviour by hand after the level is built. Progress runs
 * down towards 0 as the pose gets closer, so the list of points reports the share still open.
 */
#include "engine/tween/tween.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "guide_points.hpp"

namespace zel::game {
namespace {

/// Measures that read what the test sets.
class FixedVicinity : public VicinityProgressProvider {
public:
    // No field is described, so level text cannot set the value; tests write it through the
    // component.
    static void describe(TypeBuilder<FixedVicinity>&) {}
    float value = 1;
    float getProgress() override { return value; }
};
class FixedCrossLine : public CrossLineProgressProvider {
public:
    static void describe(TypeBuilder<FixedCrossLine>&) {}
    // Stays at 1, so a point that ends up autocompleted cannot owe it to this measure.
    float getProgress() override { return 1; }
};

class ProgressBehaviors : public testing::GuidePoints {
protected:
    ProgressBehaviors() {
        Types::get<FixedVicinity>();
        Types::get<FixedCrossLine>();
    }
};

TEST_F(ProgressBehaviors, TheEaseReshapesTheMeasureAndEasingOnlySoftensLinear) {
    Object& root = build(", VicinityGuidePointProgressProviderBehavior, FixedVicinity");
    Object& o = *root.find("Plane/Point");
    auto& behavior = *o.getComponent<VicinityGuidePointProgressProviderBehavior>();
    behavior.progressProvider = o.getComponent<FixedVicinity>();
    o.getComponent<FixedVicinity>()->value = 0.5f;
    EXPECT_FLOAT_EQ(point(root).getProgress(), 0.5f);

    point(root).makeEasy();  // no switch holder: nothing changes
    EXPECT_EQ(behavior.progressEase, Ease::Linear);
    Types::get<FeatureFlags>();
    FeatureFlags::Instance = spawn("name: Flags\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
    FeatureFlags::Instance->allowEasyProgressBehavior = true;
    point(root).makeEasy();
    EXPECT_EQ(behavior.progressEase, Ease::InSine);
    // InSine gives 1 - cos(0.5 * pi / 2) = 1 - 0.7071 for a measure of 0.5, so the same pose now
    // counts as closer.
    EXPECT_NEAR(point(root).getProgress(), 0.2929f, 1e-4f);

    behavior.progressEase = Ease::OutSine;
    // An ease other than Linear was chosen on purpose for its point and must survive, even with
    // the switch on.
    point(root).makeEasy();
    EXPECT_EQ(behavior.progressEase, Ease::OutSine);
}

TEST_F(ProgressBehaviors, TheScaleShrinksBelowAQuarter) {
    GuidePointProgressProviderBehavior& behavior =
        *spawn("components: [FixedProgressBehavior]").getComponent<testing::FixedProgressBehavior>();
    // Below a quarter the scale is 0.65 + 4 * p * 0.35: 0.2 gives 0.93 and 0 gives 0.65. At 0.25
    // the formula reaches 1, so the size does not jump there.
    for (auto [p, s] : {std::pair{1.0f, 1.0f}, {0.25f, 1.0f}, {0.2f, 0.93f}, {0.0f, 0.65f}})
        EXPECT_NEAR(behavior.getGuidePointSpriteScaleForProgress(p), s, 1e-5f) << p;
}

TEST_F(ProgressBehaviors, OnlyAReleasedAllowedUnfinishedPointCanAutocomplete) {
    Object& root = build(", FixedProgressBehavior");
    GuidePoint& p = point(root);
    EXPECT_TRUE(p.canAutocomplete());
    press(kCenter);
    EXPECT_FALSE(p.canAutocomplete());
    release(kCenter);
    p.allowAutocomplete = false;
    EXPECT_FALSE(p.canAutocomplete());
    // Allowed again so that the finished flag is the only thing left to refuse.
    p.allowAutocomplete = true;
    p.autocompleted = true;
    EXPECT_FALSE(p.canAutocomplete());
}

TEST_F(ProgressBehaviors, AutocompletionMovesTheControlPointOntoTheTargetOnThePlaneOnce) {
    Object& root =
        build(", CrossLineGuidePointProgressProviderBehavior, FixedCrossLine", ", {name: Target, position: [3, 2, 5]}");
    Object& o = *root.find("Plane/Point");
    auto& behavior = *o.getComponent<CrossLineGuidePointProgressProviderBehavior>();
    auto& measure = *o.getComponent<FixedCrossLine>();
    measure.targetPoint = &o.find("Target")->transform();
    behavior.progressProvider = &measure;
    // The point is held on purpose: autocompletion has to take it out of the player's hand, as
    // checked below.
    press(kCenter);

    behavior.autocomplete(0.5f);
    EXPECT_TRUE(behavior.autocompleting);
    EXPECT_FALSE(point(root).isTouchDown);
    int tweens = Tweens::count();
    behavior.autocomplete(0.5f);
    // A second call while the first is under way must not start another tween for the same control
    // point.
    EXPECT_EQ(Tweens::count(), tweens);
    // 15 frames are 0.25 seconds, half of the 0.5 second tween; the 20 after them pass its end.
    step(15);
    EXPECT_FALSE(point(root).autocompleted);
    step(20);
    EXPECT_TRUE(point(root).autocompleted);
    EXPECT_NEAR(Vec3::distance(handle(root), {3, 2, 0}), 0, 1e-4f);  // snapped onto the plane z = 0
}

TEST_F(ProgressBehaviors, TheShareOfPointsLeftCountsInFractions) {
    Object& root = level(
        "  - name: Plane\n    components: [TouchPlane]\n    children:\n"
        "      - {name: A, components: [{GuidePoint: {controlPoint: /Plane/A}}]}\n"
        "      - {name: B, components: [{GuidePoint: {controlPoint: /Plane/B}}]}\n"
        "  - {name: Step, components: [{AutocompletedGuidePointsProgressProvider: {guidePoints: "
        "[/Plane/A:GuidePoint, /Plane/B:GuidePoint]}}, AutocompletedGuidePointsProgressProvider]}\n");
    // Step carries the component twice: the first lists both points, the second has no list at
    // all.
    auto measures = root.find("Step")->getComponents<AutocompletedGuidePointsProgressProvider>();
    EXPECT_EQ(measures[0]->getProgress(), 1);
    root.find("Plane/A")->getComponent<GuidePoint>()->autocompleted = true;
    // One of two points is done, so half are left; whole-number division would give 0 here.
    EXPECT_FLOAT_EQ(measures[0]->getProgress(), 0.5f);
    EXPECT_EQ(measures[1]->getProgress(), 1);  // an empty list
}

}  // namespace
}  // namespace zel::game
