#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/clock.hpp"

namespace zel::testing {
namespace {

/// Routines are named functions that take their parameters by value.
class Runner : public Script {
public:
    std::vector<std::string> marks;
    bool childOk = true;

    Routine frames(int count) {
        marks.push_back("start");
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            marks.push_back("frame" + std::to_string(Clock::frameCount()));
        }
    }
    Routine waitSeconds(float s) {
        co_await seconds(s);
        marks.push_back("after@" + std::to_string(Clock::frameCount()));
    }
    Routine quick() {
        marks.push_back("quick");
        co_return;
    }
    Routine failing() {
        co_await nextFrame();
        throw std::runtime_error("bad step");
    }
    Routine parent() {
        co_await quick();
        marks.push_back("same frame " + std::to_string(Clock::frameCount()));
        childOk = co_await failing();
        marks.push_back("parent goes on");
    }
    Routine stopsItself(RoutineHandle* self) {
        co_await nextFrame();
        stop(*self);
        marks.push_back("ran on");
        co_await nextFrame();
        marks.push_back("never");
    }
    Routine waitFor(RoutineHandle other) {
        co_await finished(other);
        marks.push_back("other ended@" + std::to_string(Clock::frameCount()));
    }
    Routine waitForLoad(std::shared_ptr<LoadRequest> request) {
        co_await completion(*request);
        marks.push_back(request->result() ? "loaded" : "missing");
    }
    Routine endOfFrameThenFrame() {
        co_await endOfFrame();
        marks.push_back("end" + std::to_string(Clock::frameCount()));
        co_await endOfFrame();
        marks.push_back("end" + std::to_string(Clock::frameCount()));
    }
};

class Routines : public WorldTest {
protected:
    Routines() { Types::get<Runner>(); }
    Runner& runner() { return world.createObject("R").addComponent<Runner>(); }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenFrameByFrame) {
    Runner& r = runner();
    r.start(r.frames(2));
    EXPECT_EQ(r.marks, (std::vector<std::string>{"start"}));
    step(3);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"start", "frame1", "frame2"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, SecondWaitsNeverEndInTheirFirstFrameAndStopAtTimeScaleZero) {
    Runner& r = runner();
    r.start(r.waitSeconds(0));
    r.start(r.waitSeconds(-1));
    EXPECT_TRUE(r.marks.empty());
    step();
    EXPECT_EQ(r.marks.size(), 2u);

    r.marks.clear();
    Clock::setTimeScale(0);
    r.start(r.waitSeconds(0.1f));
    r.start(r.frames(1));
    step(20);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"start", "frame2"}));
    Clock::setTimeScale(1);
    step(7);
    EXPECT_EQ(r.marks.back(), "after@27");  // 1/60 + 0.1 s of game time
}

TEST_F(Routines, DeactivationEndsThemForGoodButDisablingDoesNot) {
    Runner& r = runner();
    r.start(r.frames(100));
    r.setEnabled(false);
    step(2);
    EXPECT_EQ(r.marks.size(), 3u);
    r.object().setActive(false);
    r.object().setActive(true);
    step(5);
    EXPECT_EQ(r.marks.size(), 3u);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
    Runner& r = runner();
    r.object().setActive(false);
    RoutineHandle h = r.start(r.frames(1));
    EXPECT_FALSE(h);
    EXPECT_TRUE(r.marks.empty());
    EXPECT_TRUE(log.contains("inactive", LogLevel::Warning));
}

TEST_F(Routines, NestedRoutinesCostNoFrameAndReportErrorsToTheParent) {
    Runner& r = runner();
    r.start(r.parent());
    EXPECT_EQ(r.marks, (std::vector<std::string>{"quick", "same frame 0"}));
    step(2);
    EXPECT_FALSE(r.childOk);
    EXPECT_EQ(r.marks.back(), "parent goes on");
    ASSERT_EQ(errors(), 1);
    EXPECT_EQ(log.records().back().context, "R (Runner)");
}

TEST_F(Routines, StoppingRunsOnToTheNextWaitAndFinishedHandlesAreHarmless) {
    Runner& r = runner();
    RoutineHandle self;
    self = r.start(r.stopsItself(&self));
    step(2);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"ran on"}));
    r.stop(self);
    RoutineHandle other = r.start(r.frames(5));
    step();
    r.stop(other);
    step(3);
    EXPECT_EQ(r.marks.size(), 3u);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, TheyCanWaitForEachOtherAndForAsynchronousRequests) {
    Runner& r = runner();
    RoutineHandle first = r.start(r.frames(2));
    r.start(r.waitFor(first));
    r.start(r.waitForLoad(world.resources().loadAsync<Tuning>("nowhere")));
    step(3);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"start", "frame1", "missing", "frame2", "other ended@2"}));
}

TEST_F(Routines, EndOfFrameWaitsBegunInsideTheEndOfFrameResumeAtTheNext) {
    Runner& r = runner();
    r.start(r.endOfFrameThenFrame());
    step(2);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"end1", "end2"}));
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndDieWithTheirOwner) {
    Runner& r = runner();
    int calls = 0;
    r.callAfter(0.1f, [&] { ++calls; });
    r.callAfter(0.1f, [&] { ++calls; });
    r.object().setActive(false);
    step(10);
    EXPECT_EQ(calls, 2);
    r.callAfter(0.1f, [&] { ++calls; });
    destroy(r.object());
    step(10);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zel::testing
