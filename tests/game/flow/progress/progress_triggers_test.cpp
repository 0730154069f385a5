/*
 * Drives triggers and listeners from a measure whose value the test sets by hand, then steps the
 * world so that they read it. Triggers report through their `listeners`, which the fixture gathers
 * in `fired`; the listener tests gather mapped floats in `values`. Both lists belong to the
 * fixture and outlive a single spawn, so a test clears them before it checks a new object. `root`
 * points at the newest spawn, and `measure()` reaches the measure on that object.
 */
#include "game/flow/progress/progress_triggers.hpp"

#include "game/flow/progress/progress_provider.hpp"
#include "support/world_test.hpp"

#include <string>
#include <vector>

namespace zel::game {
namespace {

/// A measure that reads what the test sets.
class SetMeasure : public ProgressProvider {
public:
    static void describe(TypeBuilder<SetMeasure>& type) { type.field("value", &SetMeasure::value); }
    float value = 1;
    float getProgress() override { return value; }
};

class Triggers : public zel::testing::WorldTest {
protected:
    // Touches the type before any spawn, because the YAML in `make` refers to SetMeasure by name.
    Triggers() { Types::get<SetMeasure>(); }

    /// A trigger of `yaml` on a root beside a measure; every event it fires lands in `fired`.
    template <class T>
    T& make(const std::string& yaml) {
        root = &spawn("name: Root\ncomponents: [SetMeasure, " + yaml + "]");
        T& t = *root->getComponent<T>();
        t.listeners.addListener(t, [this](bool b) { fired.push_back(b); });
        return t;
    }
    SetMeasure& measure() { return *root->getComponent<SetMeasure>(); }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    Object* root = nullptr;
    std::vector<bool> fired;
};

TEST_F(Triggers, AProviderTriggerFollowsTheRangeAndFiresOnChangesOnly) {
    struct Case {
        bool reverse;
        std::vector<float> values;
        std::vector<bool> expected;  ///< inRange after each value
    } cases[] = {
        // Defaults take (0, 1]: exactly 0 is out (1 - p = 1 is not below 1).
        {false, {0.5f, 1, 0, 0.3f}, {true, true, false, true}},
        {true, {0.5f, 0, -0.2f, 1.5f, 0.7f}, {false, true, true, true, false}},
        {true, {0}, {false}},  // a first value of 0 is no change: not seen
    };
    for (auto& c : cases) {
        // A fresh trigger for each case, so no remembered progress carries over; the third case
        // depends on that. Reversed, the range is the complement of (0, 1]: 0, -0.2 and 1.5 are
        // in, 0.5 and 0.7 are out.
        auto& t = make<ProgressProviderTrigger>("{ProgressProviderTrigger: {progressProvider: /:SetMeasure, reverse: " +
                                                std::string(c.reverse ? "true" : "false") + "}}");
        for (size_t i = 0; i < c.values.size(); ++i) {
            measure().value = c.values[i];
            step();
            EXPECT_EQ(t.inRange, c.expected[i]) << c.reverse << " at " << c.values[i];
        }
    }
    // The cases above reported into the same list.
    fired.clear();
    auto& t = make<ProgressTrigger>("ProgressTrigger");
    t.setInRange(true);
    // Setting the state it already has must not fire, so three calls give two events.
    t.setInRange(true);
    t.setInRange(false);
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));
}

TEST_F(Triggers, ASpeedTriggerEntersOnABurstAndLeavesAfterAPause) {
    auto& t = make<ProgressSpeedTrigger>(
        "{ProgressSpeedTrigger: {progressProvider: /:SetMeasure, maxProgressPerTenthOfSecond: 0.2}}");
    auto ticks = [&](int n) { step(7 * n); };  // a tenth of a second of game time is done after 7 frames
    measure().value = 0.95f;                   // something achieved before the first tick
    ticks(1);
    measure().value = 0.65f;  // 0.3 within one tick
    ticks(1);
    EXPECT_TRUE(t.inRange);
    // The measure starts at 1, so the sum is 0.05 before the first tick plus 0.3 in the second.
    // Only the second exceeds the limit of 0.2.
    EXPECT_FLOAT_EQ(t.accumulatedProgress, 0.35f);
    ticks(3);  // slow ticks: one pending exit, and a burst calls it off
    EXPECT_TRUE(t.isExitPending());
    // A drop of 0.35 in one tick, again above 0.2, which has to cancel the pending exit.
    measure().value = 0.3f;
    ticks(1);
    EXPECT_FALSE(t.isExitPending());
    // 28 frames are about 0.47 s, short of the 0.75 s pause; the 60 frames that follow go well
    // past it.
    ticks(4);
    EXPECT_TRUE(t.inRange);  // still within 0.75 s of the first slow tick after the burst
    step(60);
    EXPECT_FALSE(t.inRange);
    EXPECT_FALSE(t.isExitPending());                     // the handle is cleared once the exit has run
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));  // no flicker

    measure().value = 0;
    ticks(1);
    EXPECT_TRUE(t.inRange);
    // Disabling leaves the range at once, without waiting for the pause.
    t.setEnabled(false);
    EXPECT_FALSE(t.inRange);
}

// A printf template: the first %s is the composite's type, the second the initial state of A. Off
// is inactive and D is a grandchild, so only A, B and C count.
constexpr const char* kComposite = R"(
name: Root
components: [%s]
children:
  - {name: A, components: [{ProgressTrigger: {inRange: %s}}]}
  - {name: B, components: [ProgressTrigger]}
  - {name: C, components: [ProgressTrigger]}
  - {name: Off, active: false, components: [ProgressTrigger]}
  - {name: Deep, children: [{name: D, components: [ProgressTrigger]}]}
)";

TEST_F(Triggers, CompositesCountTheirChildrenFromTheirStateAtCreation) {
    auto composite = [&](const char* type, bool aInRange) -> CompositeProgressTrigger& {
        char yaml[512];
        // The buffer has to hold the whole expanded template, since snprintf cuts off what does
        // not fit and the YAML would be incomplete.
        std::snprintf(yaml, sizeof yaml, kComposite, type, aInRange ? "true" : "false");
        root = &spawn(yaml);
        auto& c = *root->getComponent<CompositeProgressTrigger>();
        c.listeners.addListener(c, [this](bool b) { fired.push_back(b); });
        return c;
    };
    auto child = [&](const char* name) -> ProgressTrigger& {
        return *root->find(name)->getComponent<ProgressTrigger>();
    };

    auto& all = composite("AndProgressTrigger", false);
    EXPECT_EQ(all.triggerCount, 3);
    child("A").setInRange(true);
    child("B").setInRange(true);
    // Two of three are in range, which is not enough for the And composite.
    EXPECT_TRUE(fired.empty());
    child("C").setInRange(true);
    child("B").setInRange(false);
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));

    fired.clear();
    auto& started = composite("AndProgressTrigger", true);  // A already in range
    // A fired no event after the listener was added; it is counted from its initial state, so B
    // and C alone complete the three.
    EXPECT_EQ(started.inRangeTriggerCount, 1);
    child("B").setInRange(true);
    child("C").setInRange(true);
    EXPECT_EQ(fired, (std::vector<bool>{true}));

    fired.clear();
    auto& any = composite("OrProgressTrigger", true);
    EXPECT_TRUE(any.inRange);
    // A was the only counted child in range, so its exit empties the Or composite even though D
    // enters afterwards.
    child("A").setInRange(false);
    child("Deep/D").setInRange(true);  // a grandchild is not counted
    EXPECT_FALSE(any.inRange);
}

class Listeners : public Triggers {
protected:
    ProgressListener& listener(const std::string& fields) {
        root = &spawn(
            "name: Root\ncomponents: [{SetMeasure: {value: 0.5}}, {ProgressListener: {progressProvder: "
            "/:SetMeasure, " +
            fields + "}}]");
        auto& l = *root->getComponent<ProgressListener>();
        l.listeners.addListener(l, [this](float v) { values.push_back(v); });
        return l;
    }
    std::vector<float> values;
};

TEST_F(Listeners, AListenerMapsChangesOfTheMeasure) {
    listener("multiplier: 2, offset: 1");
    step(3);
    // Three frames but one value: an unchanged measure is reported once. It arrives as 0.5 * 2 + 1
    // = 2, and a measure of 1 then gives 3.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 2);
    measure().value = 1;
    step();
    EXPECT_FLOAT_EQ(values.back(), 3);

    values.clear();
    listener("ease: InQuad");
    step();
    // InQuad squares the measure: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(values, (std::vector<float>{0.25f}));

    values.clear();
    listener("updateType: PhysicsUpdate");
    step(3);
    EXPECT_TRUE(values.empty());
}

TEST_F(Listeners, WithTimeScaleItFiresEveryTickAndAtTheEndOfFrameThroughOneLoop) {
    auto& l = listener("applyTimeScale: true, updateType: EndOfFrame");
    step(3);
    ASSERT_EQ(values.size(), 3u);
    // Each value is the measure times the frame's duration, 0.5 / 60, and it is sent although the
    // measure never changes.
    EXPECT_NEAR(values[2], 0.5f / 60, 1e-6);
    // Every enable could start another end-of-frame loop. If old ones survived, the two frames
    // below would give more than two values.
    for (int i = 0; i < 3; ++i) {
        l.setEnabled(false);
        l.setEnabled(true);
    }
    values.clear();
    step(2);
    EXPECT_EQ(values.size(), 2u);
    l.setEnabled(false);
    step(2);
    EXPECT_EQ(values.size(), 2u);
}

}  // namespace
}  // namespace zel::game
