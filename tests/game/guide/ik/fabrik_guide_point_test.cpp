/*
 * Checks a guide point that steers the tip of a FabrikChain: a control point is moved, the guide
 * point hands its position to the chain as the target, and the chain bends the bones. Set-up takes
 * three frames, so tests that drag or release step that far first, while the tests that empty the
 * chain or change the touch radius do so before stepping.
 */
#include "game/guide/ik/fabrik_guide_point.hpp"

#include "engine/core/layers.hpp"
#include "game/guide/scripting/control_point_movers.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

// A three-bone tail standing up from the origin, half a unit a bone, with its solver on an object of its own.
constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - name: Tail
    children:
      - name: B0
        children:
          - name: B1
            position: [0, 0.5, 0]
            children: [{name: B2, position: [0, 0.5, 0]}]
  - name: Solver
    components: [{FabrikChain: {bones: [/Tail/B0, /Tail/B0/B1, /Tail/B0/B1/B2]}}]
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Point
        components: [{FABRIKGuidePoint: {fabrik: /Solver:FabrikChain, weight: 0.8}}]
        children: [{name: Control}]
)";

class ChainPoint : public IKScene {
protected:
    ChainPoint() : level(spawn(kLevel)) { point.controlPoint = level.find("Plane/Point/Control")->transform(); }

    // Raises the touch flag by hand, since no touch goes through the plane, and runs no frame: the
    // chain's target changes at once, but the bones need a step to follow.
    void drag(Vec3 to) {
        point.isTouchDown = true;
        point.controlPoint->setPosition(to);
        point.handleTouchMoved(to, Vec3::zero());
    }

    Object& level;
    FABRIKGuidePoint& point = *level.find("Plane/Point")->getComponent<FABRIKGuidePoint>();
    FabrikChain& chain = *level.find("Solver")->getComponent<FabrikChain>();
    Transform& tip = level.find("Tail/B0/B1/B2")->transform();
};

TEST_F(ChainPoint, StartsOnTheTipAndAimsTheChainThere) {
    step(2);  // set up two frames and an end of frame after its first frame
    EXPECT_FALSE(point.isInitialized());
    step(1);
    ASSERT_TRUE(point.isInitialized());
    EXPECT_EQ(point.tipBone.get(), &tip);
    // The bones are half a unit apart, so the tip rests at 0.5 + 0.5 = 1 above the origin.
    EXPECT_LT(Vec3::distance(point.controlPoint->position(), {0, 1, 0}), 1e-5);
    EXPECT_EQ(point.originalTipPosition, point.controlPoint->position());
    EXPECT_FLOAT_EQ(chain.weight(), 0.8f);
    EXPECT_LT(Vec3::distance(chain.target(), {0, 1, 0}), 1e-5);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChainPoint, MovingItsControlPointOnTouchTakesTheChainAlong) {
    step(3);
    auto& mover = level.find("Plane/Point")->addComponent<MoveGuideControlPointOnTouch>();
    mover.guidePoint = &point;
    mover.axis = {1, 0, 0};
    mover.valueWhenTouchDown = {0.4f, 0, 0};
    point.isTouchDown = true;  // held, so that the point leaves its control point to the mover
    mover.handleTouchToggled(true);
    step(10);  // part of the way
    float x = point.controlPoint->position().x;
    EXPECT_GT(x, 0.05f);
    EXPECT_LT(x, 0.35f);
    EXPECT_NEAR(chain.target().x, x, 0.03f);  // synced each frame, before that frame's tween step
    step(30);
    EXPECT_NEAR(chain.target().x, 0.4f, 0.01f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChainPoint, ADragBendsTheChainAndTheLeashHoldsThePointNearTheTip) {
    // Full weight lets the tip go the whole way to the target. The first drag ends sqrt(0.16 +
    // 0.64), about 0.89, from the root bone, within the chain's length of 1, so the tip can meet
    // it.
    point.weight = 1;
    step(3);
    drag({0.4f, 0.8f, 0});
    EXPECT_LT(Vec3::distance(chain.target(), {0.4f, 0.8f, 0}), 1e-5);
    step(1);
    EXPECT_LT(Vec3::distance(tip.position(), {0.4f, 0.8f, 0}), 1e-3);

    // About 4.2 from the root bone, far past what the chain can span. The tip stops, the leash
    // draws the control point in to 1 unit from it, and the chain's target is the shortened
    // position.
    drag({3, 3, 0});
    step(1);
    EXPECT_NEAR(Vec3::distance(point.controlPoint->position(), tip.position()), 1, 1e-3);
    EXPECT_EQ(chain.target(), point.controlPoint->position());
    EXPECT_EQ(errors(), 0);
}

TEST_F(ChainPoint, ReleasingSnapsBackToTheTip) {
    step(3);
    point.handleTouchToggled({0, 1, 0}, true);
    drag({0.3f, 0.9f, 0});
    step(1);
    point.handleTouchToggled({0.3f, 0.9f, 0}, false);
    EXPECT_TRUE(point.movingToBone);
    step(40);
    EXPECT_FALSE(point.movingToBone);
    EXPECT_LT(Vec3::distance(point.controlPoint->position(), tip.position()), 1e-3);
}

TEST_F(ChainPoint, AutocompletedWhileHeldItStartsNoSnapBackAndKeepsSyncing) {
    step(3);
    point.handleTouchToggled({0, 1, 0}, true);
    point.autocomplete(0.5f);
    point.handleTouchToggled({0, 1, 0}, false);
    step(40);
    // The flag is still up after the 40 frames that clear it in the release test, yet a control
    // point moved by hand still reaches the chain.
    EXPECT_TRUE(point.movingToBone);
    point.controlPoint->setPosition({0.2f, 0.9f, 0});
    step(1);
    EXPECT_LT(Vec3::distance(chain.target(), {0.2f, 0.9f, 0}), 1e-5);
}

TEST_F(ChainPoint, ARadiusOfFourMeansAnywhereWithTheLargerTouchAreaOrNoSwitches) {
    struct Case {
        float radius;
        int flags;  // -1 none, 0 off, 1 on
        float expected;
    } cases[] = {{4, 1, 0}, {4, -1, 0}, {4, 0, 4}, {3, 1, 3}, {3, -1, 3}};
    for (const Case& c : cases) {
        // Clears the FeatureFlags instance of the case before; without this, a case with -1 would
        // still find switches.
        resetStatics();
        if (c.flags >= 0) {
            auto& flags = world.createObject("Flags").addComponent<FeatureFlags>();
            flags.increaseTouchArea = c.flags == 1;
            FeatureFlags::Instance = &flags;
        }
        Object& other = spawn(kLevel);
        auto& p = *other.find("Plane/Point")->getComponent<FABRIKGuidePoint>();
        p.controlPoint = other.find("Plane/Point/Control")->transform();
        p.touchDistanceToPointToMove = c.radius;
        step(1);
        EXPECT_EQ(p.touchDistanceToPointToMove, c.expected) << c.radius << " " << c.flags;
    }
}

TEST_F(ChainPoint, AWallOnTheObstacleLayerStopsTheDragTowardIt) {
    Object& wall = spawn("name: Wall\nlayer: Obstacle\ncomponents: [{BoxCollider: {size: [0.2, 4, 4]}}]");
    ASSERT_EQ(Layers::name(wall.layer()), "Obstacle") << "the game names its layers";
    wall.transform().setPosition({1, 1, 0});
    step(3);
    Vec3 at = point.controlPoint->position();
    // The wall is 0.2 thick around x = 1, so its near face stands at 0.9 while the point is at 0.
    // A step of 0.1 toward it is refused even at that distance, and a step away passes unchanged.
    EXPECT_EQ(point.snapToBounds(at + Vec3(0.1f, 0, 0)), at);
    EXPECT_EQ(point.snapToBounds(at - Vec3(0.1f, 0, 0)), at - Vec3(0.1f, 0, 0));
}

TEST_F(ChainPoint, ALocalOffsetFollowsTheScaleOfThePoint) {
    point.positionOffset = {1, 0, 0};
    point.positionOffsetIsLocal = true;
    point.transform().setLocalScale({2, 2, 2});
    EXPECT_LT(Vec3::distance(point.getPositionOffset(), {2, 0, 0}), 1e-5);
}

TEST_F(ChainPoint, AChainWithoutBonesIsATemplateFault) {
    // Emptied before set-up looks at the chain; the five frames run past set-up to show that the
    // error is not repeated.
    chain.bones.clear();
    step(5);
    EXPECT_TRUE(log.contains("has no bone chain", LogLevel::Error));
    EXPECT_EQ(errors(), 1) << "reported once, and the level goes on";
}

}  // namespace
}  // namespace zel::game
