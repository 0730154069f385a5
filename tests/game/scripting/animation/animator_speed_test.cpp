/*
 * Checks the components that change an animator's speed, decide where root motion goes, or hand a
 * figure over between animation and the FullBodyIK solver. A level holds a toy and a Driver object
 * carrying the components under test, which reach the toy by path. The toy's animator stays
 * enabled in most of these tests, so frames run it along with the components. Several tests chain
 * their checks, and the speed left by one component is where the next one starts.
 */
#include "game/scripting/animation/animator_speed.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "game/scripting/animation/animation_fixture.hpp"

namespace zel::game {
namespace {

class AnimatorSpeed : public animation_testing::AnimationKitTest {
protected:
    // The root carries a Level component because DisableAllChildrenIK looks for one above itself.
    // The toy can be swapped for the figure that has a solver.
    Object& level(const std::string& components, const char* toy = "figures/toy") {
        return spawn(fmt::format(R"(
name: Level
components: [Level]
children:
  - {{use: {}, name: Toy}}
  - {{name: Driver, components: [{}]}}
)",
                                 toy, components));
    }
    template <class T>
    T& driver(Object& o) {
        return *o.find("Driver")->getComponent<T>();
    }
};

// The three setters share one animator and are told apart by their order in the template. They run
// in turn: the first gives back speed 1, the second ends at 0, and the third ramps up from that 0.
TEST_F(AnimatorSpeed, SettingTheSpeedAtOnceOrOverTime) {
    Object& o = level(R"({SetAnimatorSpeed: {animator: /Toy/Model:Animator, unassignOnDisable: true}},
                         {SetAnimatorSpeed: {animator: /Toy/Model:Animator, enabled: false, optionalFromSpeed: 2, duration: 1}},
                         {SetAnimatorSpeed: {animator: /Toy/Model:Animator, enabled: false, speed: 1, duration: 1, killTweenOnDisable: true}})");
    Animator& a = animatorOf(o);
    auto setters = o.find("Driver")->getComponents<SetAnimatorSpeed>();
    EXPECT_EQ(a.speed, 0) << "frozen at once";
    setters[0]->setEnabled(false);
    EXPECT_EQ(a.speed, 1) << "and given back its speed";

    setters[1]->setEnabled(true);
    EXPECT_EQ(a.speed, 2) << "from the given speed, although it ran at 1";
    // Halfway through the ramp from 2 to the default 0 the speed is 1. The 31 frames after it go
    // one past the full second, so the end value is reached exactly.
    step(30);
    EXPECT_NEAR(a.speed, 1, 0.05f);
    step(31);
    EXPECT_EQ(a.speed, 0);

    setters[2]->setEnabled(true);
    step(30);
    // Disabling at 30 of 60 frames stops the ramp near 0.5, and killTweenOnDisable keeps it there
    // through the next half second.
    setters[2]->setEnabled(false);
    float held = a.speed;
    step(30);
    EXPECT_NEAR(held, 0.5f, 0.05f);
    EXPECT_EQ(a.speed, held) << "the kept tween died where it stood";
}

TEST_F(AnimatorSpeed, RestoringAndRampingSpeeds) {
    Object& o = level(R"({AnimationSpeedController: {animator: /Toy/Model:Animator, changeSpeedOverTimeAtRate: 0.5}},
                         {RestoreAnimatorSpeed: {animator: /Toy/Model:Animator, enabled: false}})");
    Animator& a = animatorOf(o);
    auto& ramp = driver<AnimationSpeedController>(o);
    EXPECT_EQ(a.speed, 0);
    // The speed starts at the lower limit 0 and gains 0.5 a second: 0.5 after 60 frames, and after
    // 130 it would be 1.08 but is cut to 1.
    step(60);
    EXPECT_NEAR(a.speed, 0.5f, 0.01f);
    step(70);
    EXPECT_EQ(a.speed, 1) << "held at the top";
    ramp.changeSpeedOverTimeAtRate = 0;
    ramp.addSpeed(-5);
    EXPECT_EQ(a.speed, 0);
    ramp.minSpeed = 1;
    ramp.maxSpeed = 0.5f;
    // Adding 0 changes nothing by itself but still applies the limits: a speed of 0 ends at the
    // maximum 0.5, not at the minimum 1.
    ramp.addSpeed(0);
    EXPECT_EQ(a.speed, 0.5f) << "with the limits crossed the maximum wins";
    a.speed = 0;
    driver<RestoreAnimatorSpeed>(o).setEnabled(true);
    EXPECT_EQ(a.speed, 1);
}

TEST_F(AnimatorSpeed, SpeedsAreCopiedEveryFrame) {
    Object& o = spawn(R"(
name: Level
children:
  - {use: figures/toy, name: A}
  - {use: figures/toy, name: B}
  - {name: Sync, components: [{SyncAnimatorSpeeds: {from: /A/Model:Animator, to: /B/Model:Animator}}]}
)");
    animatorOf(o, "A/Model").speed = 0.3f;
    step();
    EXPECT_FLOAT_EQ(animatorOf(o, "B/Model").speed, 0.3f);
}

// The walking clip goes 2 units in 2 s, so one hand update of 1 s carries the object 1 unit
// forward. Positions are read in world space: with ManualRootMotion the parent moves and takes the
// body along, so both read 1.
TEST_F(AnimatorSpeed, RootMotionMovesTheObjectItsParentOrNothing) {
    struct Case {
        const char* component;
        float object, parent;  // how far each went forward
    };
    const Case cases[] = {
        {"SetRootMotion: {animator: /Rig/Body:Animator, rootMotion: true}", 1, 0},
        {"IgnoreAnimationRootMotion", 0, 0},
        {"ManualRootMotion: {animator: /Rig/Body:Animator}", 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.component);
        Object& o = spawn(fmt::format(R"(
name: Level
children:
  - name: Rig
    children: [{{name: Body, components: [{{Animator: {{enabled: false, applyRootMotion: true}}}}, {}]}}]
)",
                                      k.component));
        Object& body = *o.find("Rig/Body");
        Animator& a = *body.getComponent<Animator>();
        // The template starts with root motion on, so it is switched off here; otherwise
        // SetRootMotion would pass without doing anything.
        if (std::string(k.component).find("SetRootMotion") != std::string::npos) a.applyRootMotion = false;
        // Disabling and enabling again makes the component act on the flag as it now stands.
        body.getComponent<Script>()->setEnabled(false);
        body.getComponent<Script>()->setEnabled(true);
        a.setController(twoStates());
        a.update(1);
        EXPECT_NEAR(o.find("Rig")->transform().position().z, k.parent, 1e-4);
        EXPECT_NEAR(body.transform().position().z, k.object, 1e-4);
        destroyImmediate(o);
    }
}

TEST_F(AnimatorSpeed, HandingOverBetweenAnimationAndTheSolver) {
    Object& o = level(R"({TransitionFromAnimationToIK: {ik: /Toy/Model:FullBodyIK, enabled: false}},
                         {DisableAllChildrenIK: {enabled: false}})",
                      "figures/toy_ik");
    Object& there = world.createObject("There", &o.transform());
    there.transform().setPosition({0, 0, 3});
    // The destination is an object made at run time, so it has to be assigned before the component
    // is enabled.
    driver<TransitionFromAnimationToIK>(o).optionalDestinationTransform = there.transform();
    FullBodyIK& ik = *o.find("Toy/Model")->getComponent<FullBodyIK>();
    ik.setWeight(0);
    driver<TransitionFromAnimationToIK>(o).setEnabled(true);
    // 16 frames are 0.27 s and 32 are 0.53 s: the figure arrives by the first mark, while the
    // solver's weight reaches 1 by the second.
    step(16);
    EXPECT_NEAR(ik.transform().position().z, 3, 1e-4) << "there in half the time";
    EXPECT_LT(ik.weight(), 1);
    step(16);
    EXPECT_FLOAT_EQ(ik.weight(), 1);

    // The toy is deactivated first, so the solver is found only if the search covers inactive
    // objects.
    o.find("Toy")->setActive(false);
    driver<DisableAllChildrenIK>(o).setEnabled(true);
    EXPECT_FALSE(ik.enabled()) << "inactive objects included";
    Object& loose = spawn("name: Loose\ncomponents: [DisableAllChildrenIK]");
    (void)loose;
    EXPECT_EQ(errors(), 1) << "no level above it";
}

TEST_F(AnimatorSpeed, RestoringTheSpeedAndFadingOutTheSolver) {
    for (const char* toy : {"figures/toy", "figures/toy_ik"}) {
        SCOPED_TRACE(toy);
        Object& o = level(
            "{RestoreAnimatorSpeedAndFadeOutIK: {animator: /Toy/Model:Animator, animationTrigger: Wave, "
            "enabled: false}}",
            toy);
        Animator& a = animatorOf(o);
        // With the animator disabled, the hand update below is the one thing that can start the
        // Wave transition.
        a.setEnabled(false);
        a.speed = 0;
        Object& d = *o.find("Driver");
        // Counted before enabling, since that is when the fade-out component is added to Driver.
        size_t before = d.componentCount();
        d.getComponent<RestoreAnimatorSpeedAndFadeOutIK>()->setEnabled(true);
        EXPECT_EQ(a.speed, 1);
        a.update(0.01f);
        EXPECT_TRUE(a.nextState().isName("Wave"));
        // The fade-out is added when the game has it; a figure without a solver gets nothing.
        bool handOver = std::string(toy) == "figures/toy_ik" && Types::find("TransitionFromIKToAnimation");
        EXPECT_EQ(d.componentCount(), before + (handOver ? 1 : 0));
        EXPECT_EQ(errors(), 0);
        destroyImmediate(o);
    }
}

}  // namespace
}  // namespace zel::game
