/*
 * Puts the rules that correct a dragged guide point through their answers, mostly by calling
 * snapPosition directly with positions on either side of a limit. The fixture's at object serves
 * as centre or boundary for the rules that measure from something, so moving it shifts those
 * limits together. Other tests run a rule inside a live drag, where its answer must reach the
 * solver's effector, call the touch plane configurator without running a frame, and switch grounds
 * on and off between questions.
 */
#include "game/guide/ik/ik_snappers.hpp"

#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

class Snappers : public IKScene {
protected:
    // Stands at the origin until a test moves it: the axis test relies on that, while the table of
    // limits first lifts it to y = 1.
    Object& at = spawn("name: Centre");

    /// The rule's answer, asked with the output vector the same as the input one.
    std::pair<bool, Vec3> ask(IKGuidePointSnapper& s, Vec3 from, Vec3 to) {
        // A false answer must also leave the vector as it was requested, because the tables
        // compare the returned position whether or not the rule changed it.
        bool changed = s.snapPosition(from, to, to);
        return {changed, to};
    }
};

TEST_F(Snappers, EachRuleCorrectsOnlyAMovePastItsLimit) {
    at.transform().setPosition({0, 1, 0});
    Object& o = spawn(
        "name: Rules\ncomponents: [IKGuidePointYAboveZeroSnapper, {IKGuidePointYAboveSnapper: {y: 0.5}}, "
        "{IKGuidePointSnapperKeepWithinRadius: {radius: 1}}, {IKGuidePointSnapperKeepOutsideOfRadius: {radius: 1}}, "
        "{IKGuidePointDoNotCrossAxisSnapper: {axis: Y}}, {IKGuidePointMaintainMinimumDistanceCondition: {distance: "
        "0.5}}]");
    // The centre lives outside the spawned text, so the references are filled in here. No frame
    // runs before the questions, so the rules have to work from them as soon as they are set.
    o.getComponent<IKGuidePointSnapperKeepWithinRadius>()->center = &at.transform();
    o.getComponent<IKGuidePointSnapperKeepOutsideOfRadius>()->center = &at.transform();
    o.getComponent<IKGuidePointDoNotCrossAxisSnapper>()->boundary = &at.transform();
    o.getComponent<IKGuidePointMaintainMinimumDistanceCondition>()->maintainMinDistanceFromTransform = &at.transform();
    // Distances count from (0, 1, 0), and a position exactly on a limit passes: (0, 2, 0) is 1
    // away and stays, while (1.5, 1, 0) is drawn in to (1, 1, 0). A move to the very centre gives
    // no direction to push along, so the side it came from decides: from (-2, 1, 0) the result is
    // (-1, 1, 0). The minimum distance rule gives back the old position, not the nearest allowed
    // one: y = 1.3 is 0.3 from the centre, under 0.5, so y returns to 2.
    struct Case {
        IKGuidePointSnapper* rule;
        Vec3 from, to;
        bool changed;
        Vec3 result;
    } cases[] = {
        {o.getComponent<IKGuidePointYAboveZeroSnapper>(), {}, {1, -0.2f, 2}, true, {1, 0, 2}},
        {o.getComponent<IKGuidePointYAboveZeroSnapper>(), {}, {1, 0, 2}, false, {1, 0, 2}},
        {o.getComponent<IKGuidePointYAboveSnapper>(), {}, {3, 0.2f, 1}, true, {3, 0.5f, 1}},
        {o.getComponent<IKGuidePointYAboveSnapper>(), {}, {3, 0.5f, 1}, false, {3, 0.5f, 1}},
        {o.getComponent<IKGuidePointSnapperKeepWithinRadius>(), {}, {1.5f, 1, 0}, true, {1, 1, 0}},
        {o.getComponent<IKGuidePointSnapperKeepWithinRadius>(), {}, {0, 2, 0}, false, {0, 2, 0}},
        {o.getComponent<IKGuidePointSnapperKeepOutsideOfRadius>(), {}, {0, 1.4f, 0}, true, {0, 2, 0}},
        {o.getComponent<IKGuidePointSnapperKeepOutsideOfRadius>(), {}, {1, 1, 0}, false, {1, 1, 0}},
        {o.getComponent<IKGuidePointSnapperKeepOutsideOfRadius>(), {-2, 1, 0}, {0, 1, 0}, true, {-1, 1, 0}},
        {o.getComponent<IKGuidePointDoNotCrossAxisSnapper>(), {}, {2, 0.7f, 3}, true, {2, 1, 3}},
        {o.getComponent<IKGuidePointDoNotCrossAxisSnapper>(), {}, {2, 1.5f, 3}, false, {2, 1.5f, 3}},
        {o.getComponent<IKGuidePointMaintainMinimumDistanceCondition>(), {0, 2, 0}, {0, 1.3f, 0}, true, {0, 2, 0}},
        {o.getComponent<IKGuidePointMaintainMinimumDistanceCondition>(), {0, 2, 0}, {0, 1.6f, 0}, false, {0, 1.6f, 0}},
    };
    for (const Case& c : cases) {
        auto [changed, result] = ask(*c.rule, c.from, c.to);
        EXPECT_EQ(changed, c.changed) << c.rule->typeInfo()->name() << " " << c.to.x << "," << c.to.y;
        EXPECT_LT(Vec3::distance(result, c.result), 1e-5) << c.rule->typeInfo()->name() << " " << c.to.x;
    }
}

TEST_F(Snappers, TheAxisRuleTurnsTheOtherWayAndOffOutsideItsAxes) {
    auto& rule = *spawn("name: Rule\ncomponents: [IKGuidePointDoNotCrossAxisSnapper]")
                      .getComponent<IKGuidePointDoNotCrossAxisSnapper>();
    rule.boundary = &at.transform();
    rule.axis = IKGuidePointDoNotCrossAxisSnapper::Axis::Z;
    // With this off the boundary becomes an upper limit: z = 2 lies past the centre's z = 0 and is
    // brought back to 0.
    rule.mustBeGreaterThan = false;
    EXPECT_EQ(ask(rule, {}, {0, 0, 2}), std::make_pair(true, Vec3(0, 0, 0)));
    rule.axis = IKGuidePointDoNotCrossAxisSnapper::Axis(7);  // a stored value out of range
    EXPECT_EQ(ask(rule, {}, {0, 0, 2}), std::make_pair(false, Vec3(0, 0, 2)));
    // An axis outside the enum reads as 0, and with 1, 2 and 3 as input that cannot be one of the
    // components picked by mistake.
    EXPECT_EQ(rule.getValue({1, 2, 3}), 0);
}

TEST_F(Snappers, TheIKPointAppliesItsRuleAtTheEndOfADraggedFrame) {
    Object& level = spawn(R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Point
    components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightHand}}, IKGuidePointYAboveSnapper]
    children: [{name: Control}]
)");
    auto& point = *level.find("Point")->getComponent<IKGuidePoint>();
    point.controlPoint = level.find("Point/Control")->transform();
    // These frames let the point and the rule on the same object find each other; neither
    // reference is set in the level text.
    step(3);
    auto& rule = *level.find("Point")->getComponent<IKGuidePointYAboveSnapper>();
    EXPECT_EQ(rule.guidePoint.get(), &point);
    EXPECT_EQ(point.snapper.get(), &rule);
    Vec3 hand = point.controlPoint->position();
    // The limit goes 0.1 above the hand, so a drag purely along x already breaks it and the rise
    // in y has to come from the rule.
    rule.y = hand.y + 0.1f;
    point.isTouchDown = true;
    point.controlPoint->setPosition(hand + Vec3(0.1f, 0, 0));
    point.handleTouchMoved(point.controlPoint->position(), Vec3::zero());
    // The frame carries the corrected control point on to the effector, so both must then read the
    // new height.
    step(1);
    EXPECT_NEAR(point.controlPoint->position().y, hand.y + 0.1f, 1e-5);
    EXPECT_NEAR(point.effector()->position.y, hand.y + 0.1f, 1e-5);
}

TEST_F(Snappers, TheConfiguratorTurnsEachPlaneTowardItsTargetPose) {
    Object& level = spawn(R"(
name: Level
components: [{IKGuidePointTouchPlaneConfigurator: {sourcePose: /From:IKBoneOrientationCache,
              targetPose: /To:IKBoneOrientationCache}}]
children:
  - {name: From, components: [IKBoneOrientationCache]}
  - {name: To, components: [IKBoneOrientationCache]}
  - name: Point
    components: [{IKGuidePoint: {effectorType: LeftHand, controlPoint: /Point/Control}}]
    children: [{name: Control, position: [1, 2, 3]}]
)");
    // Puts a marker under one of the two caches, with the same effector type as the guide point
    // that is to be placed.
    auto marker = [&](const char* cache, Vec3 at) {
        Object& m = world.createObject("LeftHand", &level.find(cache)->transform());
        m.addComponent<IKBoneOrientation>().type = BodyEffectorType::LeftHand;
        m.transform().setPosition(at);
    };
    marker("From", {1, 0, 0});
    marker("To", {1, 0, 2});
    // Works on the spawned objects directly, with no frame before it: the point moves onto the
    // source marker, and its control point, authored at (1, 2, 3), is reset onto the point.
    level.getComponent<IKGuidePointTouchPlaneConfigurator>()->generate();
    Transform& point = level.find("Point")->transform();
    EXPECT_EQ(point.position(), Vec3(1, 0, 0));
    // Looking along +z then turned by -90 about y: the plane's normal lies across the path.
    EXPECT_LT(Vec3::distance(point.forward(), {-1, 0, 0}), 1e-5);
    EXPECT_EQ(level.find("Point/Control")->transform().localPosition(), Vec3::zero());
    EXPECT_TRUE(log.contains("Orienting touch plane for effector LeftHand"));
}

TEST_F(Snappers, KeepOnGroundHoldsThePointOnTheActiveGround) {
    // An oval island 4 by 2 at the origin, a square plot 2 by 2 beside it that opens later, turned a quarter.
    Object& farm = spawn(R"(
name: Farm
children:
  - {name: Island, scale: [4, 0.3, 2], components: [WalkableGround]}
  - {name: Plot, active: false, position: [3, 0, 0], rotation: [0, 90, 0], scale: [2, 0.3, 3], components: [{WalkableGround: {shape: Square}}]}
  - {name: Rule, components: [{IKGuidePointSnapperKeepOnGround: {ground: /, margin: 0.5}}]}
)");
    auto& rule = *farm.find("Rule")->getComponent<IKGuidePointSnapperKeepOnGround>();
    step();
    // The island's half sizes of 2 and 1 lose the 0.5 margin, which leaves 1.5 along x and 0.5
    // along z. So x = 5 comes back to 1.5 and z = -3 to -0.5, while (1, 2, 0) passes.
    struct Case {
        Vec3 to;
        bool changed;
        Vec3 result;
    } shut[] = {
        {{1, 2, 0}, false, {1, 2, 0}},      // on the island, at any height
        {{5, 2, 0}, true, {1.5f, 2, 0}},    // off it: to its edge, the margin in, the height kept
        {{0, 0, -3}, true, {0, 0, -0.5f}},  // the short way across the oval
        {{3, 0, 0}, true, {1.5f, 0, 0}},    // the plot is not open yet
    };
    for (const Case& c : shut) {
        auto [changed, result] = ask(rule, {}, c.to);
        EXPECT_EQ(changed, c.changed) << c.to.x << " " << c.to.z;
        EXPECT_NEAR(Vec3::distance(result, c.result), 0, 1e-4f) << c.to.x << " " << c.to.z;
    }
    // No frame runs between opening the plot and the next question, so the rule has to see which
    // grounds are active at the moment it is asked.
    farm.find("Plot")->setActive(true);
    // Turned a quarter, the plot, less the margin, spans x 2 to 4 and z -0.5 to 0.5.
    Case open[] = {
        {{3, 0, 0}, false, {3, 0, 0}},
        {{5, 0, 0.2f}, true, {4, 0, 0.2f}},  // to the plot's edge, not the island's
        {{1.8f, 0, 0}, true, {2, 0, 0}},     // between the two: to the nearer edge
    };
    // The last row lies 0.3 outside the island's reduced edge at x = 1.5 but 0.2 short of the
    // plot's at x = 2, so the plot wins.
    for (const Case& c : open) {
        auto [changed, result] = ask(rule, {}, c.to);
        EXPECT_EQ(changed, c.changed) << c.to.x << " " << c.to.z;
        EXPECT_NEAR(Vec3::distance(result, c.result), 0, 1e-4f) << c.to.x << " " << c.to.z;
    }
    farm.find("Island")->setActive(false);
    farm.find("Plot")->setActive(false);
    EXPECT_FALSE(ask(rule, {}, {9, 0, 9}).first) << "with no ground open every move passes";
}

}  // namespace
}  // namespace zel::game
