// The active ragdoll on a biped of plain transforms: following its animation,
// falling limp, being dragged by a hand, and the rig's modes and states.

#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/puppet_behaviour.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "support/test_doll.hpp"
#include "support/world_test.hpp"

#include <cmath>

namespace zel::testing {
namespace {

constexpr float kHeight = 1.65f;  // from the soles to the top of the head

/// Writes a whole procedural pose every frame, as an animator would, and remembers where it put each bone.
class ProceduralPose : public Script {
public:
    std::vector<Transform*> bones;
    std::vector<Vec3> restPositions;
    std::vector<Quat> restRotations;
    std::vector<Vec3> expected;
    bool wave = false;
    bool bendElbow = false;  ///< Holds the right elbow bent, and nothing else of the arm.
    float time = 0;

private:
    void onUpdate() override {
        time += Clock::deltaTime();
        for (size_t i = 0; i < bones.size(); ++i) bones[i]->setLocalPose(restPositions[i], restRotations[i]);
        float s = std::sin(time * 2.0f);
        turn(2, {3 * s, 0, 2 * s});                      // spine sways
        turn(3, {2 * std::sin(time * 3.1f), 4 * s, 0});  // chest breathes and turns
        turn(4, {5 * s, 10 * s, 0});                     // head looks around
        if (wave) {
            turn(14, {0, 0, 140});                               // right arm up
            turn(15, {-50 - 30 * std::sin(time * 6.0f), 0, 0});  // forearm waves
            turn(16, {0, 20 * std::sin(time * 6.0f), 0});
        }
        if (bendElbow) turn(15, {-60, 0, 0});
        expected.clear();
        for (Transform* b : bones) expected.push_back(b->position());
    }
    void turn(size_t bone, Vec3 euler) { bones[bone]->setLocalRotation(restRotations[bone] * Quat::euler(euler)); }
};

class RagdollTest : public WorldTest {
protected:
    RagdollTest() { Types::get<ProceduralPose>(); }

    /// A character root with the animated skeleton and the rig beside it; optionally a floor.
    void makeFigure(bool floor = true, Vec3 at = Vec3::zero(), float lean = 0) {
        if (floor) {
            Object& f = world.createObject("Floor");
            f.transform().setPosition({0, -0.5f, 0});
            f.addComponent<BoxCollider>().setSize({40, 1, 40});
        }
        character = &world.createObject("Character");
        character->transform().setPosition(at);
        character->transform().setEulerAngles({lean, 0, 0});
        Object& animated = world.createObject("Animated", &character->transform());
        pose = &animated.addComponent<ProceduralPose>();
        for (const DollBone& b : kDollBones) {
            Transform& parent = b.parent < 0 ? animated.transform() : *pose->bones[size_t(b.parent)];
            Transform& t = world.createObject(b.name, &parent).transform();
            t.setPosition(character->transform().transformPoint(b.at));
            pose->bones.push_back(&t);
            pose->restPositions.push_back(t.localPosition());
            pose->restRotations.push_back(t.localRotation());
        }
        Object& rigObject = world.createObject("Rig", &character->transform());
        auto& builder = rigObject.addComponent<BipedRagdollBuilder>();
        auto slots = builder.boneSlots();
        for (size_t i = 0; i < slots.size(); ++i) *slots[i] = pose->bones[i];
        ASSERT_TRUE(builder.build());
        rig = rigObject.getComponent<RagdollRig>();
    }

    float followError(bool wave);
    float dragFor(int frames, float speed);
    float elbowErrorWithMuscles(float strength);
    Rigidbody& body(size_t muscle) { return *rig->muscles[muscle].rigidbody; }

    float fastest() {
        float v = 0;
        for (auto& m : rig->muscles) v = std::max(v, m.rigidbody->velocity().length());
        return v;
    }

    Object* character = nullptr;
    ProceduralPose* pose = nullptr;
    RagdollRig* rig = nullptr;
};

TEST_F(RagdollTest, TheBuilderMakesSixteenJointedBodiesOfAlikeMass) {
    makeFigure();
    ASSERT_EQ(rig->muscles.size(), 16u);
    EXPECT_EQ(rig->muscles[0].group, MuscleGroup::Hips);
    EXPECT_EQ(rig->muscles[15].group, MuscleGroup::Hand);
    EXPECT_EQ(rig->muscles[0].rigidbody->object().name(), "Hips");
    int joints = 0;
    for (auto& m : rig->muscles) {
        Transform* parent = m.rigidbody->transform().parent();
        if (auto* up = parent->getComponent<Rigidbody>()) {
            float ratio = m.rigidbody->mass() / up->mass();
            EXPECT_TRUE(ratio >= 0.8f && ratio <= 1.2f) << m.rigidbody->object().name();
        }
        if (auto* j = m.rigidbody->getComponent<ConfigurableJoint>()) {
            ++joints;
            EXPECT_EQ(j->connectedBody.get(), parent->getComponent<Rigidbody>());
        }
    }
    EXPECT_EQ(joints, 15);
}

float RagdollTest::followError(bool wave) {
    makeFigure();
    pose->wave = wave;
    float worst = 0;
    for (int frame = 0; frame < 240; ++frame) {
        step();
        if (frame < 30) continue;  // the arm swings up first
        for (size_t i = 1; i < 17; ++i)
            worst = std::max(worst, Vec3::distance(pose->bones[i]->position(), pose->expected[i]));
    }
    EXPECT_FALSE(anyNaN(*rig));
    return worst;
}

TEST_F(RagdollTest, FullyPinnedItFollowsTheIdleWithinTwoPercentOfItsHeight) {
    EXPECT_LT(followError(false), 0.02f * kHeight);
}

TEST_F(RagdollTest, FullyPinnedItFollowsTheWaveWithinTwoPercentOfItsHeight) {
    EXPECT_LT(followError(true), 0.02f * kHeight);
}

TEST_F(RagdollTest, UnpinnedItFallsAndComesToRestWithinThreeSeconds) {
    makeFigure(true, {0, 0.01f, 0}, 12);
    rig->pinWeight = 0;
    step(180);
    EXPECT_LT(fastest(), 0.1f);
    EXPECT_LT(body(0).position().y, 0.5f);  // the hips are down
    EXPECT_FALSE(anyNaN(*rig));
}

/// Drags the right hand by a kinematic handle, as a finger does, and reports the widest joint gap seen.
float RagdollTest::dragFor(int frames, float speed) {
    Object& handle = world.createObject("Handle");
    Rigidbody& hand = body(15);
    handle.transform().setPosition(hand.position());
    handle.addComponent<Rigidbody>().setKinematic(true);
    auto& grip = handle.addComponent<ConfigurableJoint>();
    grip.xMotion = grip.yMotion = grip.zMotion = JointMotion::Locked;
    grip.setConnectedBody(&hand);
    Vec3 start = hand.position();
    float worst = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // Up above the head, round in a loop, and back down to the floor, over and over.
        float t = float(frame) / 60;
        float lift = 0.5f - 0.5f * std::cos(t * 0.8f);
        Vec3 goal = start + Vec3{0.7f * std::sin(t * speed), 1.6f * lift, 0.7f * (1 - std::cos(t * speed))};
        handle.getComponent<Rigidbody>()->movePosition(goal);
        step();
        worst = std::max({worst, worstJointGap(*rig), grip.gap()});
        if (anyNaN(*rig)) return 1e9f;
    }
    return worst;
}

TEST_F(RagdollTest, DraggedOrHungByAHandForAMinuteNoJointOpens) {
    makeFigure();
    rig->pinWeight = 0;
    EXPECT_LT(dragFor(3600, 2), 0.02f * kHeight);
}

TEST_F(RagdollTest, ALimbAtTenTimesItsMassStaysTogether) {
    makeFigure();
    rig->pinWeight = 0;
    body(6).setMass(body(6).mass() * 10);  // the left shin
    EXPECT_LT(dragFor(900, 2), 0.02f * kHeight);
}

TEST_F(RagdollTest, KinematicFollowsTheGoalUnmappedAndActiveStartsAtRestOnIt) {
    makeFigure();
    pose->wave = true;
    step(10);
    body(4).setVelocity({0, 3, 0});
    rig->setMode(RagdollMode::Kinematic);
    for (auto& m : rig->muscles) {
        EXPECT_TRUE(m.rigidbody->isKinematic());
        EXPECT_EQ(m.rigidbody->velocity(), Vec3::zero());
    }
    step(20);
    // Nothing is mapped: the bones hold exactly the animated pose, and the bodies are on it.
    for (size_t i = 1; i < 17; ++i) EXPECT_EQ(pose->bones[i]->position(), pose->expected[i]);
    EXPECT_LT(Vec3::distance(body(15).position(), pose->bones[16]->position()), 0.03f);
    rig->setMode(RagdollMode::Active);
    EXPECT_FALSE(body(15).isKinematic());
    EXPECT_EQ(body(15).velocity(), Vec3::zero());
    EXPECT_LT(Vec3::distance(body(15).position(), rig->goalPosition(15)), 1e-4f);
}

TEST_F(RagdollTest, DisabledBodiesLeaveTheSimulationAndOutsideJointsSurvive) {
    makeFigure(false);
    Object& handle = world.createObject("Handle");
    handle.transform().setPosition(body(15).position());
    handle.addComponent<Rigidbody>().setKinematic(true);
    auto& grip = handle.addComponent<ConfigurableJoint>();
    grip.xMotion = grip.yMotion = grip.zMotion = JointMotion::Locked;
    grip.setConnectedBody(&body(15));
    rig->pinWeight = 0;
    rig->setMode(RagdollMode::Disabled);
    Vec3 hips = body(0).position();
    step(30);
    EXPECT_EQ(body(0).position(), hips);  // out of the simulation: no gravity
    EXPECT_FALSE(body(0).enabled());
    rig->setMode(RagdollMode::Active);
    step(60);
    // Unpinned and without a floor, the doll now hangs from the handle by its hand.
    EXPECT_LT(Vec3::distance(body(15).position(), handle.transform().position()), 0.02f * kHeight);
    EXPECT_LT(body(0).position().y, hips.y - 0.3f);
    EXPECT_EQ(grip.connectedBody.get(), &body(15));
}

TEST_F(RagdollTest, DeadHasNoForcesAndFrozenHoldsStill) {
    makeFigure(false);
    rig->setState(RagdollState::Frozen);
    step(30);
    Vec3 hips = body(0).position();
    step(30);
    EXPECT_EQ(body(0).position(), hips);
    rig->setState(RagdollState::Dead);
    step(30);
    EXPECT_LT(body(0).position().y, hips.y - 0.5f);  // falls freely though fully pinned
}

/// Sets the rig up on its first frame, as the game's start-up component does.
class StartKinematic : public Script, public RigStartup {
public:
    bool rigStartedFirst = true;
    void initialize(RagdollRig& rig) override {
        rigStartedFirst = rig.started();
        rig.mappingWeight = 0;
        rig.setMode(RagdollMode::Kinematic);
    }
};

TEST_F(RagdollTest, FieldsReadBackAndTheStartUpInterfaceRunsFirst) {
    makeFigure();
    rig->setEnabled(false);
    rig->pinWeight = 0.25f;
    rig->muscles[3].mappingWeight = 0.5f;
    rig->setMode(RagdollMode::Disabled);
    rig->setState(RagdollState::Dead);
    EXPECT_EQ(rig->pinWeight, 0.25f);
    EXPECT_EQ(rig->muscles[3].mappingWeight, 0.5f);
    EXPECT_EQ(rig->mode(), RagdollMode::Disabled);
    EXPECT_EQ(rig->state(), RagdollState::Dead);
    rig->setState(RagdollState::Alive);
    rig->setMode(RagdollMode::Active);
    auto& config = character->addComponent<StartKinematic>();
    rig->initializationConfig = &config;
    rig->setEnabled(true);
    step();
    EXPECT_FALSE(config.rigStartedFirst);
    EXPECT_EQ(rig->mode(), RagdollMode::Kinematic);
    EXPECT_TRUE(body(0).isKinematic());
    EXPECT_EQ(rig->mappingWeight, 0);
}

TEST_F(RagdollTest, ThePuppetGetsUpOverASecond) {
    makeFigure();
    auto& puppet = character->addComponent<PuppetBehaviour>();
    puppet.puppet = rig;
    puppet.setState(PuppetState::Unpinned);
    EXPECT_EQ(rig->behaviourPinScale(), 0);
    EXPECT_EQ(rig->pinWeight, 1);  // the rig's own weight is left alone
    step(60);
    puppet.setState(PuppetState::GetUp);
    step(30);
    EXPECT_NEAR(rig->behaviourPinScale(), 0.5f, 0.05f);
    EXPECT_EQ(puppet.state(), PuppetState::GetUp);
    step(31);
    EXPECT_EQ(puppet.state(), PuppetState::Puppet);
    EXPECT_EQ(rig->behaviourPinScale(), 1);
}

TEST_F(RagdollTest, MovingTheAnimatorsObjectMovesNeitherBodiesNorMappedBones) {
    makeFigure(false);
    Physics::setGravity(Vec3::zero());  // unpinned, it would otherwise be falling anyway
    rig->pinWeight = 0;
    step(5);
    Vec3 hips = body(0).position();
    Vec3 hand = pose->bones[16]->position();
    pose->object().transform().setPosition({1, 0, 0});
    step();
    EXPECT_LT(Vec3::distance(body(0).position(), hips), 1e-3f);
    EXPECT_LT(Vec3::distance(pose->bones[16]->position(), hand), 1e-3f);
    rig->mappingWeight = 0;  // unmapped, the bones show the animation where it now is
    step();
    EXPECT_NEAR(pose->bones[16]->position().x, hand.x + 1, 0.01f);
}

/// Unpinned and weightless, how far the right elbow's bodies stay from the bent elbow of the animation.
float RagdollTest::elbowErrorWithMuscles(float strength) {
    makeFigure(false);
    Physics::setGravity(Vec3::zero());
    pose->bendElbow = true;
    rig->pinWeight = 0;
    rig->mappingWeight = 0;
    rig->muscleWeight = strength;
    float worst = 0;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        Quat bodies = body(13).rotation().inverse() * body(14).rotation();
        Quat bones = pose->bones[14]->rotation().inverse() * pose->bones[15]->rotation();
        if (frame >= 30) worst = std::max(worst, Quat::angle(bodies, bones));
    }
    return worst;
}

TEST_F(RagdollTest, MusclesTurnTheJointsTowardTheAnimationWithoutPinning) {
    EXPECT_LT(elbowErrorWithMuscles(1), 10);  // of a 60 degree bend
}

TEST_F(RagdollTest, WithoutMusclesTheUnpinnedArmDoesNotFollow) { EXPECT_GT(elbowErrorWithMuscles(0), 20); }

}  // namespace
}  // namespace zel::testing
