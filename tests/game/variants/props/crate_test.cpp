/*
 * Checks that a crate reacts once to being stepped on, first by calling its handler directly and
 * then by letting an animated figure's foot land on it.
 */
#include "game/variants/props/crate.hpp"
#include "../../guide/ik/ik_test_scene.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/physics/collider.hpp"
#include "game/guide/points/crate_foot_guide_point.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

TEST_F(IKScene, ACrateReactsOnlyToTheFirstStep) {
    Object& crate = spawn("name: Crate\nposition: [2, 0, 0]\ncomponents: [Crate]");
    auto& c = *crate.getComponent<Crate>();
    c.crateStepEffectTemplate = &makeTemplate("name: Puff");
    // Counted beforehand because the list of played haptics belongs to the platform and may
    // already have entries.
    size_t pulses = platform::Platform::current().localHaptics().played().size();
    c.handleSteppedOn({2, 0.5f, 0});
    c.handleSteppedOn({2, 0.7f, 0});
    EXPECT_EQ(platform::Platform::current().localHaptics().played().size(), pulses + 1);
    EXPECT_TRUE(c.hasBeenSteppedOn);
    ASSERT_EQ(crate.transform().childCount(), 1u);
    // The effect stands at the point of the first step, 0.5 high; a second one at 0.7 would have
    // added another child.
    EXPECT_EQ(crate.transform().child(0).position(), Vec3(2, 0.5f, 0));
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKScene, AFootLandingOnACrateStampsIt) {
    Object& level = spawn(R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Point
    components: [{CrateFootKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightFoot, controlPoint: /Point/Control}}]
    children: [{name: Control}]
  - name: Crate
    components: [{BoxCollider: {size: [1, 0.2, 1]}}]
    children: [{name: Slats, components: [Crate]}]
)");
    Vec3 foot = level.find("Toy/Model")->getComponent<FullBodyIK>()->rightFoot->position();
    // The box is 0.2 high, so its top ends up 0.2 below the foot. The crate component sits on the
    // child without the collider, so the landing has to reach it from the object that was hit.
    level.find("Crate")->transform().setPosition(foot - Vec3(0, 0.3f, 0));
    step(240);
    EXPECT_TRUE(level.find("Crate/Slats")->getComponent<Crate>()->hasBeenSteppedOn);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
