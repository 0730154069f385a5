// The active ragdoll on the shipped toy figure: its own clips drive it, and a
// finger's handle drags it about by a hand, slowly, fast and wildly.

#include "engine/animation/clip.hpp"
#include "engine/animation/legacy_animation.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "support/test_doll.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <cstring>
#include "support/paths.hpp"

namespace zel::testing {
namespace {

constexpr float kToyHeight = 1.09f;  // soles to the top of the head, from the model
constexpr float kPi = 3.14159265358979f;

constexpr const char* kToy = R"(
name: Toy
children:
  - use: figures/toy_model
    name: Model
    components:
      - LegacyAnimation: {playAutomatically: false}
  - name: Rig
    components:
      - BipedRagdollBuilder:
          root: /Model
          hips: /Model/rig:Hips
          spine: /Model/rig:Hips/rig:Spine
          chest: /Model/rig:Hips/rig:Spine/rig:Chest
          head: /Model/rig:Hips/rig:Spine/rig:Chest/rig:Neck/rig:Head
          leftUpperLeg: /Model/rig:Hips/rig:LeftUpperLeg
          leftLowerLeg: /Model/rig:Hips/rig:LeftUpperLeg/rig:LeftLowerLeg
          leftFoot: /Model/rig:Hips/rig:LeftUpperLeg/rig:LeftLowerLeg/rig:LeftFoot
          rightUpperLeg: /Model/rig:Hips/rig:RightUpperLeg
          rightLowerLeg: /Model/rig:Hips/rig:RightUpperLeg/rig:RightLowerLeg
          rightFoot: /Model/rig:Hips/rig:RightUpperLeg/rig:RightLowerLeg/rig:RightFoot
          leftUpperArm: /Model/rig:Hips/rig:Spine/rig:Chest/rig:LeftShoulder/rig:LeftUpperArm
          leftLowerArm: /Model/rig:Hips/rig:Spine/rig:Chest/rig:LeftShoulder/rig:LeftUpperArm/rig:LeftLowerArm
          leftHand: /Model/rig:Hips/rig:Spine/rig:Chest/rig:LeftShoulder/rig:LeftUpperArm/rig:LeftLowerArm/rig:LeftHand
          rightUpperArm: /Model/rig:Hips/rig:Spine/rig:Chest/rig:RightShoulder/rig:RightUpperArm
          rightLowerArm: /Model/rig:Hips/rig:Spine/rig:Chest/rig:RightShoulder/rig:RightUpperArm/rig:RightLowerArm
          rightHand: /Model/rig:Hips/rig:Spine/rig:Chest/rig:RightShoulder/rig:RightUpperArm/rig:RightLowerArm/rig:RightHand
)";

/// Where the finger holds the hand, seconds into a drag.
using HandPath = Vec3 (*)(float t);

/// Round a 0.7 m loop at a steady speed (m/s, given below), lifting the figure off the floor and setting it down.
template <int CentimetresPerSecond>
Vec3 loop(float t) {
    float w = float(CentimetresPerSecond) / 70;
    float lift = 0.5f - 0.5f * std::cos(t * 0.8f);
    return {0.7f * std::sin(t * w), 1.0f * lift, 0.7f * (1 - std::cos(t * w))};
}

/// Lifted by the hand over a second until the feet swing clear of the floor, then held there.
Vec3 hang(float t) { return {0, 1.2f * std::min(t, 1.0f), 0}; }

/// Jerked back and forth across a metre three times a second, held up off the floor.
Vec3 jerk(float t) { return {0.5f * std::sin(t * 2 * kPi * 3), 0.4f + 0.1f * std::sin(t * 5), 0.2f * std::sin(t * 7)}; }

class ToyRagdollTest : public WorldTest {
protected:
    ToyRagdollTest() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
    }

    void makeToy(bool floor = true) {
        if (floor) {
            Object& f = world.createObject("Floor");
            f.transform().setPosition({0, -0.5f, 0});
            f.addComponent<BoxCollider>().setSize({40, 1, 40});
        }
        toy = &spawn(kToy);
        ASSERT_TRUE(toy->find("Rig")->getComponent<BipedRagdollBuilder>()->build());
        rig = toy->find("Rig")->getComponent<RagdollRig>();
        player = toy->find("Model")->getComponent<LegacyAnimation>();
        for (const char* clip : {"Idle", "Wave"})
            player->clips.push_back(world.resources().load<AnimationClip>(std::string("figures/toy_model:") + clip));
    }
    Rigidbody& body(size_t muscle) { return *rig->muscles[muscle].rigidbody; }

    /// How far a mapped bone strays from where the clip put it, over some seconds of the clip.
    float followError(const char* clip, int frames) {
        makeToy();
        EXPECT_TRUE(player->play(clip));
        step(30);
        float worst = 0;
        for (int frame = 0; frame < frames; ++frame) {
            step();
            for (size_t i = 0; i < rig->muscles.size(); ++i)
                worst = std::max(worst, Vec3::distance(rig->muscles[i].target->position(), rig->goalPosition(i)));
        }
        EXPECT_FALSE(anyNaN(*rig));
        return worst;
    }

    /// Drags the right hand by a kinematic handle, as a finger does; the widest joint gap seen, grip included.
    float drag(HandPath path, int frames) {
        rig->pinWeight = 0;
        Object& handle = world.createObject("Handle");
        Rigidbody& hand = body(15);
        Vec3 start = hand.position();
        handle.transform().setPosition(start);
        handle.addComponent<Rigidbody>().setKinematic(true);
        auto& grip = handle.addComponent<ConfigurableJoint>();
        grip.xMotion = grip.yMotion = grip.zMotion = JointMotion::Locked;
        grip.setConnectedBody(&hand);
        float worst = 0;
        for (int frame = 0; frame < frames; ++frame) {
            handle.getComponent<Rigidbody>()->movePosition(start + path(float(frame) / 60));
            step();
            worst = std::max({worst, worstJointGap(*rig), grip.gap()});
            if (anyNaN(*rig)) return 1e9f;
        }
        return worst;
    }

    float fastest() {
        float v = 0;
        for (auto& m : rig->muscles) v = std::max(v, m.rigidbody->velocity().length());
        return v;
    }

    Object* toy = nullptr;
    RagdollRig* rig = nullptr;
    LegacyAnimation* player = nullptr;
};

TEST_F(ToyRagdollTest, FullyPinnedItFollowsTheIdleWithinTwoPercentOfItsHeight) {
    EXPECT_LT(followError("Idle", 240), 0.02f * kToyHeight);
}

// The wave's arm starts and stops at its keys: a body that only guessed this frame's pose lands 7.4 cm off.
TEST_F(ToyRagdollTest, FullyPinnedItFollowsTheWaveWithinTwoPercentOfItsHeight) {
    EXPECT_LT(followError("Wave", 240), 0.02f * kToyHeight);
}

TEST_F(ToyRagdollTest, UnpinnedItFallsAndComesToRestWithinThreeSeconds) {
    makeToy();
    toy->transform().setEulerAngles({12, 0, 0});
    rig->pinWeight = 0;
    step(180);
    EXPECT_LT(fastest(), 0.1f);
    EXPECT_LT(body(0).position().y, 0.25f);  // the hips are down
    EXPECT_FALSE(anyNaN(*rig));
}

struct DragCase {
    const char* name;
    HandPath path;
    int frames;
};

class ToyDragTest : public ToyRagdollTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ToyDragTest, NoJointOpensByMoreThanTwoPercentOfTheHeight) {
    makeToy();
    float gap = drag(GetParam().path, GetParam().frames);
    EXPECT_LT(gap, 0.02f * kToyHeight) << gap / kToyHeight * 100 << "% of the height";
}

std::string caseName(const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(ByTheRightHand, ToyDragTest,
                         ::testing::Values(DragCase{"Steady1400mmPerSecondForAMinute", loop<140>, 3600},
                                           DragCase{"Steady2800mmPerSecondForAMinute", loop<280>, 3600},
                                           DragCase{"HangingForAMinute", hang, 3600}),
                         caseName);

INSTANTIATE_TEST_SUITE_P(ByTheRightHandWildly, ToyDragTest,
                         ::testing::Values(DragCase{"JerkedAcrossAMetreThreeTimesASecond", jerk, 1200}), caseName);

/// The finger flung round a window's corners, one frame a corner, then lifted: metres a frame.
Vec3 fling(float t) {
    static const Vec3 corners[] = {{-3, -0.4f, 0}, {-3, 4, 0}, {3, 4, 0}, {3, -0.4f, 0}};
    return corners[std::min(int(t * 60) / 6, 3)];
}

TEST_F(ToyRagdollTest, FlungByTheHandAndLetGoItLandsNearbyAndSettles) {
    makeToy();
    drag(fling, 24);
    for (auto* j : world.findAll<ConfigurableJoint>())
        if (j->object().name() == "Handle") destroyImmediate(j->object());
    step(240);
    EXPECT_FALSE(anyNaN(*rig));
    EXPECT_LT(fastest(), 0.5f);
    Vec3 hips = body(0).position();
    EXPECT_LT(std::sqrt(hips.x * hips.x + hips.z * hips.z), 4.0f) << "the doll was thrown " << hips.x << ", " << hips.z;
    EXPECT_LT(hips.y, 1.0f);
}

/// One wild drag in a world of its own; every body's pose and speed at the end.
struct DragRun : ToyRagdollTest {
    void TestBody() override {}
    std::vector<float> poses() {
        makeToy();
        drag(jerk, 240);
        std::vector<float> out;
        for (auto& m : rig->muscles) {
            Vec3 p = m.rigidbody->position(), v = m.rigidbody->velocity();
            Quat q = m.rigidbody->rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
        }
        return out;
    }
};

TEST(ToyRagdollRuns, TheSameDragGivesTheSameSimulationBitForBit) {
    std::vector<float> a = DragRun().poses(), b = DragRun().poses();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace zel::testing
