/*
 * Checks the small components that level authors attach to steps: some advance a step, some rewire
 * its successor, some switch its settings or add listeners, and some react to a continue button.
 * Most tests spawn a chain of three steps with the component placed under the first, then enable
 * it or let frames pass and look at which step is active or linked. A step that has already ended
 * must ignore whatever still tries to advance it. The feature flags sit in a global pointer, which
 * the fixture clears around each test.
 */
#include "game/flow/steps/step_wiring.hpp"

#include "engine/canvas/button.hpp"
#include "engine/physics/collider.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/steps/step_fixture.hpp"
#include "game/flow/switches/feature_flags.hpp"

#include <string>

namespace zel::game {
namespace {

/// Counts the calls of its parameterless operation.
class CallCounter : public Script {
public:
    static void describe(TypeBuilder<CallCounter>& type) {
        // Both operations are registered by name, but hitWith takes an argument; the callback test
        // relies on that difference.
        type.operation("hit", &CallCounter::hit).operation("hitWith", &CallCounter::hitWith);
    }
    int hits = 0;
    void hit() { ++hits; }
    void hitWith(int n) { hits += n; }
};

/// A chain of three plain steps; `extra` adds children to the first.
std::string chain(const std::string& extra = "") {
    // `extra` is pasted between the brackets of a list, so it must be entries in flow style; an
    // empty string leaves the first step without children.
    return R"(
name: Level
components: [BlendShapeLevel]
children:
  - name: First
    components: [{CutScene: {next: /Second}}]
    children: [)" +
           extra + R"(]
  - {name: Second, active: false, components: [CutScene]}
  - {name: Third, active: false, components: [CutScene]}
)";
}

class StepWiring : public StepTest {
protected:
    StepWiring() {
        Types::get<CallCounter>();
        // The pointer is global and a test may aim it at an object in its own world, so it is
        // cleared before and after and no test sees another's flags.
        FeatureFlags::Instance = nullptr;
    }
    ~StepWiring() override { FeatureFlags::Instance = nullptr; }

    Object& level(const std::string& extra = "") {
        // Calling this again spawns a second level and moves `lvl` to it; the helpers below then
        // look only at the newest one.
        lvl = &spawn(chain(extra));
        return *lvl;
    }
    CutScene& stepOf(const char* name) { return *lvl->find(name)->getComponent<CutScene>(); }
    bool active(const char* name) { return lvl->find(name)->activeSelf(); }
    Object* lvl = nullptr;
};

TEST_F(StepWiring, AdvanceCutSceneEndsTheStepAboveItOnceActiveOrLater) {
    level("{name: Now, components: [AdvanceCutScene]}");
    step();
    EXPECT_FALSE(active("First"));
    EXPECT_TRUE(active("Second"));

    level("{name: Later, components: [{AdvanceCutScene: {delay: 2}}]}");
    step(60);
    stepOf("First").advanceCutScene();  // the player was faster
    // With the 60 frames before it this makes 150, beyond the 120 of the 2 s delay, so the pending
    // call has had its chance to fire.
    step(90);
    EXPECT_TRUE(active("Second"));  // the delayed call died with the step
    EXPECT_EQ(errors(), 0);
}

TEST_F(StepWiring, ATriggerVolumeAdvancesOnlyWhatTheStepAllows) {
    level("{name: Gate, components: [BoxCollider, {AdvanceCutSceneTrigger: {cutScene: /First}}]}");
    Object& ball = spawn("name: Ball\ncomponents: [SphereCollider]");
    auto& gate = *lvl->find("First/Gate")->getComponent<AdvanceCutSceneTrigger>();
    // The hook is called directly, so no physics has to run. The second contact finds First
    // already ended and must change nothing.
    ComponentHooks::triggerBegin(gate, *ball.getComponent<Collider>());
    ComponentHooks::triggerBegin(gate, *ball.getComponent<Collider>());
    EXPECT_TRUE(active("Second"));
    EXPECT_FALSE(active("Third"));
}

TEST_F(StepWiring, AssignNextCutSceneWaitsAFrameAndHonoursTheSwitch) {
    struct Case {
        // Rewiring is held back only when the switch is required, flags exist and the switch is
        // off. Missing flags count as permission, and without the requirement the switch is not
        // consulted.
        bool requireSwitch, haveFlags, switchOn, rewires;
    } cases[] = {
        {true, true, false, false}, {true, true, true, true}, {true, false, false, true}, {false, true, false, true}};
    for (auto& c : cases) {
        FeatureFlags::Instance = nullptr;
        if (c.haveFlags) {
            auto& flags = *spawn("name: Flags\nactive: false\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
            flags.dynamicCutSceneSkip = c.switchOn;
            FeatureFlags::Instance = &flags;
        }
        level(
            "{name: Rewire, components: [{AssignNextCutScene: {previous: /First, next: /Third, "
            "requireDynamicCutSceneSkipFeature: " +
            std::string(c.requireSwitch ? "true" : "false") + "}}]}");
        EXPECT_EQ(stepOf("First").next.get(), &stepOf("Second"));  // never within the enable
        step(2);
        EXPECT_EQ(stepOf("First").next.get(), c.rewires ? &stepOf("Third") : &stepOf("Second"));
    }
}

TEST_F(StepWiring, SetNextCutSceneRewiresAndMayAdvanceAtOnceOrAtTheEndOfTheFrame) {
    level(
        "{name: Jump, active: false, components: [{SetNextCutScene: {previous: /First, next: /Third, "
        "advanceImmediately: true}}]}");
    // Jump is spawned inactive so that this call is what enables it. The link must be changed
    // before the advance, or Second would become active instead of Third, and both happen inside
    // the call.
    lvl->find("First/Jump")->setActive(true);
    EXPECT_FALSE(active("First"));
    EXPECT_TRUE(active("Third"));
    EXPECT_FALSE(active("Second"));

    level(
        "{name: Jump, active: false, components: [{SetNextCutScene: {previous: /First, next: /Third, "
        "advanceImmediately: true, waitForEndOfFrame: true}}]}");
    step();
    lvl->find("First/Jump")->setActive(true);
    // With waitForEndOfFrame the step outlives the call that enabled the component and ends during
    // the next frame.
    EXPECT_TRUE(active("First"));
    step();
    EXPECT_TRUE(active("Third"));
}

// Targets and methods are matched by position: hit can be called without arguments, hitWith
// cannot, missing does not exist, and the fourth target has no method at all.
constexpr const char* kIKLevel = R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: Measure, components: [StepMeasure]}
  - name: Step
    components: [{IKCutScene: {progressProvider: /Measure:StepMeasure, disableAdvancement: true}}]
    children:
      - name: Wiring
        active: false
        components:
          - {SetCutSceneAdvanceWhenAutocompleted: {cutScene: /Step, advanceWhenAutocompleted: true}}
          - {EnableCutSceneAdvancement: {cutScene: /Step}}
          - AssignCallbackToParentIKCutSceneAdvanceListener:
              targets: [/Counter:CallCounter, /Counter:CallCounter, /Counter:CallCounter, /Counter:CallCounter]
              methods: [hit, hitWith, missing]
  - {name: Counter, components: [CallCounter]}
)";

TEST_F(StepWiring, IKStepSwitchesAndCallbacksAreAddedOnceWhenEnabled) {
    Object& lv = spawn(kIKLevel);
    auto& ik = *lv.find("Step")->getComponent<IKCutScene>();
    auto& counter = *lv.find("Counter")->getComponent<CallCounter>();
    Object& wiring = *lv.find("Step/Wiring");
    // Wiring is enabled three times. If each round added the callback again, the single invoke
    // below would count 3 hits.
    for (int i = 0; i < 3; ++i) {
        wiring.setActive(true);
        step(2);
        wiring.setActive(false);
    }
    EXPECT_TRUE(ik.advanceWhenAutocompleted);
    EXPECT_FALSE(ik.disableAdvancement);
    // Only the parameterless one is added, once; the surplus target has no name and adds nothing.
    ik.advanceListeners.invoke();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(errors(), 0);

    Object& orphan = spawn(
        "name: Orphan\ncomponents: [{AssignCallbackToParentIKCutSceneAdvanceListener: {methods: "
        "[hit]}}]");
    step(2);
    EXPECT_TRUE(orphan.activeSelf());
    EXPECT_EQ(errors(), 0);  // no step above: nothing
}

// The order of the behaviours matters, as the test picks them by index. The last two are the same
// component, first with its default and then with autocomplete off.
constexpr const char* kButtonLevel = R"(
name: Level
components: [BlendShapeLevel]
children:
  - name: First
    components: [{CutScene: {next: /Second}}]
  - {name: Second, active: false, components: [CutScene]}
  - name: Behaviours
    components:
      - AdvanceCutSceneContinueButtonBehavior
      - AdvanceIKCutSceneContinueButtonBehavior
      - AdvanceBlendShapeCutSceneContinueButtonBehavior
      - {AdvanceBlendShapeCutSceneContinueButtonBehavior: {autocomplete: false}}
)";

TEST_F(StepWiring, ContinueBehavioursAdvanceTheCurrentStepByTheButton) {
    struct Case {
        // Index into the behaviours in authored order. Autocompleting in case 2 costs about half a
        // second, while case 3 skips it and moves on within the press.
        int behaviour;
        int frames;  ///< after the press until the step has moved on
    } cases[] = {{0, 1}, {1, 1}, {2, 31}, {3, 0}};
    for (auto& c : cases) {
        // The current step here is a plain CutScene, so the IK and blend shape behaviours must
        // also work on a step that is not of their kind.
        lvl = &spawn(kButtonLevel);
        Object& button = spawn("name: Continue\ncomponents: [Button]");
        auto behaviours = lvl->find("Behaviours")->getComponents<ContinueButtonBehavior>();
        behaviours[size_t(c.behaviour)]->handleButtonClicked(*button.getComponent<Button>(),
                                                             ContinueButtonType::Continue);
        EXPECT_FALSE(button.activeSelf());  // the base hides the pressed button
        int frames = 0;
        // The state is checked before stepping, so a handover within the press counts as 0 frames.
        // The cap of 60 ends the loop if the step never moves on, and the comparison below then
        // fails.
        while (!active("Second") && frames < 60) {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1) << c.behaviour;
    }
}

}  // namespace
}  // namespace zel::game
