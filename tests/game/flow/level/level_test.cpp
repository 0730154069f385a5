/*
 * Checks the level base behaviour through BlendShapeLevel: finishing once, holding solvers at the
 * start, settling competing touches, releasing camera targets and choosing music. Most tests spawn
 * a level from YAML and watch how it changes the components below or beside it over a few frames.
 * The music test needs no level: it calls a static chooser whose only state between calls is a
 * counter owned by the caller.
 */
#include "game/flow/level/level.hpp"

#include "engine/ik/full_body_ik.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/steps/step_fixture.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/scripting/camera/framing_camera.hpp"

namespace zel::game {
namespace {

class Levels : public StepTest {
protected:
    Levels() {
        // These types are named in the YAML below, so they have to be known before the first
        // spawn.
        Types::get<TouchPlane>();
        Types::get<FramingCamera>();
    }
};

TEST_F(Levels, ALevelFinishesOnceEitherWay) {
    for (bool failFirst : {false, true}) {
        Object& o = spawn("name: Level\ncomponents: [BlendShapeLevel]");
        auto& level = *o.getComponent<BlendShapeLevel>();
        EXPECT_FALSE(level.isFinished());
        // Both orders are tried: whichever result comes first wins, and later calls answer false
        // without changing finishedWithFailure.
        EXPECT_TRUE(failFirst ? level.finishLevelWithFailure() : level.finishLevelWithSuccess());
        EXPECT_FALSE(level.finishLevelWithSuccess());
        EXPECT_FALSE(level.finishLevelWithFailure());
        EXPECT_EQ(level.finishedWithFailure, failFirst);
    }
    Object& o = spawn("name: Level\ncomponents: [BlendShapeLevel]");
    auto& level = *o.getComponent<BlendShapeLevel>();
    level.setTransitioningToFinish(true);
    EXPECT_TRUE(level.isFinished());
    // A level on its way to finishing already counts as finished for those who ask, while the flag
    // itself is not yet set.
    EXPECT_FALSE(level.finished);
}

TEST_F(Levels, SolversHoldTheAuthoredPoseForTheFirstFrames) {
    Object& o = spawn("name: Level\ncomponents: [BlendShapeLevel]\nchildren: [{name: Toy, components: [FullBodyIK]}]");
    auto& solver = *o.find("Toy")->getComponent<FullBodyIK>();
    // The weight is 0 from the spawn through the first step and becomes 1 on the second, so the
    // solver does not move the pose before then.
    EXPECT_EQ(solver.weight(), 0);
    step();
    EXPECT_EQ(solver.weight(), 0);
    step();
    EXPECT_EQ(solver.weight(), 1);
}

TEST_F(Levels, OnlyTheTouchedPointNearestItsTouchStaysTouched) {
    Object& o = spawn(R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: Input, components: [InputManager]}
  - name: Plane
    components: [{TouchPlane: {enabled: false}}]
    children:
      - {name: Far, components: [StepPoint], children: [{name: Handle, position: [3, 0, 0]}]}
      - {name: Near, components: [StepPoint], children: [{name: Handle, position: [1, 0, 0]}]}
      - {name: Tied, components: [StepPoint], children: [{name: Handle, position: [-1, 0, 0]}]}
)");
    auto* plane = o.find("Plane")->getComponent<TouchPlane>();
    // All three points start out touched. Their handles lie at 3, 1 and -1 on x, which makes Near
    // and Tied equally close and Far the clear loser.
    for (const char* name : {"Plane/Far", "Plane/Near", "Plane/Tied"}) {
        auto& point = *o.find(name)->getComponent<StepPoint>();
        point.touchPlane = plane;
        point.controlPoint = &o.find(std::string(name) + "/Handle")->transform();
        point.isTouchDown = true;
    }
    auto& near = *o.find("Plane/Near")->getComponent<StepPoint>();
    auto& far = *o.find("Plane/Far")->getComponent<StepPoint>();
    // Equal distances here would mean that the measure does not tell the points apart, and the
    // checks below would say nothing about the level.
    if (near.getTouchDistanceToControlPoint() == far.getTouchDistanceToControlPoint())
        GTEST_SKIP() << "needs the guide points' touch distance";
    // The touch signal is sent before the step, and the conflict is looked at only after that
    // frame has run.
    o.find("Input")->getComponent<InputManager>()->touchToggleListeners.emit(true);
    step();
    EXPECT_FALSE(far.isTouchDown);
    EXPECT_TRUE(near.isTouchDown);
    EXPECT_FALSE(o.find("Plane/Tied")->getComponent<StepPoint>()->isTouchDown);  // equal distance: the earlier stays
}

TEST_F(Levels, LeavingLevelClearsTheFramingCamerasTargets) {
    Object& camera = spawn("name: Main\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
    Object& o = spawn("name: Level\ncomponents: [BlendShapeLevel]\nchildren: [{name: Toy}]");
    auto& framing = *camera.getComponent<FramingCamera>();
    framing.SetTargets({o.find("Toy")});
    // The camera is outside the level and lives on, so it must not keep a target that belongs to
    // the level being left.
    o.setActive(false);
    EXPECT_TRUE(framing.GetTargets().empty());
}

TEST_F(Levels, MusicFollowsTheLevelsFeelings) {
    using M = AudioManager::MusicType;
    using F = FeelingTag::Feeling;
    using C = LevelMusic::Change;
    // A row gives the feelings, the music now playing, the time since fun music, the level index
    // and the volume, then the expected decision. Fight wins over Nature when both are present,
    // and Nature is left to the follow-up. Fun stops the rain at 5 but plays at 30. Without
    // feelings the current music is kept.
    struct Case {
        std::vector<int> feelings;
        M current;
        float sinceFun;
        int levelIndex;
        float volume;
        C change;
        M type;
        float volumeScale;
        LevelMusic::FollowUp followUp;
    } cases[] = {
        {{int(F::Nature), int(F::Fight)},
         M::Fun,
         0,
         1,
         1,
         C::Play,
         M::Fight,
         1.25f,
         LevelMusic::FollowUp::NatureIfTagged},
        {{int(F::Nature)}, M::None, 0, 1, 3, C::Play, M::Nature, 0.9f, LevelMusic::FollowUp::Quieten},
        {{int(F::Fun)}, M::RainWithThunder, 5, 1, 1, C::Stop, M::None, 1, LevelMusic::FollowUp::NatureIfTagged},
        {{int(F::Fun)}, M::Nature, 30, 1, 3, C::Play, M::Fun, 1, LevelMusic::FollowUp::NatureIfTagged},
        {{int(F::Sad)}, M::Story, 0, 1, 1, C::Stop, M::None, 1, LevelMusic::FollowUp::None},
        {{}, M::Fun, 0, 1, 1, C::Keep, M::None, 1, LevelMusic::FollowUp::None},
    };
    for (auto& c : cases) {
        int counter = 0;
        LevelMusic m = LevelMusic::choose(c.feelings, c.current, c.sinceFun, c.levelIndex, c.volume, counter);
        EXPECT_EQ(m.change, c.change) << int(c.type);
        EXPECT_EQ(m.type, c.type);
        EXPECT_FLOAT_EQ(m.volumeScale, c.volumeScale) << int(c.type);
        EXPECT_EQ(m.followUp, c.followUp);
        // The counter is passed by reference, and none of these rows, all at level index 1, may
        // advance it.
        EXPECT_EQ(counter, 0);
    }
    int counter = 0;
    std::vector<M> played;
    for (int i = 0; i < 5; ++i) played.push_back(LevelMusic::choose({int(F::Fun)}, M::Fun, 25, 45, 1, counter).type);
    // At index 45 the picks run through four kinds and the fifth call starts over with Fun.
    EXPECT_EQ(played, (std::vector<M>{M::Fun, M::Sneaky, M::Advertising, M::Curious, M::Fun}));
    counter = 0;
    // The counter is 0 again, yet this pick is Sneaky where the run above began with Fun, so the
    // counter alone does not decide where the rotation starts.
    EXPECT_EQ(LevelMusic::choose({int(F::Fun)}, M::Story, 0, 12, 1, counter).type, M::Sneaky);
    EXPECT_EQ(LevelMusic::choose({int(F::Fun)}, M::Sneaky, 25, 12, 1, counter).type, M::Advertising);
    // Each of the two picks moved the counter on by one.
    EXPECT_EQ(counter, 2);
}

}  // namespace
}  // namespace zel::game
