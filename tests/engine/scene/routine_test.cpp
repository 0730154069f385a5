/*
 * Checks routines, coroutines that a script starts and the world resumes as frames pass. A routine
 * runs at once up to its first wait, and what it waits for decides when it goes on. Runner's
 * routines note their progress in marks, often with the frame count, so a test starts them, steps
 * the world and compares the list. FrameWaiter instead records when a one-frame wait began and
 * ended, and a table of cases begins that wait from many places.
 */
#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/clock.hpp"

#include <functional>
#include <utility>

namespace zel::testing {
namespace {

/// Routines are named functions that take their parameters by value.
class Runner : public Script {
public:
    std::vector<std::string> marks;
    bool childOk = true;

    // The coroutine keeps its own copy of a by-value parameter, so count is still valid after a
    // wait, when the caller's expression is long gone.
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
        // With no wait in the body, this is what makes the function a coroutine.
        co_return;
    }
    Routine failing() {
        co_await nextFrame();
        throw std::runtime_error("bad step");
    }
    Routine parent() {
        co_await quick();
        marks.push_back("same frame " + std::to_string(Clock::frameCount()));
        // A child's exception does not pass through the await: it comes back as false and the
        // parent carries on.
        childOk = co_await failing();
        marks.push_back("parent goes on");
    }
    // Takes a pointer because start() returns the handle only after the body has run to its first
    // wait. By the time the pointer is read, the caller has filled it in.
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
    // Its own shared pointer keeps the request alive through the wait, even when the caller keeps
    // none.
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
    // Started at frame 1, game time 1/60. The clock then stands still through frame 21 while the
    // frame wait goes on; six more frames of 1/60 reach the due time at frame 27, and the seventh
    // is spare.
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
    // The three marks are start, frame1 and frame2. Turning the object off drops the routine, so
    // turning it on again brings nothing back.
    r.object().setActive(false);
    r.object().setActive(true);
    step(5);
    EXPECT_EQ(r.marks.size(), 3u);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectRunsNothing) {
    Runner& r = runner();
    r.object().setActive(false);
    // Calling frames() only makes the routine; its body waits for start(), which refuses here, so
    // not even the first mark appears.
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
    // The first frame resumes it, and the stop takes hold only at the wait after its mark, so the
    // second frame adds nothing.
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
    // The first routine ends in frame 2, and the one waiting on it goes on in that same frame. The
    // load finds nothing, yet completes all the same, so its waiter isn't left hanging.
    step(3);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"start", "frame1", "missing", "frame2", "other ended@2"}));
}

TEST_F(Routines, EndOfFrameWaitsBegunInsideTheEndOfFrameResumeAtTheNext) {
    Runner& r = runner();
    r.start(r.endOfFrameThenFrame());
    // The second wait begins while frame 1's end-of-frame waits are being resumed; taking it up in
    // that same pass would give end1 twice.
    step(2);
    EXPECT_EQ(r.marks, (std::vector<std::string>{"end1", "end2"}));
}

/// Begins a one-frame wait from the place `from` names and notes the frames it was begun and resumed in.
class FrameWaiter : public Script {
public:
    static void describe(TypeBuilder<FrameWaiter>& type) { type.field("from", &FrameWaiter::from); }
    std::string from;
    std::int64_t begun = -1, resumed = -1;
    std::function<void()> onUpdateDo;

    Routine waitOneFrame() {
        begun = Clock::frameCount();
        co_await nextFrame();
        resumed = Clock::frameCount();
    }
    Routine afterPhysicsStep() {
        co_await nextPhysicsStep();
        co_await waitOneFrame();
    }
    Routine afterEndOfFrame() {
        co_await endOfFrame();
        co_await waitOneFrame();
    }
    Routine afterFrame() {
        co_await nextFrame();
        co_await waitOneFrame();
    }
    Routine afterOther(RoutineHandle other) {
        co_await finished(other);
        co_await waitOneFrame();
    }
    Routine startsAnother() {
        co_await nextFrame();
        // Starts from inside a resumed routine, so the new wait must not be taken up again within
        // the same frame.
        start(waitOneFrame());
    }
    Routine oneFrame() { co_await nextFrame(); }

private:
    void onCreate() override { begin("create"); }
    void onEnable() override { begin("enable"); }
    void onFirstFrame() override { begin("first frame"); }
    void onUpdate() override {
        // The function is taken out before it is called, so it runs only once.
        if (onUpdateDo) std::exchange(onUpdateDo, nullptr)();
        begin("update");
    }
    void onPhysicsStep() override { begin("physics hook"); }
    void begin(const char* hook) {
        if (from != hook) return;
        // Without this, the update and physics hooks would begin a new wait each time they run and
        // overwrite the recorded frames.
        from.clear();  // once
        start(waitOneFrame());
    }
};

TEST_F(Routines, AOneFrameWaitResumesInTheFrameAfterTheOneItWasBegunIn) {
    Types::get<FrameWaiter>();
    struct Case {
        const char* where;
        std::function<FrameWaiter&()> begin;
    };
    auto spawnFrom = [this](const char* from) {
        return [this, from]() -> FrameWaiter& {
            return *spawn(std::string("components: [{FrameWaiter: {from: ") + from + "}}]").getComponent<FrameWaiter>();
        };
    };
    auto started = [this](Routine (FrameWaiter::*routine)()) {
        return [this, routine]() -> FrameWaiter& {
            FrameWaiter& w = *spawn("components: [FrameWaiter]").getComponent<FrameWaiter>();
            w.start((w.*routine)());
            return w;
        };
    };
    const Case cases[] = {
        {"between frames", started(&FrameWaiter::waitOneFrame)},
        {"creation hook between frames", spawnFrom("create")},
        {"enable hook", spawnFrom("enable")},
        {"first-frame hook", spawnFrom("\"first frame\"")},
        {"per-frame hook", spawnFrom("update")},
        {"physics-step hook", spawnFrom("\"physics hook\"")},
        {"physics-step routine", started(&FrameWaiter::afterPhysicsStep)},
        {"end of frame", started(&FrameWaiter::afterEndOfFrame)},
        {"frame routine", started(&FrameWaiter::afterFrame)},
        {"routine started by a resumed one", started(&FrameWaiter::startsAnother)},
        {"routine resumed by another's end",
         [this]() -> FrameWaiter& {
             FrameWaiter& w = *spawn("components: [FrameWaiter]").getComponent<FrameWaiter>();
             // Works from the inside out: oneFrame is started first and its handle passed on. Its
             // end in the next frame wakes afterOther, which begins the measured wait in the
             // middle of that frame.
             w.start(w.afterOther(w.start(w.oneFrame())));
             return w;
         }},
        {"creation hook inside a frame",
         [this]() -> FrameWaiter& {
             FrameWaiter& host = *spawn("components: [FrameWaiter]").getComponent<FrameWaiter>();
             FrameWaiter* made = nullptr;
             host.onUpdateDo = [this, &made] {
                 made = spawn("components: [{FrameWaiter: {from: create}}]").getComponent<FrameWaiter>();
             };
             // The step has to happen here, since made is filled in only when the host updates,
             // and the hook's reference to it is valid only until this function returns.
             step(1);
             return *made;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        step(3);  // the world is well under way
        FrameWaiter& w = c.begin();
        // The slower cases need two frames, one to reach the wait and one for the wait itself. The
        // limit keeps a wait that never resumes from looping for ever; resumed then stays at -1
        // and the comparison fails.
        for (int i = 0; i < 4 && w.resumed < 0; ++i) step();
        ASSERT_GE(w.begun, 0);
        EXPECT_EQ(w.resumed, w.begun + 1);
    }
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndDieWithTheirOwner) {
    Runner& r = runner();
    int calls = 0;
    r.callAfter(0.1f, [&] { ++calls; });
    r.callAfter(0.1f, [&] { ++calls; });
    r.object().setActive(false);
    // A delay of 0.1 s is about six frames, so ten are plenty, and being inactive does not hold
    // the calls back.
    step(10);
    EXPECT_EQ(calls, 2);
    r.callAfter(0.1f, [&] { ++calls; });
    // The object goes at the end of the next frame, well before the delay is over, so its pending
    // call is dropped.
    destroy(r.object());
    step(10);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zel::testing
