/*
 * Drives the triggers that turn a changing value, a tween or a clock into designer events, and
 * checks what reaches the listeners. Most tests spawn a root with a measurable progress, the
 * trigger under test and a `Sink`, whose components count hits or record values. A test changes
 * the progress or the trigger, steps some frames, and reads the sink. Timing rests on 60 frames a
 * second unless `step` is given a frame length. Several tests also destroy a trigger while it
 * runs, to see that no tween outlives it.
 */
#include "game/scripting/triggers/value_triggers.hpp"
#include "game/flow/progress/other_progress.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace zel::game {
namespace {

/// Keeps every value a designer event hands it.
class ValueRecorder : public Script {
public:
    // These names are what `call:` in a listener's YAML refers to; a method left out here couldn't
    // be reached by an event.
    static void describe(TypeBuilder<ValueRecorder>& type) {
        type.operation("number", &ValueRecorder::number)
            .operation("vector", &ValueRecorder::vector)
            .operation("color", &ValueRecorder::color)
            .operation("flag", &ValueRecorder::flag);
    }
    std::vector<float> numbers;
    std::vector<Vec3> vectors;
    std::vector<Color> colors;
    std::vector<bool> flags;
    void number(float v) { numbers.push_back(v); }
    void vector(Vec3 v) { vectors.push_back(v); }
    void color(Color c) { colors.push_back(c); }
    void flag(bool b) { flags.push_back(b); }
};

class ValueTriggers : public kit_testing::KitTest {
protected:
    ValueTriggers() { Types::get<ValueRecorder>(); }
    /// A measure at `start`, the trigger given as YAML, and what its listeners reach.
    Object& withMeasure(const std::string& trigger, float start = 1) {
        // Doubled braces come out of the formatting as single ones. The trigger text goes between
        // square brackets without braces of its own, since `Name: {...}` there is already a
        // one-entry mapping in YAML.
        return spawn(fmt::format(R"(
name: Root
components: [{{CustomValueProgressProvider: {{progress: {}}}}}]
children:
  - {{name: Sink, components: [Tally, ValueRecorder]}}
  - {{name: Trigger, components: [{}]}}
)",
                                 start, trigger));
    }
    CustomValueProgressProvider& measure(Object& o) { return *o.getComponent<CustomValueProgressProvider>(); }
    ValueRecorder& recorder(Object& o) { return *o.find("Sink")->getComponent<ValueRecorder>(); }
    int hits(Object& o) { return tally(o, "Sink").count; }
};

// Both strings are meant to be the last field inside a trigger's braces. This one counts calls
// without a value, while the next passes the number on.
constexpr const char* kHit = "listeners: [{target: /Sink:Tally, call: hit}]";
constexpr const char* kNumber = "listeners: [{target: /Sink:ValueRecorder, call: number}]";

TEST_F(ValueTriggers, SuddenChangesCountOnlyWithinOneWindow) {
    struct Case {
        const char* what;
        bool respectDirection;
        float threshold, from, to;
        int rampFrames, fires;
    };
    // A fall of 0.25 within 24 frames, 0.4 s, exceeds the threshold of 0.2. Spread over 60 frames,
    // the same fall gives only 0.1 in any 0.4 s. With direction respected, the sign of the
    // threshold matters: -0.2 is met by a change of -0.3 but not by +0.4.
    const Case cases[] = {
        {"a quarter within 0.4 s", false, 0.2f, 1, 0.75f, 24, 1},
        {"the same spread over 1 s", false, 0.2f, 1, 0.75f, 60, 0},
        {"a rise counts without direction", false, 0.2f, 0.5f, 0.8f, 12, 1},
        {"a fall with direction", true, -0.2f, 1, 0.7f, 12, 1},
        {"a rise with direction", true, -0.2f, 0.5f, 0.9f, 12, 0},
        {"enabling is no jump", false, 0.1f, 0.5f, 0.5f, 0, 0},
    };
    for (const auto& c : cases) {
        Object& o = withMeasure(
            fmt::format("TriggerEventOnSuddentProgressChange: {{progressProvider: /:CustomValueProgressProvider, "
                        "progressAmountPerSecondToTrigger: {}, respectDirection: {}, {}}}",
                        c.threshold, c.respectDirection, kHit),
            c.from);
        // Counting from 1 makes the last frame land exactly on `to`. Halfway through the first
        // case, at frame 12 of 24, the progress is 1 - 0.25 * 0.5 = 0.875. With no ramp frames the
        // loop is skipped, and only the enabling is tested.
        for (int f = 1; f <= c.rampFrames; ++f) {
            measure(o).setProgress(c.from + (c.to - c.from) * float(f) / float(c.rampFrames));
            step();
        }
        // The extra frames leave time for a wrong second firing to show up in the count.
        step(40);
        EXPECT_EQ(hits(o), c.fires) << c.what;
        destroyImmediate(o);
    }
}

TEST_F(ValueTriggers, SuddenChangesWaitOutTheirCooldown) {
    Object& o = withMeasure(
        fmt::format("TriggerEventOnSuddentProgressChange: {{progressProvider: /:CustomValueProgressProvider, "
                    "progressAmountPerSecondToTrigger: 0.1, cooldownDelay: 1, {}}}",
                    kHit));
    step(70);  // the cooldown counts from game time 0
    // Each fall of 0.2 would be enough alone for the threshold of 0.1. They come 10 frames apart,
    // so the second and third follow the first by about 0.17 s and 0.33 s.
    for (float p : {0.8f, 0.6f, 0.4f}) {
        measure(o).setProgress(p);
        step(10);
    }
    EXPECT_EQ(hits(o), 1);  // the later falls come within the second
    // With the 30 frames already stepped, this puts the next fall about 80 frames, or 1.33 s,
    // after the first, beyond the cooldown.
    step(50);
    measure(o).setProgress(0.1f);
    step();
    EXPECT_EQ(hits(o), 2);
}

TEST_F(ValueTriggers, StepwiseProgressFiresOneStepAFrameAndOnlyOnFalls) {
    Object& o =
        withMeasure(fmt::format("TriggerEventOnProgressChange: {{progressProvider: /:CustomValueProgressProvider, "
                                "progressChangeToTrigger: 0.25, {}}}",
                                kHit));
    step(3);
    EXPECT_EQ(hits(o), 0);  // 1 lies outside the range
    measure(o).setProgress(0.3f);
    step();
    EXPECT_EQ(hits(o), 1);
    step(5);
    EXPECT_EQ(hits(o), 2);         // steps to 0.75 and 0.5; 0.5 - 0.3 is no step
    measure(o).setProgress(0.9f);  // the player undoes most of it
    step(20);
    EXPECT_EQ(hits(o), 2);
    // The reference level stayed at 0.5 through the rise, so 0.5 - 0.2 = 0.3 holds one step of
    // 0.25. Had it followed the progress up to 0.9, the fall of 0.7 would hold two steps and the
    // count would reach 4.
    measure(o).setProgress(0.2f);
    step(5);
    EXPECT_EQ(hits(o), 3);
}

TEST_F(ValueTriggers, ContinualProgressEmitsEachMoveScaled) {
    Object& o =
        withMeasure(fmt::format("TriggerEventContinuallyOnProgressChange: {{progressProvider: "
                                "/:CustomValueProgressProvider, scale: 2, {}}}",
                                kNumber));
    // The starting value only sets the baseline and isn't emitted. The two falls of 0.25 and 0.125
    // are then doubled to 0.5 and 0.25 and arrive as positive numbers, one for each move and none
    // for the frames between.
    step(3);
    measure(o).setProgress(0.75f);
    step(3);
    measure(o).setProgress(0.875f);
    step();
    auto& got = recorder(o).numbers;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], 0.5f);
    EXPECT_FLOAT_EQ(got[1], 0.25f);
}

TEST_F(ValueTriggers, EasedValueRisesOnceThenItsSpentStartHoldsTheEnd) {
    Object& o = withMeasure(fmt::format("TriggerEventWithEaseValue: {{{}}}", kNumber));
    auto& eased = *o.find("Trigger")->getComponent<TriggerEventWithEaseValue>();
    step(40);
    // This is a copy, so clearing the recorder later doesn't touch it.
    auto first = recorder(o).numbers;
    ASSERT_GE(first.size(), 25u);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    EXPECT_NEAR(first[first.size() / 2], 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(first.back(), 1);
    // The tween moves `from` itself along to the end value. A second `trigger()` therefore runs
    // from 1 to 1, which is what the next check sees.
    EXPECT_FLOAT_EQ(eased.from, 1);

    recorder(o).numbers.clear();
    eased.trigger();
    step(40);
    for (float v : recorder(o).numbers) EXPECT_FLOAT_EQ(v, 1);

    eased.to = 0.75f;
    eased.valueEase = Ease::InQuad;
    recorder(o).numbers.clear();
    eased.setValue(0.5f);
    // InQuad at 0.5 is 0.5 * 0.5 = 0.25. That share of the distance from 0.5 to 0.75 is 0.0625, so
    // 0.5625 is emitted, at once and without a frame.
    EXPECT_FLOAT_EQ(recorder(o).numbers.at(0), 0.5f + 0.25f * 0.25f);  // pulled toward `to` by the curve at 0.5
}

TEST_F(ValueTriggers, EasedValueStopsWhenKilledAndEndsWithItsComponent) {
    Object& o =
        withMeasure(fmt::format("TriggerEventWithEaseValue: {{killTweenOnDisable: true, duration: 1, {}}}", kNumber));
    auto& eased = *o.find("Trigger")->getComponent<TriggerEventWithEaseValue>();
    step(10);
    eased.setEnabled(false);
    auto count = recorder(o).numbers.size();
    step(10);
    EXPECT_EQ(recorder(o).numbers.size(), count);
    // Killed about 10 frames into a 60-frame tween, `from` stays where it had got to and isn't
    // carried to the end.
    EXPECT_LT(eased.from, 0.5f);

    eased.killTweenOnDisable = false;
    eased.setEnabled(true);
    step(5);
    // With the kill switched off, only the destruction of the object can end this tween. The 80
    // frames outlast its 1 s, so a tween still writing to the dead component would show up as an
    // error or in the count.
    destroy(*o.find("Trigger"));
    step(80);
    EXPECT_EQ(errors(), 0);
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(ValueTriggers, OscillationSwingsWhileEnabledAndOnlyOnce) {
    Object& o = withMeasure(fmt::format("TriggerEventWithOscillatedValue: {{duration: 0.5, {}}}", kNumber));
    auto& swing = *o.find("Trigger")->getComponent<TriggerEventWithOscillatedValue>();
    step(60);
    // A reference to the recorder's live list: clearing it empties the recorder, and later steps
    // fill it again.
    auto& got = recorder(o).numbers;
    EXPECT_NEAR(*std::max_element(got.begin(), got.end()), 1, 1e-5f);
    EXPECT_NEAR(*std::min_element(got.begin(), got.end()), 0, 0.05f);
    size_t perSecond = got.size();

    swing.setEnabled(false);
    // Off and on within one frame. If the old swing kept running beside the new one, the next
    // second would bring about twice as many values.
    swing.setEnabled(true);
    got.clear();
    step(60);
    EXPECT_NEAR(float(got.size()), float(perSecond), 2);  // not two swings side by side
    swing.setEnabled(false);
    got.clear();
    step(30);
    EXPECT_TRUE(got.empty());

    swing.setEnabled(true);
    destroy(*o.find("Trigger"));
    step();
    EXPECT_EQ(Tweens::count(), 0);
}

TEST_F(ValueTriggers, VectorAndGradientPassOnTheirValue) {
    Object& o = spawn(R"(
name: Root
children: [{name: Sink, components: [ValueRecorder]}]
components:
  - TriggerEventVector3: {vector: [1, 2, 3], offset: [0, 10, 0], listeners: [{target: /Sink:ValueRecorder, call: vector}]}
  - TriggerEventWithGradientColor:
      gradient: {colorKeys: [{color: [1, 0, 0], time: 0}, {color: [0, 0, 1], time: 1}]}
      listeners: [{target: /Sink:ValueRecorder, call: color}]
)");
    auto& r = recorder(o);
    // Setting y changes the stored vector to (1, 5, 3). The offset is added only to what is
    // emitted, giving (1, 15, 3).
    o.getComponent<TriggerEventVector3>()->setY(5);
    ASSERT_EQ(r.vectors.size(), 1u);
    EXPECT_EQ(r.vectors[0], Vec3(1, 15, 3));
    EXPECT_EQ(o.getComponent<TriggerEventVector3>()->vector.y, 5);
    // A quarter of the way from red to blue leaves 1 - 0.25 = 0.75 red and 0.25 blue.
    o.getComponent<TriggerEventWithGradientColor>()->setValue(0.25f);
    ASSERT_EQ(r.colors.size(), 1u);
    EXPECT_NEAR(r.colors[0].r, 0.75f, 1e-5f);
    EXPECT_NEAR(r.colors[0].b, 0.25f, 1e-5f);
}

TEST_F(ValueTriggers, TogglingKeepsItsRateAndCarriesADeficit) {
    Object& o = spawn(R"(
name: Root
children: [{name: Sink, components: [Tally, ValueRecorder]}]
components:
  - ToggleBooleanAtRate: {listeners: [{target: /Sink:ValueRecorder, call: flag}]}
  - ToggleBooleanAtRate: {durationForEachToggle: 0.1, listeners: [{target: /Sink:Tally, call: take}]}
)");
    // Index 1 is the second toggle in the YAML, the one with a duration of 0.1; the first has none
    // and flips on each frame.
    auto& rated = *o.getComponents<ToggleBooleanAtRate>()[1];
    auto toggles = [&] { return tally(o, "Sink").values.size(); };
    step(4);
    EXPECT_EQ(recorder(o).flags, (std::vector<bool>{true, false, true, false}));  // duration 0: every frame
    EXPECT_EQ(toggles(), 1u);                                                     // at once, then 0.1 s later
    // Game time is now about 0.367 s, so the toggles of 0, 0.1, 0.2 and 0.3 s are due, but only
    // two have been made. The other two follow in the tiny frames below, one in each, and then the
    // deficit is gone.
    step(1, 0.3f);
    EXPECT_EQ(toggles(), 2u);  // one toggle however long the frame
    step(4, 0.001f);
    EXPECT_EQ(toggles(), 4u);  // the deficit is paid off one toggle a frame
    // The multiplier stretches the interval, 0.1 * 2 = 0.2 s, and takes effect from the next
    // toggle. The one already due at 0.4 s still comes within the two frames below; the sixth is
    // then due at 0.6 s, which falls between the 11th and 12th frame after them.
    rated.setToggleRateMultiplier(2);
    step(2);
    EXPECT_EQ(toggles(), 5u);
    step(11);
    EXPECT_EQ(toggles(), 5u);  // now every 0.2 s
    step();
    EXPECT_EQ(toggles(), 6u);
    // The first toggle turns the state on, so after an even number, six, it is off.
    EXPECT_FALSE(rated.state());
}

TEST_F(ValueTriggers, SequenceToggleFollowsItsTimetable) {
    // The three lists run in parallel: after each 0.2 s, one component gets its state. A goes on
    // at 0.2 s, B off at 0.4 s and A off at 0.6 s; the loop then turns A on again at 0.8 s. The
    // checks at 9, 15, 27, 39 and 51 frames fall at about 0.15, 0.25, 0.45, 0.65 and 0.85 s,
    // between those changes.
    Object& o = spawn(R"(
name: Root
children:
  - {name: A, components: [{EmptyComponent: {enabled: false}}]}
  - {name: B, components: [EmptyComponent]}
  - name: Timetable
    components:
      - SequenceToggle: {components: [/A:EmptyComponent, /B:EmptyComponent, /A:EmptyComponent], enabledState: [1, 0, 0], delays: [0.2, 0.2, 0.2], loop: true}
)");
    auto a = [&] { return o.find("A")->getComponent<EmptyComponent>()->enabled(); };
    auto b = [&] { return o.find("B")->getComponent<EmptyComponent>()->enabled(); };
    step(9);
    EXPECT_FALSE(a());
    step(6);
    EXPECT_TRUE(a());
    EXPECT_TRUE(b());
    step(12);
    EXPECT_FALSE(b());
    step(12);
    EXPECT_FALSE(a());
    step(12);
    EXPECT_TRUE(a());  // the second loop
    // The timetable would loop on without end, so destroying its object has to take the running
    // tween with it.
    destroy(*o.find("Timetable"));
    step();
    EXPECT_EQ(Tweens::count(), 0);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ValueTriggers, SequenceToggleRefusesShortListsAndSurvivesAnEmptyEndlessLoop) {
    // `Short` has a component and a state but no delay to go with them. `Instant` has complete
    // lists whose delays add up to zero, so its loop takes no time at all, and `step` must still
    // return.
    Object& o = spawn(R"(
name: Root
children:
  - {name: A, components: [EmptyComponent]}
  - {name: Short, components: [{SequenceToggle: {components: [/A:EmptyComponent], enabledState: [0]}}]}
  - {name: Instant, components: [{SequenceToggle: {components: [/A:EmptyComponent], enabledState: [0], delays: [0], loop: true}}]}
)");
    step(3);
    EXPECT_EQ(errors(), 1);  // the short one
    // The zero-length loop still applies its entry, which turns A off.
    EXPECT_FALSE(o.find("A")->getComponent<EmptyComponent>()->enabled());
}

}  // namespace
}  // namespace zel::game
