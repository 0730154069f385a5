/*
 * Checks a trigger that watches a guide line's ratio and tells its listeners when the ratio enters
 * or leaves a range around a chosen progress. The line stays inactive, so it never overwrites the
 * ratio the tests assign, and the trigger looks at it once a frame.
 */
#include "game/guide/blendshape/blend_shape_progress_trigger.hpp"

#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "support/world_test.hpp"

#include <vector>

namespace zel::game {
namespace {

class BlendShapeTrigger : public zel::testing::WorldTest {};

TEST_F(BlendShapeTrigger, FollowsTheLinesRatioWithinTheVarianceBothEndsIncluded) {
    // The line sleeps on an inactive child: the test writes its ratio.
    Object& root = spawn(
        "name: Root\ncomponents: [{BlendShapeProgressTrigger: {progress: 0.5, variance: 0.25, blendShapeGuide: "
        "/Line:BlendShapeGuideLine}}]\nchildren: [{name: Line, active: false, components: [BlendShapeGuideLine]}]");
    auto& trigger = *root.getComponent<BlendShapeProgressTrigger>();
    auto& line = *root.find("Line")->getComponent<BlendShapeGuideLine>();
    std::vector<bool> fired;
    trigger.listeners.addListener(trigger, [&](bool b) { fired.push_back(b); });
    // The range is 0.5 plus or minus 0.25, so both 0.25 and 0.75 count as inside.
    const std::pair<float, bool> cases[] = {{0.5f, true},   {0.75f, true}, {0.8f, false}, {0.25f, true},
                                            {-0.5f, false}, {0, false},    {0.3f, true}};
    for (auto [ratio, inRange] : cases) {
        line.ratio = ratio;
        step();
        EXPECT_EQ(trigger.isInRange(), inRange) << ratio;
    }
    // Seven ratios give five calls: moving from 0.5 to 0.75 stays inside and from -0.5 to 0 stays
    // outside, so neither is reported.
    EXPECT_EQ(fired, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(errors(), 0);
}

TEST_F(BlendShapeTrigger, AFirstRatioOfZeroIsNotSeenAndNoLineDoesNothing) {
    Object& root = spawn(
        "name: Root\ncomponents: [{BlendShapeProgressTrigger: {variance: 0.1, blendShapeGuide: "
        "/Line:BlendShapeGuideLine}}, {BlendShapeProgressTrigger: {variance: 1}}]\n"
        "children: [{name: Line, active: false, components: [BlendShapeGuideLine]}]");
    // The first trigger has a line and the second has none; a step must leave both out of range
    // without an error.
    auto triggers = root.getComponents<BlendShapeProgressTrigger>();
    step(3);
    EXPECT_FALSE(triggers[0]->isInRange());  // 0 is within range, but no change was seen
    EXPECT_FALSE(triggers[1]->isInRange());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
