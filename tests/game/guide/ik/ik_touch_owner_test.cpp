#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/ik/ik_multi_guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

// Both feet and both hands on one plane, each taking a touch from anywhere near (the default reach is generous).
constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Plane
    components: [TouchPlane]
    children:
      - {name: Right foot, components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightFoot}}]}
      - {name: Left foot, components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: LeftFoot}}]}
      - name: Hands
        components: [{IKMultiGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorTypes: [RightHand, LeftHand]}}]
)";

class TouchOwner : public IKScene {
protected:
    TouchOwner() : level(spawn(kLevel)) {
        for (GuidePoint* p : points()) p->controlPoint = p->transform();
    }
    std::vector<GuidePoint*> points() { return {&right, &left, &hands}; }
    /// What the plane does for a finger going down or up at `at`: every point on it hears of it.
    void touch(Vec3 at, bool down) {
        plane.lastRawTouchPosition = at;
        for (GuidePoint* p : points()) p->handleTouchToggled(at, down);
    }

    Object& level;
    TouchPlane& plane = *level.find("Plane")->getComponent<TouchPlane>();
    IKGuidePoint& right = *level.find("Plane/Right foot")->getComponent<IKGuidePoint>();
    IKGuidePoint& left = *level.find("Plane/Left foot")->getComponent<IKGuidePoint>();
    IKMultiGuidePoint& hands = *level.find("Plane/Hands")->getComponent<IKMultiGuidePoint>();
};

TEST_F(TouchOwner, OneFingerTakesOnlyTheNearestCircle) {
    step(6);
    ASSERT_TRUE(right.isInitialized() && left.isInitialized() && hands.isInitialized());
    ASSERT_GT(Vec3::distance(right.controlPoint->position(), left.controlPoint->position()), 0.05f);
    struct Case {
        GuidePoint* aimed;
        Vec3 off;
    };
    const Case cases[] = {
        {&right, {0.01f, 0, 0}},
        {&left, {-0.02f, 0.01f, 0}},
        {&hands, {0, 0.03f, 0}},
    };
    for (const Case& c : cases) {
        touch(c.aimed->controlPoint->position() + c.off, true);
        for (GuidePoint* p : points()) EXPECT_EQ(p->isTouchDown, p == c.aimed) << p->object().name();
        touch(c.aimed->controlPoint->position(), false);
        for (GuidePoint* p : points()) EXPECT_FALSE(p->isTouchDown);
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(TouchOwner, AHiddenOrFinishedCircleTakesNothingAwayFromTheOthers) {
    step(6);
    Vec3 at = right.controlPoint->position();
    right.setHideGuidePointSprite(true);
    // The nearest shown circle takes it, however far the hidden one is nearer.
    touch(at, true);
    EXPECT_TRUE(left.isTouchDown);
    EXPECT_FALSE(hands.isTouchDown);
    touch(at, false);
    right.setHideGuidePointSprite(false);
    left.autocompleted = true;
    touch(left.controlPoint->position(), true);
    EXPECT_FALSE(left.isTouchDown);
    EXPECT_TRUE(right.isTouchDown);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
