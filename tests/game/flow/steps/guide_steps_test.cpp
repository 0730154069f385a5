#include "game/flow/steps/guide_steps.hpp"

#include "engine/ik/full_body_ik.hpp"
#include "game/flow/steps/step_fixture.hpp"
#include "support/test_types.hpp"

#include <string>

namespace zel::game {
namespace {

/// A level with one step of the given kind, two guide points and a solver.
std::string levelWith(const std::string& step, const std::string& fields = "{}", bool stepActive = true) {
    // The kind becomes the component's name and `fields` its mapping, as in {IKCutScene: {}}.
    // `fields` must therefore be a complete mapping in braces, and {} leaves the defaults.
    return R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: Measure, components: [StepMeasure]}
  - name: Toy
    components: [FullBodyIK]
  - {name: A, components: [StepPoint]}
  - {name: B, components: [StepPoint]}
  - name: Step
    active: )" +
           std::string(stepActive ? "true" : "false") + R"(
    components: [{)" +
           step + ": " + fields + R"(}]
  - {name: Next, active: false, components: [CutScene]}
)";
}

class GuideSteps : public StepTest {
protected:
    // The links are set after the spawn, so `fields` carries only what a test is about. The
    // measure reads 1 until a test lowers it.
    Object& make(const std::string& step, const std::string& fields = "{}", bool stepActive = true) {
        Object& level = spawn(levelWith(step, fields, stepActive));
        auto* guide = level.find("Step")->getComponent<GuideCutScene>();
        guide->progressProvider = level.find("Measure")->getComponent<StepMeasure>();
        guide->next = level.find("Next")->getComponent<CutScene>();
        return level;
    }
    static StepPoint& point(Object& level, const char* name) { return *level.find(name)->getComponent<StepPoint>(); }
};

TEST_F(GuideSteps, AnIKStepSolvesItsPointsThenSwitchesTheSolversOff) {
    struct Case {
        const char* how;
        bool asksToWait;
        float duration;
        // The button gives the points 1.5 s, about 90 frames, and the measure gives them 0.5 s,
        // about 30. When no point asks to wait, the duration is still passed on but the handover
        // needs no frame at all.
        int minFrames;
    } cases[] = {{"button", true, 1.5f, 89}, {"measure", true, 0.5f, 29}, {"measure", false, 0.5f, 0}};
    for (auto& c : cases) {
        Object& level = make("IKCutScene");
        auto& ik = *level.find("Step")->getComponent<IKCutScene>();
        point(level, "A").asksToWait = point(level, "B").asksToWait = c.asksToWait;
        step();
        if (std::string(c.how) == "button")
            ik.advanceCutSceneByContinueButton();
        else
            ik.advanceCutSceneByProgressProvider();
        EXPECT_FLOAT_EQ(point(level, "A").autocompletedOver, c.duration) << c.how;
        EXPECT_FLOAT_EQ(point(level, "B").autocompletedOver, c.duration);
        // framesUntil steps before it looks and can never return 0, so for the last case Next must
        // already be active when the call returns.
        int frames = c.minFrames ? framesUntil([&] { return level.find("Next")->activeSelf(); }) : 0;
        EXPECT_TRUE(level.find("Next")->activeSelf()) << c.how;
        EXPECT_GE(frames, c.minFrames) << c.how;
        EXPECT_LE(frames, c.minFrames + 2) << c.how;
        // Nothing in the level text ties the Toy to the step, so the step has to find the solver
        // by itself.
        EXPECT_FALSE(level.find("Toy")->getComponent<FullBodyIK>()->enabled());
    }
}

TEST_F(GuideSteps, ABlockedIKStepAdvancesByItsMeasureOnceTheBlockIsLifted) {
    Object& level = make("IKCutScene", "{disableAdvancement: true}");
    auto& ik = *level.find("Step")->getComponent<IKCutScene>();
    level.find("Measure")->getComponent<StepMeasure>()->value = 0;
    // The measure reads solved for 150 frames and the button is pressed as well: this block stops
    // both ways, unlike the one that holds back only the measure.
    step(150);
    ik.advanceCutSceneByContinueButton();
    EXPECT_FALSE(level.find("Next")->activeSelf());
    ik.setDisableAdvancement(false);
    // The measure is still 0, so lifting the block is enough and no new press or change is needed.
    EXPECT_GT(framesUntil([&] { return level.find("Next")->activeSelf(); }, 150), 0);
}

TEST_F(GuideSteps, AnIKStepCanCompleteWhenEveryPointWasAutocompleted) {
    Object& level = make("IKCutScene", "{advanceWhenAutocompleted: true}");
    auto& ik = *level.find("Step")->getComponent<IKCutScene>();
    // The measure stays at 1 throughout, so only the points can complete the step, and one of two
    // is not enough.
    EXPECT_FALSE(ik.canComplete());
    point(level, "A").autocompleted = true;
    EXPECT_FALSE(ik.canComplete());
    point(level, "B").autocompleted = true;
    EXPECT_TRUE(ik.canComplete());
    EXPECT_GT(framesUntil([&] { return level.find("Next")->activeSelf(); }), 0);
}

TEST_F(GuideSteps, StepsAdvanceOnceAndIgnoreCallsBeforeTheyAreActive) {
    struct Case {
        const char* kind;
        const char* fields;
        int minFrames;  // the IK step waits only for its guide points; the others pause
    } cases[] = {{"IKCutScene", "{autosolveOnCompletion: false}", 1},
                 {"BlendShapeCutScene", "{}", 29},
                 {"RagdollCutScene", "{}", 29}};
    for (auto [kind, fields, minFrames] : cases) {
        Object& level = make(kind, fields, false);
        Object& stepObject = *level.find("Step");
        auto& guide = *stepObject.getComponent<GuideCutScene>();
        auto* holder = &level.addComponent<zel::testing::Holder>();
        // Each kind is asked for its own listener list through its concrete type. Comparing with a
        // std::string compares the characters; two const char* would compare addresses.
        Event<>* listeners =
            kind == std::string("IKCutScene")        ? &stepObject.getComponent<IKCutScene>()->advanceListeners
            : kind == std::string("RagdollCutScene") ? &stepObject.getComponent<RagdollCutScene>()->advanceListeners
                                                     : &stepObject.getComponent<BlendShapeCutScene>()->advanceListeners;
        listeners->addListener(*holder, [holder] { holder->bump(); });
        guide.advanceCutScene();  // too early: nothing is spent
        stepObject.setActive(true);
        // A count of 1 after both calls shows two things: the early call neither fired the event
        // nor used up the one advance, and the repeated call is ignored while the step is still
        // pausing.
        guide.advanceCutScene();
        guide.advanceCutScene();
        EXPECT_EQ(holder->count, 1) << kind;
        EXPECT_GE(framesUntil([&] { return level.find("Next")->activeSelf(); }), minFrames) << kind;
        EXPECT_FALSE(stepObject.activeSelf()) << kind;
    }
}

TEST_F(GuideSteps, ABlendShapeStepWithoutAContinueButtonMovesOnAtOnce) {
    Object& level = make("BlendShapeCutScene");
    step();
    level.find("Step")->getComponent<BlendShapeCutScene>()->advanceCutSceneByProgressProvider();
    int frames = framesUntil([&] { return level.find("Next")->activeSelf(); });
    // Even with no button to wait for, the step keeps its pause of half a second, about 30 frames.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}

}  // namespace
}  // namespace zel::game
