/*
 * Plays short text scripts against a small test world and compares the outcome string with
 * "passed" or an exact failure line. The runner acts before a frame, its touches and keys pass
 * through the input queue and the input system, and a counting script in the world adds them up in
 * fields that the played text reads back with expect and until. Counts last as long as the world,
 * so a second play within one test goes on from the numbers the first one left. The later tests
 * put the random player in front of a button, in front of nothing, and beside objects with numbers
 * that are not finite.
 */
#include "app/script/script_runner.hpp"

#include "engine/canvas/button.hpp"
#include "engine/core/types.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace zel::app {
namespace {

/// Counts what it reads from the touch list each frame; optionally complains about each touch.
class TouchCounter : public Script {
public:
    // The played texts write these names after "TouchCounter.", so renaming a string here breaks
    // the conditions below. The complaint is a plain field because one test sets it in the text it
    // spawns from.
    static void describe(TypeBuilder<TouchCounter>& type) {
        // What it counts is run-time state, which the scripts below still read.
        type.runTimeField("began", &TouchCounter::began)
            .runTimeField("ended", &TouchCounter::ended)
            .runTimeField("moved", &TouchCounter::moved)
            .runTimeField("frames", &TouchCounter::frames)
            .runTimeField("lastX", &TouchCounter::lastX)
            .runTimeField("lastY", &TouchCounter::lastY)
            .runTimeField("keys", &TouchCounter::keys)
            .field("complaint", &TouchCounter::complaint)
            .field("throwOnTouch", &TouchCounter::throwOnTouch);
    }
    int began = 0, ended = 0, moved = 0, frames = 0;
    float lastX = 0, lastY = 0;
    std::string keys;
    std::string complaint;
    bool throwOnTouch = false;

private:
    void onUpdate() override {
        ++frames;
        // A key is followed by a comma and typed text is not, so Return and then "hi there" add up
        // to "Return,hi there".
        for (auto& k : Input::keysThisFrame()) keys += k + ",";
        keys += Input::textThisFrame();
        for (auto& t : Input::touches()) {
            // Each comparison adds 0 or 1. The phase is counted before the complaint and the throw
            // below, so a touch that raises an error has already been counted.
            began += t.phase == TouchPhase::Began;
            ended += t.phase == TouchPhase::Ended;
            moved += t.phase == TouchPhase::Moved;
            lastX = t.position.x;
            lastY = t.position.y;
            if (t.phase != TouchPhase::Began) continue;
            if (!complaint.empty()) logError("{}", complaint);
            if (throwOnTouch) throw std::runtime_error("touched a sore spot");
        }
    }
};

/// Stands for the canvas and camera: an object whose name starts with "At " is on the screen at (50, 60).
void addTestLocator() {
    // The fixture is built anew for each test while this flag lasts for the whole process, so the
    // locator is registered once however many tests run.
    static bool added = false;
    if (added) return;
    added = true;
    ScreenLocators::add([](const Object& o) -> std::optional<Vec2> {
        // rfind with position 0 can match at the start alone, which makes it a prefix test: "At
        // the button" is found, "Hidden" is not.
        if (o.name().rfind("At ", 0) == 0) return Vec2(50, 60);
        return std::nullopt;
    });
}

class ScriptRunnerTest : public testing::WorldTest {
protected:
    // The tests spawn TouchCounter by name from text, so its type is looked up here, before the
    // first spawn.
    ScriptRunnerTest() {
        Types::get<TouchCounter>();
        addTestLocator();
        world.addSystem(std::make_unique<InputSystem>());
    }

    /// Runs a script to its end as the game's loop would; the outcome, or the failure line.
    std::string play(std::string_view text, int maxFrames = 1000, std::uint64_t seed = 0) {
        // A text that does not parse never reaches a runner; its first fault comes back behind the
        // word "fault".
        PlayScript script = parsePlayScript(text, "t.txt");
        if (!script.faults.empty()) return "fault " + script.faults[0];
        Input::reset();  // a failed run may leave its finger down
        // The window is 100 wide and 200 high in every run. The event is queued after the reset
        // and before the first frame, and the failure lines about touches outside the window quote
        // this size.
        InputEvent screen;
        screen.kind = InputEvent::Kind::Resize;
        screen.size = {100, 200};
        Input::queue(screen);
        ScriptRunner runner(std::move(script), seed);
        for (int i = 0; i < maxFrames; ++i) {
            // The runner goes first, so what it queues is there for the step that follows. When it
            // reports an end the loop leaves without another step, which keeps the frame counts in
            // the tests exact.
            if (runner.beforeFrame(world) != ScriptRunner::Status::Running) break;
            world.step(1.0f / 60);
        }
        // Reached when maxFrames ran out first: the default 1000 frames are about 16.7 s of game
        // time.
        if (runner.status() == ScriptRunner::Status::Running) return "still running";
        return runner.status() == ScriptRunner::Status::Passed ? "passed" : runner.failure();
    }
};

TEST_F(ScriptRunnerTest, TouchesKeysAndTextGoThroughTheInputQueue) {
    spawn("name: Counter\ncomponents: [TouchCounter]");
    spawn("name: At the button");
    // The counts build up from line to line: the tap makes one touch, the drag a second, press to
    // release a third. The held drag leaves ended at 3 until its own release makes it 4. A drag
    // over 0.5 s spans 30 frames, hence at least 29 moves. The tap on a name lands where the test
    // locator puts it, at x 50.
    EXPECT_EQ(play("tap 10 20\n"
                   "expect TouchCounter.began == 1\n"
                   "expect TouchCounter.ended == 1\n"
                   "expect TouchCounter.lastY == 20\n"
                   "drag 0 0 to 60 30 over 0.5\n"
                   "expect TouchCounter.began == 2\n"
                   "expect TouchCounter.ended == 2\n"
                   "expect TouchCounter.moved >= 29\n"
                   "expect TouchCounter.lastX == 60\n"
                   "press 5 5\nmove 7 7\nrelease\n"
                   "expect TouchCounter.ended == 3\n"
                   "expect TouchCounter.lastX == 7\n"
                   "drag 0 0 to 40 30 over 0.2 hold\n"
                   "expect TouchCounter.ended == 3\n"
                   "release\n"
                   "expect TouchCounter.ended == 4\n"
                   "expect TouchCounter.lastX == 40\n"
                   "tap \"At the button\"\n"
                   "expect TouchCounter.lastX == 50\n"
                   "key Return\ntype hi there\n"
                   "expect TouchCounter.keys == \"Return,hi there\"\n"),
              "passed");
}

TEST_F(ScriptRunnerTest, UntilWaitsForItsConditionOrFailsInTime) {
    spawn("name: Counter\ncomponents: [TouchCounter]");
    // The wait begins on the very frame the condition comes true: 10 frames, then 0.5 s or 30
    // frames, make 40.
    EXPECT_EQ(play("until TouchCounter.frames >= 10 within 1\nwait 0.5\nexpect TouchCounter.frames == 40\n"), "passed");
    // The counter goes on from 40: 6 frames for the wait and 30 for the time limit give the 76 in
    // the message.
    EXPECT_EQ(play("wait 0.1\nuntil TouchCounter.frames > 1000 within 0.5\n"),
              "t.txt:2: TouchCounter.frames > 1000 did not come true within 0.5 s: TouchCounter.frames is 76");
    // The world has stepped as often as the script counted, so neither run took a frame beyond its
    // end.
    EXPECT_EQ(world.clock().frameCount, 76);
}

TEST_F(ScriptRunnerTest, UntilAChangeWaitsForTheFieldToLeaveWhatItReadAsTheLineBegan) {
    spawn("name: Counter\ncomponents: [TouchCounter]");
    // The frame count moves every frame; a touch made before the line began is no change.
    EXPECT_EQ(play("until TouchCounter.frames changes within 0.1\n"), "passed");
    EXPECT_EQ(play("tap 50 50\nuntil TouchCounter.began changes within 0.2\n"),
              "t.txt:2: TouchCounter.began changes did not come true within 0.2 s: TouchCounter.began is still 1");
}

TEST_F(ScriptRunnerTest, FailedLinesNameTheirLineAndReason) {
    struct Case {
        const char* script;
        const char* outcome;
    };
    // This world holds no TouchCounter, which the first case relies on. The full text is compared,
    // so the line number and the wording are both pinned.
    const Case cases[] = {
        {"wait 0\nexpect TouchCounter.frames == 0\n",
         "t.txt:2: expected TouchCounter.frames == 0, but there is no active TouchCounter"},
        {"tap \"Nowhere\"\n", "t.txt:1: there is no object \"Nowhere\""},
        {"tap \"Hidden\"\n", "t.txt:1: \"Hidden\" cannot be found on the screen (it is neither laid out nor in view)"},
        {"drag 1 1 to \"Nowhere\" over 1\n", "t.txt:1: there is no object \"Nowhere\""},
        {"wait 0.1\nscreenshot shot.png\n",
         "t.txt:2: no screenshot shot.png: nothing draws this world (it has no render system)"},
    };
    // The object exists, but its name lacks the "At " prefix, so the locator has no place for it.
    // That sets this failure apart from the one for an unknown name.
    spawn("name: Hidden");
    for (auto& c : cases) EXPECT_EQ(play(c.script), c.outcome) << c.script;
    // A finger touches the 100 x 200 window or nothing.
    EXPECT_EQ(play("wait 0.1\npress -1 5\n"), "t.txt:2: -1 5 lies outside the 100x200 window");
    // Positions run from 0 up to but not including the size: x 100 is already outside a width of
    // 100, while 99 199 is the last corner inside.
    EXPECT_EQ(play("wait 0.1\ndrag 1 1 to 100 1 over 0.1\n"), "t.txt:2: 100 1 lies outside the 100x200 window");
    EXPECT_EQ(play("wait 0.1\ndrag 0 0 to 99 199 over 0.1\n"), "passed");
}

TEST_F(ScriptRunnerTest, AnErrorTheScriptDidNotExpectFailsTheLineThatWasRunning) {
    Object& counter = spawn("name: Counter\ncomponents: [TouchCounter: {complaint: Level not found}]");
    EXPECT_EQ(play("wait 0.1\ntap 1 1\nwait 0.1\n"), "t.txt:2: unexpected error: Level not found");
    // Part of the message is enough to match, and an error that is expected this way no longer
    // fails the run.
    EXPECT_EQ(play("tap 1 1\nexpect-error \"not found\"\n"), "passed");
    // The run before did log this error, but a new runner does not count what was logged before it
    // began.
    EXPECT_EQ(play("wait 0.1\nexpect-error \"not found\"\n"), "t.txt:2: the error \"not found\" was not logged");

    // Errors caught in a hook count even with logging off.
    counter.getComponent<TouchCounter>()->complaint.clear();
    // With the complaint cleared, the exception is the one error left to report.
    counter.getComponent<TouchCounter>()->throwOnTouch = true;
    Log::setEnabled(false);
    std::string outcome = play("tap 1 1\n");
    // The switch is shared by the whole process, so logging comes back on before the checks,
    // whatever they find.
    Log::setEnabled(true);
    // The start and the thrown text are checked apart, which leaves the wording between them free.
    EXPECT_EQ(outcome.rfind("t.txt:1: unexpected error: ", 0), 0u) << outcome;
    EXPECT_NE(outcome.find("touched a sore spot"), std::string::npos) << outcome;
}

TEST_F(ScriptRunnerTest, TheRandomPlayerPressesWhatIsOfferedAndReplaysTheSameForTheSameSeed) {
    Object& counter = spawn("name: Counter\ncomponents: [TouchCounter]");
    spawn("name: At the button\ncomponents: [Button]");
    auto run = [&](std::uint64_t seed) {
        auto& c = *counter.getComponent<TouchCounter>();
        // Runs share one counter, so its sums start from zero to be comparable. The last position
        // needs no reset, because any touch overwrites it.
        c.began = c.ended = c.moved = 0;
        EXPECT_EQ(play("random 20\n", 2000, seed), "passed");
        return std::vector<float>{float(c.began), float(c.ended), float(c.moved), c.lastX, c.lastY};
    };
    auto first = run(7);
    EXPECT_GE(first[0], 20);
    EXPECT_EQ(first[0], first[1]) << "a finger was left down";
    EXPECT_GE(first[2], 10);
    EXPECT_EQ(run(7), first);
    // One differing number among the five is enough: a count or the place of the last touch.
    EXPECT_NE(run(8), first);
}

TEST_F(ScriptRunnerTest, TheRandomPlayerFailsOnAScreenWithNoWayOn) {
    spawn("name: Counter\ncomponents: [TouchCounter]");
    // No button is spawned here, so the player has nothing to press. The seed shows up in the
    // message, with which the same play can be repeated.
    std::string outcome = play("random 30\n", 2000, 3);
    // The match ends at "10.0", so further digits of the time may vary.
    EXPECT_EQ(outcome.rfind("t.txt:1: random play (seed 3) after 10.0", 0), 0u) << outcome;
    EXPECT_NE(outcome.find("no button to press and no handle to drag"), std::string::npos) << outcome;
}

TEST_F(ScriptRunnerTest, TheRandomPlayerFailsOnANumberThatIsNotFinite) {
    struct Case {
        const char* name;
        std::function<void(Object&)> spoil;
        const char* fault;
    };
    const Case cases[] = {
        {"a transform",
         [](Object& toy) {
             toy.transform().setLocalPosition({0, std::nanf(""), 0});
         },
         "'Toy' stands at a number that is not finite: position (0, nan, 0)"},
        {"a body",
         [](Object& toy) {
             // Only the velocity is infinite here, and the message names the body instead of a
             // position.
             toy.addComponent<Rigidbody>().setVelocity({INFINITY, 0, 0});
         },
         "the body of 'Toy' is not finite"},
        // Each finite where it is written, but together past the float range.
        {"a part of a prop",
         [](Object& toy) {
             Object& part = toy.world().createObject("Part");
             part.transform().setParent(&toy.transform());
             toy.transform().setLocalPosition({3e38f, 0, 0});
             // The two offsets add up to 6e38, beyond the largest float of about 3.4e38, so the
             // world position becomes infinite although both local ones are finite.
             part.transform().setLocalPosition({3e38f, 0, 0});
         },
         "'Toy/Part' stands at a number that is not finite: world position (inf, 0, 0)"},
        {"a bone",
         [](Object& toy) {
             Object& bone = toy.world().createObject("Bone");
             bone.transform().setParent(&toy.transform());
             toy.transform().setLocalPosition({3e38f, 0, 0});
             bone.transform().setLocalPosition({3e38f, 0, 0});
             // The same overflow as above, but the object is now listed among a renderer's bones
             // and is reported as a bone.
             toy.addComponent<SkinnedMeshRenderer>().bones.push_back(Ref<Transform>(&bone.transform()));
         },
         "bone 'Toy/Bone' of 'Toy' is not finite: position (inf, 0, 0)"},
    };
    for (const Case& c : cases) {
        // The button gives the player something to press, so that the run cannot fail for want of
        // one before the spoiled number is found.
        Object& button = spawn("name: At the button\ncomponents: [Button]");
        Object& toy = world.createObject("Toy");
        c.spoil(toy);
        std::string outcome = play("random 5\n", 1000, 1);
        EXPECT_NE(outcome.find(c.fault), std::string::npos) << c.name << ": " << outcome;
        // The toy goes before the next case; otherwise its fault could be reported in place of the
        // next one.
        world.destroyNow(toy);
        world.destroyNow(button);
        step();
    }
    spawn("name: At the button\ncomponents: [Button]");
    // The same text and seed pass once the toys are gone, which ties the faults above to them.
    EXPECT_EQ(play("random 5\n", 1000, 1), "passed");
}

}  // namespace
}  // namespace zel::app

namespace zel::app {
namespace {

TEST_F(ScriptRunnerTest, AConditionAfterAnObjectsPathReadsThatObjectsComponent) {
    spawn("name: First\ncomponents: [TouchCounter]");
    Object& second = spawn("name: Second\ncomponents: [TouchCounter]");
    // The two counters differ in this field, so the value read tells which object answered. It is
    // never logged, as nothing touches the screen here.
    second.getComponent<TouchCounter>()->complaint = "second";
    EXPECT_EQ(play("expect \"Second\" TouchCounter.complaint == \"second\"\n"), "passed");
    EXPECT_EQ(play("expect TouchCounter.complaint == \"\"\n"), "passed") << "without a path, the first one";
    EXPECT_EQ(play("expect \"Third\" TouchCounter.frames == 0\n"),
              "t.txt:1: expected \"Third\" TouchCounter.frames == 0, but there is no object \"Third\"");
    spawn("name: Bare");
    // A missing component fails the line outright: the message says nothing of a time limit
    // running out.
    EXPECT_EQ(play("until \"Bare\" TouchCounter.frames changes within 0.1\n"),
              "t.txt:1: \"Bare\" TouchCounter.frames changes: \"Bare\" has no TouchCounter");
    // One quoted name may stand before the field, but the field itself may not be quoted. That is
    // a parse fault, so the parser is called directly.
    PlayScript bad = parsePlayScript("expect \"Second\" \"TouchCounter.frames\" == 1\n", "t.txt");
    ASSERT_EQ(bad.faults.size(), 1u);
}

}  // namespace
}  // namespace zel::app
