/*
 * Exercises the small components that switch or fade the toy's RagdollRig, PuppetBehaviour and
 * FullBodyIK. A test usually creates one through add(), which fills its fields before it is first
 * enabled, then steps frames and reads the rig or solver it acted on. Sixty steps make a second,
 * so fades are sampled partway and again past their end. RigStartUp covers the start-up
 * configuration instead, which has to be attached before the rig wakes.
 */
#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/guide/ragdoll/ik_ragdoll_switching.hpp"
#include "game/guide/ragdoll/puppet_utils.hpp"
#include "game/guide/ragdoll/ragdoll_progress_behaviors.hpp"
#include "game/guide/ragdoll/ragdoll_rig_setters.hpp"
#include "game/guide/ragdoll/ragdoll_rig_startup.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

/// The toy with its solver and ragdoll on a floor; setters are added by the test.
class RigScripting : public zel::testing::WorldTest {
protected:
    // The content folder comes first, because spawning the toy loads figures/toy_ragdoll from it.
    // The physics rig and the solver sit on different children, Rig and Model.
    RigScripting() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        spawn("name: Floor\nposition: [0, -0.5, 0]\ncomponents: [{BoxCollider: {size: [40, 1, 40]}}]");
        toy = &spawn("use: figures/toy_ragdoll\nname: Toy");
        rig = toy->find("Rig")->getComponent<RagdollRig>();
        ik = toy->find("Model")->getComponent<FullBodyIK>();
    }
    /// A component of type T on a new object, set up by `setUp` before its first frame.
    template <class T, class F>
    T& add(F setUp, bool enabled = true) {
        // The object stays inactive while the component is added and filled, since on an active
        // object it would be enabled with empty fields. Activation comes last, so a component with
        // no delay may have done its work by the time add() returns. With `enabled` false it is
        // switched off before activation.
        Object& o = world.createObject("Setter");
        o.setActive(false);
        T& c = o.addComponent<T>();
        setUp(c);
        c.setEnabled(enabled);
        o.setActive(true);
        return c;
    }
    Object* toy = nullptr;
    RagdollRig* rig = nullptr;
    FullBodyIK* ik = nullptr;
};

TEST_F(RigScripting, MappingWeightToZeroCalmsAnActiveRigThroughOneKinematicFrameAtTheEnd) {
    step();
    add<SetRagdollRigMappingWeight>([&](auto& s) { s.puppet = rig; });
    step(20);
    EXPECT_GT(rig->mappingWeight, 0);
    EXPECT_EQ(rig->mode(), RagdollMode::Active);
    bool sawKinematic = false;
    for (int i = 0; i < 20; ++i) {
        step();
        // The kinematic phase is a single frame at the end of the fade, so the mode is sampled
        // after each step and any sighting is kept.
        sawKinematic |= rig->mode() == RagdollMode::Kinematic;
    }
    EXPECT_EQ(rig->mappingWeight, 0);
    EXPECT_TRUE(sawKinematic);
    EXPECT_EQ(rig->mode(), RagdollMode::Active);
}

TEST_F(RigScripting, MappingWeightAtOnceLeavesADisabledRigAlone) {
    step();
    rig->setMode(RagdollMode::Disabled);
    add<SetRagdollRigMappingWeight>([&](auto& s) { s.puppet = rig, s.duration = 0; });
    // No step lies between add() and this check: a duration of 0 applies the weight as the
    // component is enabled. The frames that follow show that a disabled rig is not taken through
    // the kinematic frame.
    EXPECT_EQ(rig->mappingWeight, 0);
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(rig->mode(), RagdollMode::Disabled);
    }
}

TEST_F(RigScripting, LimbWeightsReachOnlyTheListedLimbsUnlessAllOthersAreSet) {
    step();
    // The setters find a limb by its rigidbody and the loop below by its index; both mean muscle
    // 15.
    Ref<Rigidbody> hand = rig->muscles[15].rigidbody;
    add<SetPuppetLimbMappingWeight>([&](auto& s) {
        s.puppet = rig, s.limbs = {hand}, s.mappingWeight = 0.25f, s.allOtherLimbsMappingWeight = 0.5f;
        // With this off, the 0.5 above must reach nobody, and the other muscles keep their mapping
        // weight of 1.
        s.setAllOtherLimbs = false;
    });
    add<SetPuppetLimbPinWeight>([&](auto& s) { s.puppet = rig, s.limbs = {hand}, s.pinWeight = 0.25f; });
    for (size_t i = 0; i < rig->muscles.size(); ++i) {
        EXPECT_EQ(rig->muscles[i].mappingWeight, i == 15 ? 0.25f : 1) << i;
        EXPECT_EQ(rig->muscles[i].pinWeight, i == 15 ? 0.25f : 0) << i;  // the others always change
    }
}

TEST_F(RigScripting, TweenedSettersStartFromTheValueAtThatMoment) {
    step();
    // Changed after the rig has started, so a tween that took its start value any earlier would
    // miss it. Out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, which leaves a
    // quarter of the start value.
    rig->muscleSpring = 40;
    add<SetPuppetBehaviorMuscleSpring>([&](auto& s) { s.puppet = rig, s.muscleSpring = 0, s.duration = 1; });
    step(30);
    EXPECT_NEAR(rig->muscleSpring, 10, 1);  // out-quad halfway from 40; from 100 it would be 25
    step(40);
    EXPECT_EQ(rig->muscleSpring, 0);
}

TEST_F(RigScripting, AKeptPinTweenIsKilledOnDisableOnlyWhenAsked) {
    step();
    for (bool kill : {true, false}) {
        // The previous round leaves the weight lowered, so each round starts again from 1.
        rig->pinWeight = 1;
        auto& s =
            add<SetPuppetPinWeight>([&](auto& c) { c.puppet = rig, c.duration = 1, c.killTweenWhenDisabled = kill; });
        step(30);
        s.setEnabled(false);
        float at = rig->pinWeight;
        step(40);
        // After 70 steps the one-second tween is over. A killed tween leaves the weight where it
        // stood when the component was disabled; one that was kept runs on to 0 although its
        // component is off.
        EXPECT_EQ(rig->pinWeight, kill ? at : 0) << kill;
    }
}

TEST_F(RigScripting, ThePuppetStateEventFiresOnEachEntryWhenNotOnlyOnce) {
    auto& behaviour = toy->find("Rig")->addComponent<PuppetBehaviour>();
    behaviour.puppet = rig;
    int fired = 0;
    auto& trigger = add<TriggerEventOnPuppetState>(
        [&](auto& t) { t.puppet = &behaviour, t.desiredState = PuppetState::Puppet, t.triggerOnlyOnce = false; });
    // The listener joins after the trigger is already active and still hears the first event,
    // because that one fires during a frame and not while add() runs.
    trigger.listeners.addListener(trigger, [&] { ++fired; });
    step(3);
    EXPECT_EQ(fired, 1);  // already in it on the first frame
    behaviour.setState(PuppetState::Unpinned);
    step(3);
    behaviour.setState(PuppetState::Puppet);
    step(3);
    EXPECT_EQ(fired, 2);
    // Changed on a running trigger: it fires for one more entry and then disables itself.
    trigger.triggerOnlyOnce = true;
    behaviour.setState(PuppetState::Unpinned);
    step();
    behaviour.setState(PuppetState::Puppet);
    step(3);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(trigger.enabled());
}

TEST_F(RigScripting, SwitchingToThePuppetAndBackRunsFrameByFrame) {
    auto& behaviour = toy->find("Rig")->addComponent<PuppetBehaviour>();
    behaviour.puppet = rig;
    step();
    // Starts from the state in which the solver drives the figure: rig kinematic, puppet behaviour
    // off.
    rig->setMode(RagdollMode::Kinematic);
    behaviour.setEnabled(false);
    add<SwitchIKToPuppet>([&](auto& s) { s.ragdollRig = rig, s.puppetBehaviour = &behaviour, s.ik = ik; });
    // One step a frame, from the first frame on.
    step();
    EXPECT_EQ(rig->mode(), RagdollMode::Active);
    EXPECT_TRUE(behaviour.enabled());
    step();
    EXPECT_EQ(behaviour.state(), PuppetState::Unpinned);
    // The solver is still on while the puppet is already unpinned, and goes off one frame later.
    // The two overlap, so the solver leaves only after the rig has become active.
    EXPECT_TRUE(ik->enabled());
    step();
    EXPECT_FALSE(ik->enabled());
    // The way back changes solver, rig and behaviour in a single frame; only the solver's weight
    // takes time, partway after 16 steps and full by 46.
    add<SwitchPuppetToIK>([&](auto& s) { s.ragdollRig = rig, s.puppetBehaviour = &behaviour, s.ik = ik; });
    step();
    EXPECT_TRUE(ik->enabled());
    EXPECT_EQ(rig->mode(), RagdollMode::Kinematic);
    EXPECT_FALSE(behaviour.enabled());
    step(15);
    EXPECT_GT(ik->weight(), 0.2f);
    EXPECT_LT(ik->weight(), 0.8f);
    step(30);
    EXPECT_EQ(ik->weight(), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RigScripting, TheAnimationTransitionAddedWithoutASolverWaitsAFrameForIt) {
    step();
    Object& o = world.createObject("Added");
    // Added straight to an active object instead of through add(), so it is enabled while `ik` is
    // still empty.
    auto& t = o.addComponent<TransitionFromIKToAnimation>();
    t.duration = 0.5f;
    t.ik = ik;  // filled after the enable, as the adding code does
    step();
    // Nobody assigns the animator; the component finds the one that shares the Model object with
    // the solver.
    EXPECT_EQ(t.animator.get(), toy->find("Model")->getComponent<Animator>());
    step(40);
    EXPECT_EQ(ik->weight(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RigScripting, EffectorsMoveToAPlaceAndTakeATarget) {
    auto& move = add<MoveEffectorTo>([&](auto& m) {
        // The destination is the component's own position, so its object has to be placed before
        // activation.
        m.transform().setPosition({0.5f, 1, 0});
        m.ik = ik, m.effectorType = BodyEffectorType::LeftHand, m.duration = 0;
    });
    Object& spot = move.object();
    step(2);
    EXPECT_EQ(ik->effector(BodyEffectorType::LeftHand).position, Vec3(0.5f, 1, 0));
    add<SetIKEffectorTarget>(
        [&](auto& s) { s.ik = ik, s.effectorType = BodyEffectorType::RightFoot, s.target = spot.transform(); });
    // Taking a target works as soon as the setter is enabled, whereas the move above was given two
    // steps.
    EXPECT_EQ(ik->effector(BodyEffectorType::RightFoot).target.get(), &spot.transform());
}

TEST_F(RigScripting, TheSmallSettersActWhenTheirMomentComes) {
    step();
    auto& behaviour = toy->find("Rig")->addComponent<PuppetBehaviour>();
    behaviour.puppet = rig;
    add<SetRagdollRigMode>([&](auto& s) { s.puppet = rig, s.mode = RagdollMode::Kinematic; });
    add<SetRagdollRigState>([&](auto& s) { s.puppet = rig, s.state = RagdollState::Frozen; });
    add<SetPuppetMuscleWeight>([&](auto& s) { s.puppet = rig, s.muscleWeight = 0.4f, s.duration = 0; });
    add<SetPuppetBehaviorState>([&](auto& s) { s.puppetBehavior = &behaviour, s.state = PuppetState::GetUp; });
    // The monitor only copies the behaviour's state into its own field, and here shows the GetUp
    // set by the component before it.
    auto& monitor = add<MonitorPuppetBehaviorState>([&](auto& m) { m.puppetBehavior = &behaviour; });
    step();
    EXPECT_EQ(rig->mode(), RagdollMode::Kinematic);
    EXPECT_EQ(rig->state(), RagdollState::Frozen);
    EXPECT_EQ(rig->muscleWeight, 0.4f);
    EXPECT_EQ(monitor.state, PuppetState::GetUp);
    rig->mappingWeight = 0;
    // Half a second of delay and half a second of fade make sixty steps: 25 are still inside the
    // delay, and 65 are past the end.
    add<FadeInPuppetMappingWeight>([&](auto& f) { f.ragdollRig = rig, f.mappingWeight = 0.6f, f.duration = 0.5f; });
    step(25);
    EXPECT_EQ(rig->mappingWeight, 0);  // still in the half-second delay
    step(40);
    EXPECT_FLOAT_EQ(rig->mappingWeight, 0.6f);
    Object& hook = world.createObject("Hook");
    // Switched off first, so that the check below can tell that the transition turned the joint's
    // object on.
    hook.setActive(false);
    add<TransitionFromIKToHangingRagdoll>(
        [&](auto& t) { t.ik = ik, t.configuredJoint = hook.transform(), t.ragdollRig = rig; });
    EXPECT_FALSE(ik->enabled());
    EXPECT_TRUE(hook.activeSelf());
    // The hanging ragdoll is not pinned at all and fully mapped; the mapping weight goes to 1 in
    // place of the 0.6 faded in above.
    EXPECT_EQ(rig->pinWeight, 0);
    EXPECT_EQ(rig->mappingWeight, 1);
    EXPECT_EQ(errors(), 0);
}

// Local (3, 4, 0) has length 5 (9 + 16 = 25), wherever the parent stands.
TEST_F(RigScripting, TheBoneDistanceIsTheLocalOffsetsLength) {
    Object& bone = world.createObject("Bone", &toy->transform());
    bone.transform().setLocalPosition({3, 4, 0});
    auto& m = bone.addComponent<RagdollBoneDistanceMeasurement>();
    step();
    EXPECT_FLOAT_EQ(m.distance, 5);
}

TEST_F(RigScripting, PuppetUtilsFindMuscleBonesByGroup) {
    EXPECT_EQ(PuppetUtils::findLimbSceneObject(*rig, MuscleGroup::Head),
              &toy->find("Model/rig:Hips/rig:Spine/rig:Chest/rig:Neck/rig:Head")->transform());
    // A group that no muscle of the rig belongs to gives null, not an error.
    EXPECT_EQ(PuppetUtils::findLimbSceneObject(*rig, MuscleGroup::Tail), nullptr);
    std::vector<Transform*> hands;
    PuppetUtils::findLimbSceneObjects(*rig, MuscleGroup::Hand, hands);
    // Must hold before hands[0] is read. The left hand comes first.
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[0]->object().name(), "rig:LeftHand");
}

/// A rig that names a start-up configuration, made the way a template makes it.
class RigStartUp : public zel::testing::WorldTest {
protected:
    // The toy is spawned inactive, so that configuration, weight and mode are all in place when
    // the rig first wakes. `weight` is the value that the fade has to return to.
    RagdollRig& make(bool on, RagdollMode mode, float weight) {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        Object& toy = spawn("use: figures/toy_ragdoll\nname: Toy\nactive: false");
        auto& config = toy.addComponent<RagdollRigInitializationConfig>();
        config.switchToActiveOnInitialize = on;
        config.initialDelayToSwitchToActive = 1;
        config.fadeInMappingWeightDuration = 0.5f;
        auto& rig = *toy.find("Rig")->getComponent<RagdollRig>();
        rig.initializationConfig = &config;
        rig.mappingWeight = weight;
        rig.setMode(mode);
        toy.setActive(true);
        return rig;
    }
};

// The delay of 1 is sixty steps: after 58 in all the rig is still kinematic, after 61 it is
// active. The half-second fade is then partway at 15 more steps and finished at 35, back at the
// rig's own 0.8 and not at 1.
TEST_F(RigStartUp, AnActiveRigWaitsKinematicThenFadesItsMappingBackIn) {
    RagdollRig& rig = make(true, RagdollMode::Active, 0.8f);
    step();
    EXPECT_EQ(rig.mode(), RagdollMode::Kinematic);
    EXPECT_EQ(rig.mappingWeight, 0);
    step(57);
    EXPECT_EQ(rig.mode(), RagdollMode::Kinematic);
    step(3);
    EXPECT_EQ(rig.mode(), RagdollMode::Active);
    step(15);
    EXPECT_GT(rig.mappingWeight, 0.1f);
    EXPECT_LT(rig.mappingWeight, 0.8f);
    step(20);
    EXPECT_FLOAT_EQ(rig.mappingWeight, 0.8f);
}

// The configuration acts only if its switch is on and the rig is set to Active; each row breaks
// one of the two conditions.
TEST_F(RigStartUp, OtherModesAndAnOffSwitchStartAsWithoutAConfiguration) {
    struct Case {
        bool on;
        RagdollMode mode;
    } cases[] = {{true, RagdollMode::Kinematic}, {true, RagdollMode::Disabled}, {false, RagdollMode::Active}};
    for (const Case& c : cases) {
        RagdollRig& rig = make(c.on, c.mode, 0.8f);
        step();
        EXPECT_EQ(rig.mode(), c.mode);
        EXPECT_EQ(rig.mappingWeight, 0.8f);
        // Runs past the one-second delay, to show that no late switch to Active comes either.
        step(90);
        EXPECT_EQ(rig.mode(), c.mode);
        // The rig is a child of the toy, so its parent is destroyed to take the whole figure away
        // before make() spawns another.
        destroy(rig.object().transform().parent()->object());
        step();
    }
}

}  // namespace
}  // namespace zel::game
