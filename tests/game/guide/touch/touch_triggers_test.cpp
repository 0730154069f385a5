/*
 * Checks components that turn touches into events or into hints on screen: triggers on raw
 * touches, triggers that watch a guide point, a tutorial that fades out and a hand that follows
 * the finger. The trigger fixtures attach a listener before the first frame and log either the
 * time of an event or the amount it carried, and the tests compare these logs after a known number
 * of frames. The hint fixtures build a canvas and read image alpha, active state and position
 * instead. Frames last 1/60 s, so waits are given as frame counts or as clock times.
 */
#include "game/guide/touch/touch_triggers.hpp"
#include "../points/guide_points.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/manager/game_manager.hpp"

#include <string>
#include <vector>

namespace zel::game {
namespace {

/// A level with the trigger under test on a child, and a log of what it fired.
class TouchTriggers : public testing::GuidePoints {
protected:
    // Builds a new level around the component and returns it already started. The logs belong to
    // the fixture and are not emptied here, so a test that loops over cases has to clear them
    // itself.
    template <class T>
    T& trigger(const std::string& component) {
        root = &level("  - name: Trigger\n    components: [" + component + "]\n");
        T& t = *root->find("Trigger")->getComponent<T>();
        Object& owner = spawn("name: Owner");
        // The event type of T decides which log is used. The branch has to be resolved at compile
        // time, since a callback taking a float does not fit an event without arguments.
        if constexpr (std::is_same_v<decltype(t.listeners), Event<>>)
            t.listeners.addListener(owner, [this] { fired.push_back(Clock::time()); });
        else
            t.listeners.addListener(owner, [this](float v) { values.push_back(v); });
        // Comes after the listener is attached, so an event fired on the trigger's first frame is
        // logged too.
        step();
        return t;
    }
    Object* root = nullptr;
    std::vector<float> fired;
    std::vector<float> values;
};

TEST_F(TouchTriggers, TouchFiresOnTheChosenChanges) {
    struct Case {
        const char* flags;
        size_t count;  // over two taps
    } cases[] = {{"{}", 0},
                 {"{notifyOfTouchDown: true}", 2},
                 {"{notifyOfTouchUp: true}", 2},
                 {"{notifyOfTouchDown: true, notifyOfTouchUp: true}", 4}};
    for (const Case& c : cases) {
        fired.clear();
        trigger<TriggerEventOnTouch>(std::string("{TriggerEventOnTouch: ") + c.flags + "}");
        press(kCenter), release(kCenter), press(kCenter), release(kCenter);
        EXPECT_EQ(fired.size(), c.count) << c.flags;
        destroyImmediate(*root);
    }
}

TEST_F(TouchTriggers, TouchCanFireAtOnceOnItsFirstFrameAndStopsForGoodWhenDisabled) {
    auto& t =
        trigger<TriggerEventOnTouch>("{TriggerEventOnTouch: {notifyOfTouchUp: true, tryTriggerEventOnEnable: true}}");
    EXPECT_EQ(fired.size(), 1u);  // no touch held on its first frame
    // Enabling again does not bring the subscription back: neither the return nor the tap adds to
    // the count.
    t.setEnabled(false);
    t.setEnabled(true);
    press(kCenter), release(kCenter);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TouchTriggers, OnTheLevelsOwnRootThereIsNoReaderAndNothingFails) {
    Object& lonely = level("");
    lonely.addComponent<TriggerEventOnTouch>().notifyOfTouchDown = true;
    lonely.addComponent<TriggerEventOnHoldTouch>().timeScale = 1;
    step();
    press(kCenter), release(kCenter);
    EXPECT_EQ(errors(), 0);
}

TEST_F(TouchTriggers, HoldFiresScaledFrameTimeWhileHeld) {
    trigger<TriggerEventOnHoldTouch>("{TriggerEventOnHoldTouch: {timeScale: 2}}");
    press(kCenter);
    // With the press frame this makes ten held frames, hence ten values of 2 * 1/60. The release
    // frame and the five after it add none.
    step(9);
    release(kCenter);
    step(5);
    // The press frame publishes the touch before the trigger's update; the release frame publishes first too.
    ASSERT_EQ(values.size(), 10u);
    for (float v : values) EXPECT_FLOAT_EQ(v, 2.0f / 60);
}

TEST_F(TouchTriggers, HoldDisabledWhileHeldDoesNotFireWhenEnabledAgain) {
    auto& t = trigger<TriggerEventOnHoldTouch>("{TriggerEventOnHoldTouch: {timeScale: 1}}");
    press(kCenter);
    // The release passes while the trigger is off and goes unheard, so the hold must not survive
    // the pause, or the trigger would fire every frame from then on.
    t.setEnabled(false);
    release(kCenter);
    t.setEnabled(true);
    // Drops what the press frame logged before the trigger was disabled.
    values.clear();
    step(10);
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(t.isTouchDown);
}

TEST_F(TouchTriggers, AxisMovementFiresAlongItsDirection) {
    struct Case {
        const char* fields;
        std::vector<float> expected;  // for a drag 10 px right, then 20 px left
    } cases[] = {{"axisNormal: [1, 0]", {10}},
                 {"axisNormal: [1, 0], requireAboveZero: false, scale: 0.5", {5, -10}},
                 {"axisNormal: [0, 1], requireAboveZero: false", {0, 0}}};
    // Each move is measured along axisNormal, in pixels: +10, then -20. The default keeps only the
    // positive one; without that limit a scale of 0.5 gives 5 and -10. Across the axis the amount
    // is 0, which is still published.
    for (const Case& c : cases) {
        values.clear();
        trigger<TriggerEventOnTouchAxisMoved>(std::string("{TriggerEventOnTouchAxisMoved: {") + c.fields + "}}");
        press(kCenter);
        move({kCenter.x + 10, kCenter.y});
        move({kCenter.x - 10, kCenter.y});
        release({kCenter.x - 10, kCenter.y});
        EXPECT_EQ(values, c.expected) << c.fields;
        destroyImmediate(*root);
    }
}

/// Guide point triggers beside a guide point of the level.
class GuidePointTriggers : public testing::GuidePoints {
protected:
    template <class T>
    T& watch(const std::string& fields) {
        Object& root = build();
        gp = &point(root);
        // The watcher is spawned outside the level, so its guide point is set by hand. No frame
        // runs in here: the watcher's first one comes with the test's first press or step.
        Object& o =
            spawn("name: Watcher\ncomponents: [{" + std::string(Types::get<T>().name()) + ": {" + fields + "}}]");
        T& t = *o.getComponent<T>();
        t.guidePoint = gp;
        t.listeners.addListener(o, [this] { fired.push_back(Clock::time()); });
        return t;
    }
    GuidePoint* gp = nullptr;
    std::vector<float> fired;
};

TEST_F(GuidePointTriggers, DelayedTouchFiresAQuarterSecondAfterEachChangeThatLasts) {
    watch<TriggerEventOnGuidePointTouch>(
        "notifyOnTouchDown: true, notifyOnTouchUp: true, delayToEnsureItWasntCancelled: true");
    press(kCenter);
    // Read after the press has run its frame, so the delay is measured from the frame that saw the
    // touch.
    float down = Clock::time();
    // Nearly a second, far beyond the 0.25 s delay, so the down event is out before the release.
    step(59);
    release(kCenter);
    float up = Clock::time();
    step(30);
    ASSERT_EQ(fired.size(), 2u);
    // The wait ends on a whole frame and may start one late, so a frame and a half is allowed.
    EXPECT_NEAR(fired[0] - down, 0.25f, 1.5f / 60);
    EXPECT_NEAR(fired[1] - up, 0.25f, 1.5f / 60);
    // Released early, or cancelled by the level: neither fires.
    press(kCenter);
    // Five frames are about 0.08 s, so the touch is over before its delay is.
    step(5);
    release(kCenter);
    press(kCenter);
    step(5);
    gp->cancelTouch();
    // Half a second is twice the delay. The ups that follow the two short touches stay silent as
    // well.
    step(30);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(GuidePointTriggers, ImmediateTouchFiresOnTheFrameItSeesTheChange) {
    auto& t = watch<TriggerEventOnGuidePointTouch>("notifyOnTouchUp: true");
    press(kCenter);
    // Gives the watcher a full frame to compare the point with its remembered state. The down is
    // remembered but not reported, since only notifyOnTouchUp is set.
    step();
    EXPECT_TRUE(t.lastTouchDownState);
    EXPECT_TRUE(fired.empty());
    release(kCenter);
    step();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(GuidePointTriggers, AutocompletedFiresOnce) {
    auto& t = watch<TriggerEventOnGuidePointAutocompleted>("");
    step(3);
    EXPECT_TRUE(fired.empty());
    gp->autocompleted = true;
    step();
    // Clearing the flag does not arm the trigger again: the second completion stays unreported
    // because notified remains true.
    gp->autocompleted = false;
    step();
    gp->autocompleted = true;
    step(3);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(t.notified);
}

/// A tutorial group of two images on a canvas.
class TouchHints : public testing::TouchScene {
protected:
    Object& tutorial(float delay) {
        return spawn(
            "name: Canvas\ncomponents: [RectTransform, Canvas]\nchildren:\n  - name: Tutorial\n"
            "    components: [RectTransform, Image, {FadeOutAfterFirstTouch: {delay: " +
            std::to_string(delay) + "}}]\n    children: [{name: Arrow, components: [RectTransform, Image]}]\n");
    }
};

TEST_F(TouchHints, TheTutorialFadesAfterItsDelayAndTheFirstTouchOnly) {
    Object& canvas = tutorial(1);
    step(10);
    Object& group = *canvas.find("Tutorial");
    Image& arrow = *canvas.find("Tutorial/Arrow")->getComponent<Image>();
    press(kCenter);
    // The delay of 1 s counts from this touch and not from the start of the scene. The alpha is
    // still 1 at 0.95 s, partly gone at 1.15 s, and at 1.27 s the image is clear and the group
    // inactive.
    float touched = Clock::time();
    release(kCenter);
    while (Clock::time() < touched + 0.95f) step();
    EXPECT_EQ(arrow.color.a, 1);
    press(kCenter);  // a later touch changes nothing
    release(kCenter);
    while (Clock::time() < touched + 1.15f) step();
    EXPECT_LT(arrow.color.a, 1);
    EXPECT_GT(arrow.color.a, 0);
    EXPECT_TRUE(group.activeSelf());
    while (Clock::time() < touched + 1.27f) step();
    EXPECT_FALSE(group.activeSelf());
    EXPECT_NEAR(group.getComponent<Image>()->color.a, 0, 1e-4f);
}

TEST_F(TouchHints, FadingAllImagesCoversFadeInAndAtOnce) {
    Object& canvas = tutorial(1);
    Image& arrow = *canvas.find("Tutorial/Arrow")->getComponent<Image>();
    // Neither 0 nor 1, so the check can tell a return to the image's own alpha from a fade to
    // full.
    arrow.color.a = 0.8f;
    // With -1 as the target the image starts from 0 at once and fades in to the alpha it had, here
    // over 0.5 s; the 40 frames below are about 0.67 s.
    FadeOutAfterFirstTouch::fadeAllImages(canvas.transform(), -1, 0.5f);
    EXPECT_EQ(arrow.color.a, 0);
    step(40);
    EXPECT_NEAR(arrow.color.a, 0.8f, 1e-4f);
    // A duration of 0 sets the alpha within the call, so no frame is needed before the check.
    FadeOutAfterFirstTouch::fadeAllImages(canvas.transform(), 0.25f, 0);
    EXPECT_EQ(arrow.color.a, 0.25f);
}

/// Disables a component from its update hook: between another's first frame and that frame's end.
class DisableOnUpdate : public Script {
public:
    static void describe(TypeBuilder<DisableOnUpdate>& type) { type.field("target", &DisableOnUpdate::target); }
    Ref<Component> target;

private:
    void onUpdate() override {
        // The target is assigned only after the spawn, so an empty reference has to be passed
        // over.
        if (target) target->setEnabled(false);
    }
};

/// The hand follows the loaded level's reader.
class HandGuide : public testing::TouchScene {
protected:
    HandGuide() {
        Types::get<DisableOnUpdate>();
        Types::get<GameManager>();
        // The object is inactive so that the manager is not enabled; the fixture fills in Instance
        // and its level itself.
        Object& main = spawn("name: Main\nactive: false\ncomponents: [GameManager]");
        GameManager::Instance = main.getComponent<GameManager>();
        Object& root = level("");
        GameManager::Instance->level = root.getComponent<Level>();
    }
    // Instance is static while the manager belongs to this test's world, so the pointer must not
    // outlive it.
    ~HandGuide() override { GameManager::Instance = nullptr; }
    Object& hand() {
        return spawn(R"(
name: Canvas
components: [RectTransform, Canvas, {HandGuideUI: {handImage: /Hint/Hand}}]
children:
  - name: Hint
    components: [RectTransform]
    children:
      - {name: Hand, components: [RectTransform, Image]}
      - {name: Other, components: [RectTransform, Image]}
)");
    }
};

TEST_F(HandGuide, ShowsWhileTheFingerMovesFollowsItAndHidesOnRelease) {
    Object& canvas = hand();
    // The guide looks up the reader at the end of its first frame; a touch sent before that would
    // not reach it.
    step(2);
    Object& h = *canvas.find("Hint/Hand");
    auto& rect = static_cast<RectTransform&>(h.transform());
    press({100, 200});
    move({150, 260});
    EXPECT_TRUE(h.activeSelf());
    Vec3 at = rect.position();
    EXPECT_NEAR(at.x, 150, 1e-3f);  // under the finger: the canvas's world space is screen pixels
    EXPECT_NEAR(at.y, 260, 1e-3f);
    // The hand was listed before Other, at index 0, and has been moved to the last place.
    EXPECT_EQ(rect.siblingIndex(), 1);
    release({150, 260});
    EXPECT_FALSE(h.activeSelf());
    move({200, 200});  // nothing held: no movement, the hand stays hidden
    EXPECT_FALSE(h.activeSelf());
}

TEST_F(HandGuide, DisabledBeforeItsLookUpItNeverSubscribes) {
    Object& canvas = hand();
    auto& guide = *canvas.getComponent<HandGuideUI>();
    // The look-up waits for the end of its first frame; the disable comes in between.
    spawn("name: Switch\ncomponents: [DisableOnUpdate]").getComponent<DisableOnUpdate>()->target = &guide;
    step(2);
    EXPECT_FALSE(guide.inputManager);
    Object& h = *canvas.find("Hint/Hand");
    // The hand starts active, so it is hidden by hand. A guide that had subscribed would show it
    // again on the move, as in the test above.
    h.setActive(false);
    press({100, 200});
    move({150, 260});
    EXPECT_FALSE(h.activeSelf());
}

}  // namespace
}  // namespace zel::game
