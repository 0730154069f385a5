/*
 * Runs tweens against a real world and compares the values they write with hand-worked ones after
 * a counted number of steps. A step is a sixtieth of a second, so a 0.5 second tween ends at step
 * 30. Making a tween writes nothing unless it is turned round with from(); the passes that follow
 * read the start, write the values and run the callbacks. Where a boundary could be missed through
 * rounding, some tests step once or twice past it and others stop just short.
 */
#include "engine/tween/tween.hpp"
#include "engine/scene/clock.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

class Tweening : public WorldTest {
protected:
    Transform& t = world.createObject("T").transform();
};

TEST_F(Tweening, CreatingWritesNothingAndTheLastStepWritesTheExactEnd) {
    t.setPosition({1, 0, 0});
    Tween tw = Tweens::move(t, {1, 10, 0}, 0.5f);
    EXPECT_EQ(t.position(), Vec3(1, 0, 0));
    step(15);
    // Halfway through, out-quad has covered 1 - 0.5 * 0.5 = 0.75 of the way, so y is about 7.5.
    EXPECT_NEAR(t.position().y, 10 * evaluate(Ease::OutQuad, 0.5f), 1e-3);  // unset means out-quad
    step(15);
    EXPECT_EQ(t.position().y, 10.0f);
    EXPECT_FALSE(tw.alive());
    tw.kill();  // a dead handle is harmless
}

TEST_F(Tweening, ZeroDurationCompletesInTheNextPassAndFromJumpsAtOnce) {
    Tweens::moveAxis(t, 0, 5, 0);
    EXPECT_EQ(t.position().x, 0.0f);
    step();
    EXPECT_EQ(t.position().x, 5.0f);
    // from() makes 3 the start and the present scale of 1 the end, and writes the start at once.
    Tweens::scale(t, 3, 1).from();
    EXPECT_EQ(t.localScale(), Vec3(3, 3, 3));
    step(61);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
}

TEST_F(Tweening, TheStartIsReadWhenPlayingBeginsAndTheNewestWins) {
    Tweens::localMove(t, {0, 0, 4}, 1).delay(0.5f).ease(Ease::Linear);
    Tweens::moveAxis(t, 2, -1, 0.25f).ease(Ease::Linear);
    step(15);
    EXPECT_NEAR(t.position().z, -1, 1e-5);
    // By now 60 steps have passed, 30 of them after the delay: halfway from -1 to 4 is 1.5. Had
    // the start been read when the tween was made, it would be 2.
    step(45);  // the delayed tween starts from -1, halfway after its first half second
    EXPECT_NEAR(t.position().z, 1.5f, 1e-4);
    float values[2] = {0, 0};
    Tweens::value(&t.object(), 0, 1, 1, [&](float v) { values[0] = v; });
    // Unlike the tween above, this one takes its start from the getter.
    Tweens::to(
        &t.object(), [&] { return values[1]; }, [&](float v) { values[1] = v; }, 2, 1);
    step(60);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 2.0f);
}

TEST_F(Tweening, TheyDieSilentlyWithTheirTargetAndKillLeavesTheValue) {
    Object& other = world.createObject("Other");
    int completions = 0;
    // The callbacks belong to t, which stays alive, so a dead owner cannot be what keeps them from
    // running. One tween ends with its target and the other by kill(), and neither counts as a
    // completion.
    Tweens::move(other.transform(), {9, 9, 9}, 1).onComplete(t.object(), [&] { ++completions; });
    Tween killed = Tweens::move(t, {0, 8, 0}, 1).onComplete(t.object(), [&] { ++completions; });
    step(30);
    float y = t.position().y;
    killed.kill();
    destroy(other);
    step(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.position().y, y);
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(Tweening, CallbacksWithADeadOwnerAreSkipped) {
    Object& owner = world.createObject("Owner");
    int calls = 0;
    // The owner of the callback is not the target here, so its death drops the call while the move
    // runs to its end.
    Tweens::move(t, {1, 1, 1}, 0.1f).onComplete(owner, [&] { ++calls; });
    destroy(owner);
    step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t.position(), Vec3(1, 1, 1));
}

TEST_F(Tweening, TimeScaleZeroStopsThemAndUnscaledOnesGoOn) {
    Transform& u = world.createObject("U").transform();
    Tweens::moveAxis(t, 0, 1, 0.5f);
    // The second argument makes the tween use unscaled time, so it finishes its 30 steps while the
    // other stands still.
    Tweens::moveAxis(u, 0, 1, 0.5f).update(TweenUpdate::Normal, true);
    Clock::setTimeScale(0);
    step(40);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_EQ(u.position().x, 1.0f);
}

TEST_F(Tweening, LoopsYoyoAndIncremental) {
    Tweens::moveAxis(t, 0, 1, 0.5f).loops(2, LoopType::Yoyo).ease(Ease::Linear);
    step(30);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5);  // the next loop has just begun
    step(30);
    EXPECT_EQ(t.position().x, 0.0f);
    // Each loop starts where the last one ended, so three loops of 1 reach 3 after 90 steps.
    Tweens::moveAxis(t, 1, 1, 0.5f).loops(3, LoopType::Incremental);
    step(90);
    EXPECT_NEAR(t.position().y, 3, 1e-5);
}

TEST_F(Tweening, RotationsGoTheShortWayOrTheFullAngle) {
    Tweens::rotate(t, Vec3(0, 270, 0), 1).ease(Ease::Linear);
    step(30);
    // From 0 to 270 the short way is -90 degrees; half of that is -45, read back as 315.
    EXPECT_NEAR(t.eulerAngles().y, 315, 1e-2);  // -90 the short way
    Transform& spinner = world.createObject("S").transform();
    Tweens::rotate(spinner, Vec3(0, 720, 0), 1, RotateMode::FullAngle).ease(Ease::Linear);
    // A quarter of two full turns is 180 degrees. The short way would have been no turn at all.
    step(15);
    EXPECT_NEAR(spinner.eulerAngles().y, 180, 1e-2);
}

TEST_F(Tweening, SequencesAppendJoinAndPauseInTheirOwnCallback) {
    std::vector<std::string> marks;
    Sequence s = Tweens::sequence(t.object());
    // The callback reaches the sequence through this pointer, so s must stay in place until the
    // steps below are done.
    Sequence* self = &s;
    s.append(Tweens::moveAxis(t, 0, 1, 0.5f).ease(Ease::Linear))
        .join(Tweens::moveAxis(t, 1, 2, 0.5f).ease(Ease::Linear))
        .appendCallback(t.object(),
                        [&] {
                            marks.push_back("middle");
                            self->pause();
                        })
        .appendInterval(0.25f)
        .append(Tweens::moveAxis(t, 2, 3, 0.25f).ease(Ease::Linear))
        .onComplete(t.object(), [&] { marks.push_back("done"); });
    EXPECT_NEAR(s.duration(), 1.0f, 1e-6);
    // 45 steps are 0.75 seconds, but the pause at 0.5 holds the sequence there.
    step(45);
    EXPECT_EQ(marks, std::vector<std::string>{"middle"});
    EXPECT_EQ(t.position(), Vec3(1, 2, 0));
    EXPECT_NEAR(s.elapsed(), 0.5f, 1e-6);  // no time spilled past the pause
    s.play();
    // The interval lasts 15 steps after play(), so at 14 the z move has not begun.
    step(14);
    EXPECT_NEAR(t.position().z, 0.0f, 1e-6);
    step(17);
    EXPECT_EQ(t.position(), Vec3(1, 2, 3));
    EXPECT_EQ(marks.back(), "done");
}

TEST_F(Tweening, ASequenceInsideAnotherPlaysItsTweensAndCallbacksInTurn) {
    std::vector<std::string> marks;
    Sequence inner = Tweens::sequence(t.object());
    inner.append(Tweens::moveAxis(t, 0, 1, 0.5f).ease(Ease::Linear)).appendCallback(t.object(), [&] {
        marks.push_back("inner");
    });
    Sequence outer = Tweens::sequence(t.object());
    outer.appendInterval(0.25f).append(inner).append(Tweens::moveAxis(t, 1, 2, 0.25f).ease(Ease::Linear));
    EXPECT_NEAR(outer.duration(), 1.0f, 1e-6);
    // Half a second in, the inner sequence has played 0.25 of its 0.5 seconds, so x is halfway and
    // its callback is still ahead.
    step(30);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4);
    EXPECT_TRUE(marks.empty());
    step(16);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-6);
    EXPECT_EQ(marks, std::vector<std::string>{"inner"});
    step(15);
    EXPECT_EQ(t.position(), Vec3(1, 2, 0));
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(Tweening, StartNowFixesTheStartAtOnce) {
    Sequence s = Tweens::sequence(t.object());
    s.append(Tweens::moveAxis(t, 0, 2, 0.25f).ease(Ease::Linear))
        .append(Tweens::moveAxis(t, 0, 4, 0.25f).ease(Ease::Linear).startNow());
    step(14);
    EXPECT_NEAR(t.position().x, 2.0f * 14 / 15, 1e-4);
    step(2);
    // One step into the second tween x is 4/15, about 0.27. Without startNow() it would go on from
    // 2.
    EXPECT_NEAR(t.position().x, 4.0f / 15, 1e-4);  // back at the start it had when it was made
    Tween relative = Tweens::moveAxis(t, 1, 1, 0.25f).relative().startNow();
    // The relative end was worked out from y = 0, so moving the object to 5 does not change it.
    t.setPosition({0, 5, 0});
    step(20);
    EXPECT_EQ(t.position().y, 1.0f);
    (void)relative;
}

TEST_F(Tweening, AnEndlessEmptySequencePlaysOneLoopAPass) {
    int calls = 0;
    // The sequence has no length and no last loop, so a pass that tried to use up its time would
    // not end.
    Tweens::sequence(t.object()).appendCallback(t.object(), [&] { ++calls; }).loops(-1);
    step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(Tweening, CallbacksMayKillTheirOwnTweenAndMakeNewOnes) {
    // Declared before it is assigned, so that the callback can capture the handle it kills.
    Tween first;
    first = Tweens::moveAxis(t, 0, 1, 0.1f).loops(-1).onStepComplete(t.object(), [&] {
        first.kill();
        Tweens::moveAxis(t, 1, 1, 0.1f);
    });
    step(20);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(t.position().y, 1.0f);
}

TEST_F(Tweening, AFailingCallbackIsLoggedWithItsOwnerAndTheTweenGoesOn) {
    Tweens::moveAxis(t, 0, 1, 0.1f).onUpdate(t.object(), [] { throw std::runtime_error("oops"); });
    // The callback throws on each update, yet the tween still reaches its end.
    step(10);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_GE(errors(), 5);
    EXPECT_EQ(log.records().back().context, "T");
}

TEST_F(Tweening, AdditiveTweensAddUp) {
    Tweens::moveAxis(t, 0, 2, 0.5f).relative().additive();
    Tweens::moveAxis(t, 0, 3, 0.5f).relative().additive();
    step(31);
    // Each tween adds its own change instead of writing a position, so 2 and 3 make 5.
    EXPECT_NEAR(t.position().x, 5, 1e-4);
}

}  // namespace
}  // namespace zel::testing
