/*
 * Lowers a guide point's control point towards a box of ground and checks its fall speed and
 * landing flag. Each test calls build first, because that spawns the level, links the control
 * point and fills the pointers read later. After that the tests only step frames, toggle the touch
 * and read the height.
 */
#include "game/guide/points/crate_foot_guide_point.hpp"
#include "../ik/ik_test_scene.hpp"
#include "engine/physics/collider.hpp"

namespace zel::game {
namespace {

constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Point
    components: [{CrateFootKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightFoot}}]
    children: [{name: Control}]
  - {name: Ground, components: [{BoxCollider: {size: [6, 1, 6]}}]}
)";

class CrateFoot : public IKScene {
protected:
    /// The ground's top `gap` below the foot.
    void build(float gap) {
        level = &spawn(kLevel);
        point = level->find("Point")->getComponent<CrateFootKGuidePoint>();
        point->controlPoint = level->find("Point/Control")->transform();
        FullBodyIK& ik = *level->find("Toy/Model")->getComponent<FullBodyIK>();
        foot = ik.rightFoot.get();
        start = foot->position();
        // The box is one unit thick and placed by its centre, so the extra 0.5 puts its top at the
        // gap: for a gap of 2 the centre lies 2.5 below the foot.
        level->find("Ground")->transform().setPosition(start - Vec3(0, gap + 0.5f, 0));
        step(6);  // initialised
    }
    Object* level = nullptr;
    CrateFootKGuidePoint* point = nullptr;
    Transform* foot = nullptr;
    Vec3 start;
};

TEST_F(CrateFoot, AboveNothingWithinReachTheFootStays) {
    build(6);
    float before = point->controlPoint->position().y;
    step(60);
    EXPECT_NEAR(point->controlPoint->position().y, before, 0.02f);
    EXPECT_FALSE(point->hasLandedOnGroundSinceLastTouch);
    EXPECT_EQ(errors(), 0);
}

TEST_F(CrateFoot, AReleasedFootFallsAtItsSpeedAndLandsOncePerTouch) {
    build(2);
    float y = point->controlPoint->position().y;
    for (int i = 0; i < 30; ++i) {
        step();
        float now = point->controlPoint->position().y;
        EXPECT_LE(y - now, 1.0f / 60 + 1e-4f);  // at most one unit a second
        y = now;
    }
    EXPECT_LT(y, start.y - 0.3f);
    // The first 30 frames cover at most about half a unit, so 240 more, four seconds, leave ample
    // time for the rest of the 2 unit gap.
    step(240);
    EXPECT_TRUE(point->hasLandedOnGroundSinceLastTouch);
    point->touchDistanceToPointToMove = 0;  // no plane here to measure against
    point->handleTouchToggled(point->controlPoint->position(), true);
    point->handleTouchToggled(point->controlPoint->position(), false);
    EXPECT_FALSE(point->hasLandedOnGroundSinceLastTouch);
    step(5);
    EXPECT_TRUE(point->hasLandedOnGroundSinceLastTouch);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
