#include "game/guide/ik/body_grounding.hpp"

#include "engine/scene/object.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "ik_test_scene.hpp"

#include <cmath>

namespace zel::game {
namespace {

constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Hand
    components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightHand, touchDistanceToPointToMove: 100}}]
    children: [{name: Control}]
  - name: Foot
    components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: LeftFoot, touchDistanceToPointToMove: 100}}]
    children: [{name: Control}]
)";

class Grounding : public IKScene {
protected:
    Grounding() : level(spawn(kLevel)) {
        hand.controlPoint = level.find("Hand/Control")->transform();
        foot.controlPoint = level.find("Foot/Control")->transform();
        // The foot's circle is only there for the test that drags it.
        level.find("Foot")->setActive(false);
    }

    Object& level;
    IKGuidePoint& hand = *level.find("Hand")->getComponent<IKGuidePoint>();
    IKGuidePoint& foot = *level.find("Foot")->getComponent<IKGuidePoint>();
    FullBodyIK& ik = *level.find("Toy/Model")->getComponent<FullBodyIK>();

    /// What the touch plane does for a held finger, every frame for `frames` frames.
    void drag(IKGuidePoint& point, Vec3 to, int frames) {
        point.isTouchDown = true;
        for (int i = 0; i < frames; ++i) {
            point.controlPoint->setPosition(to);
            point.handleTouchMoved(to, Vec3::zero());
            step(1);
        }
    }
    float armLength() const {
        return Vec3::distance(ik.rightUpperArm->position(), ik.rightForearm->position()) +
               Vec3::distance(ik.rightForearm->position(), ik.rightHand->position());
    }
};

float angleBetween(Quat a, Quat b) {
    float d = std::fabs(Quat::dot(a.normalized(), b.normalized()));
    return 2 * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

TEST_F(Grounding, AHandDraggedFarOutOfReachLeavesTheFeetAndThePelvisWhereTheyStand) {
    step(5);
    ASSERT_TRUE(hand.isInitialized());
    EXPECT_NE(ik.object().getComponent<BodyGrounding>(), nullptr);
    Vec3 left = ik.leftFoot->position(), right = ik.rightFoot->position();
    Quat pelvis = ik.pelvis->rotation();
    float arm = armLength();
    // Wild drags: far down and out, far up and out, far across the body; the leash follows the hand each frame.
    for (Vec3 away : {Vec3(1.5f, -2, 0.5f), Vec3(-1.5f, 2, -0.5f), Vec3(-2, -0.3f, 1)}) {
        drag(hand, ik.rightHand->position() + away, 30);
        EXPECT_LT(Vec3::distance(ik.leftFoot->position(), left), 0.01f) << away.x;
        EXPECT_LT(Vec3::distance(ik.rightFoot->position(), right), 0.01f) << away.x;
        EXPECT_LT(angleBetween(ik.pelvis->rotation(), pelvis), 2.0f) << away.x;
        EXPECT_GT(ik.head->position().y, ik.pelvis->position().y + 0.1f) << away.x;
        // The hand reaches at most as far as the arm and the spine's share.
        float reach = Vec3::distance(ik.rightHand->position(), ik.rightUpperArm->position());
        EXPECT_LT(reach, arm * 1.35f) << away.x;
        EXPECT_GT(reach, arm * 0.9f) << away.x;
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(Grounding, BetweenFramesTheEffectorsReadAsTheLevelSetThem) {
    step(5);
    Vec3 far = ik.rightHand->position() + Vec3(0, -3, 0);
    drag(hand, far, 3);
    // After the frame: the hand's target is the finger's again, the feet and the body as the level left them.
    EXPECT_EQ(ik.effector(BodyEffectorType::RightHand).position, hand.effector()->position);
    EXPECT_LT(Vec3::distance(hand.effector()->position, hand.controlPoint->position()), 1e-5f);
    EXPECT_EQ(ik.effector(BodyEffectorType::LeftFoot).positionWeight, 0);
    EXPECT_EQ(ik.effector(BodyEffectorType::RightFoot).positionWeight, 0);
    EXPECT_EQ(ik.effector(BodyEffectorType::Body).rotationWeight, 0);
    // A weight the level sets stays set.
    ik.effector(BodyEffectorType::Body).rotationWeight = 0.5f;
    step(2);
    EXPECT_EQ(ik.effector(BodyEffectorType::Body).rotationWeight, 0.5f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Grounding, ADraggedFootGoesWhereItIsLedWithinTheLegsReach) {
    level.find("Foot")->setActive(true);
    step(5);
    ASSERT_TRUE(foot.isInitialized());
    Vec3 other = ik.rightFoot->position(), start = ik.leftFoot->position();
    float pelvis = ik.pelvis->position().y;
    // A small kick out to the side is followed exactly.
    Vec3 kick = start + Vec3(-0.1f, 0.05f, 0);
    drag(foot, kick, 10);
    EXPECT_LT(Vec3::distance(ik.leftFoot->position(), kick), 2e-3f);
    // A wild one pulls the foot no further than the leg reaches: no split, and the other foot stays.
    drag(foot, start + Vec3(-3, -0.5f, 0), 30);
    EXPECT_LT(Vec3::distance(ik.rightFoot->position(), other), 0.01f);
    EXPECT_GT(ik.pelvis->position().y, pelvis - 0.02f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Grounding, TargetsAreDrawnInToTheReach) {
    struct Case {
        Vec3 target, base;
        float reach;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 3, 0}, {0, 1, 0}, 0.5f, {0, 1.5f, 0}},     // beyond: on the line, at the reach
        {{0.2f, 1, 0}, {0, 1, 0}, 0.5f, {0.2f, 1, 0}},  // within: as it is
        {{0, 1, 0}, {0, 1, 0}, 0.5f, {0, 1, 0}},        // on the base
    };
    for (const Case& c : cases)
        EXPECT_LT(Vec3::distance(BodyGrounding::withinReach(c.target, c.base, c.reach), c.expected), 1e-6f)
            << c.target.y;
}

}  // namespace
}  // namespace zel::game
