/*
 * Checks the button that counts down and then clicks itself, or clicks its no-thanks button where
 * one is wired. Remote flags give the seconds, so they are set before the screen is spawned and
 * its first frame runs. The tests then step through the countdown, watch the fill picture and
 * compare the click counters, which listeners on both buttons feed. Further cases cover a disabled
 * button, a device without a network, a button without a picture and missing flags.
 */
#include "game/meta/multipliers/auto_continue.hpp"

#include "engine/canvas/image.hpp"
#include "game/flow/screens/screens_fixture.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

class Countdown : public ScreensTest {
protected:
    struct Clicks {
        int button = 0, noThanks = 0;
    };
    /// A continue button with the countdown, and a no-thanks button beside it when `withNoThanks`.
    Object& screen(bool withNoThanks, const std::string& countdown = "", bool image = true) {
        std::string yaml = R"(
name: Screen
components: [RectTransform, Canvas]
children:
  - name: Continue
    components:
      - {RectTransform: {sizeDelta: [400, 100]}}
)";
        if (image) yaml += "      - {Image: {color: [0.4, 0.8, 0.4, 1]}}\n";
        // The countdown text goes inside the braces of OstrelButton, for example minimumDelay: 8,
        // and the button reference follows after a comma if there is such text. The NoThanks
        // object exists in either case, so a click on it is counted even when it is not wired.
        yaml += "      - Button\n      - OstrelButton: {" + countdown +
                (withNoThanks ? std::string(countdown.empty() ? "" : ", ") + "noThanksButton: /NoThanks:Button" : "") +
                "}\n    children: [{name: Label, components: [RectTransform]}]\n";
        yaml += "  - {name: NoThanks, components: [RectTransform, Button]}\n";
        Object& o = spawn(yaml);
        button(o).onClick.addListener(o, [this] { ++clicks.button; });
        noThanks(o).onClick.addListener(o, [this] { ++clicks.noThanks; });
        return o;
    }
    static Button& button(Object& o) { return *o.find("Continue")->getComponent<Button>(); }
    static Button& noThanks(Object& o) { return *o.find("NoThanks")->getComponent<Button>(); }
    static Image* fill(Object& o) {
        // The Ostrel child is not in the YAML; it appears when a countdown starts, so a null
        // result means none is showing.
        Object* f = o.find("Continue")->find("Ostrel");
        return f ? f->getComponent<Image>() : nullptr;
    }
    // Rounds to whole frames at 60 a second: 5.2 s is 312 frames.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    // Shared by all screens of a test, so screens that are still alive add to the same totals.
    Clicks clicks;
};

TEST_F(Countdown, TheRemoteSecondsPickWhichButtonsCountDownAndForHowLong) {
    struct Case {
        int seconds, onRvSeconds;
        bool withNoThanks;
        std::string countdown;
        float clickAt;  // negative: never
        bool declines;
    };
    // The first number applies to a button without no-thanks and the second to one with it; a 0 in
    // the one that applies means no countdown. A minimumDelay of 8 raises 5 seconds to 8, and a
    // delayBeforeTimer of 1.5 puts the click at 1.5 + 5 = 6.5.
    for (const Case& c :
         {Case{0, 5, false, "", -1, false}, Case{0, 5, true, "", 5, true}, Case{5, 0, true, "", -1, false},
          Case{5, 0, false, "minimumDelay: 8", 8, false}, Case{5, 0, false, "delayBeforeTimer: 1.5", 6.5f, false}}) {
        FeatureFlags& f = flags();
        f.ostrelSeconds = c.seconds;
        f.ostrelOnRvSeconds = c.onRvSeconds;
        clicks = {};
        Object& o = screen(c.withNoThanks, c.countdown);
        step();
        std::string name = std::to_string(c.seconds) + "/" + std::to_string(c.onRvSeconds) + " " + c.countdown;
        Image& picture = *o.find("Continue")->getComponent<Image>();
        if (c.clickAt < 0) {
            EXPECT_FALSE(fill(o)) << name;
            EXPECT_FLOAT_EQ(picture.color.g, 0.8f) << name;
            seconds(12);
            EXPECT_EQ(clicks.button + clicks.noThanks, 0) << name;
        } else {
            // The button's own picture is dimmed by 219/255, from 0.8 to about 0.69, even while
            // the delay before the timer still runs. The fill keeps the full colour.
            EXPECT_NEAR(picture.color.g, 0.8f * 0xDB / 255, 1e-4) << name;
            float start = c.countdown.find("delayBeforeTimer") != std::string::npos ? 1.5f : 0;
            if (start > 0) {
                EXPECT_FALSE(fill(o)) << name;
                seconds(start);
            }
            ASSERT_TRUE(fill(o)) << name;
            EXPECT_EQ(&o.find("Continue")->child(0), &fill(o)->object());  // behind the label
            EXPECT_FLOAT_EQ(fill(o)->color.g, 0.8f) << name;
            EXPECT_EQ(noThanks(o).object().activeSelf(), !c.declines) << name;
            seconds((c.clickAt - start) / 2);
            EXPECT_NEAR(fill(o)->getFillAmount(), 0.5f, 0.02f) << name;
            // Stops 0.1 s short of the click, then the next 0.2 s carries the clock past it. For 8
            // s that is 4, then 3.9, then 0.2.
            seconds((c.clickAt - start) / 2 - 0.1f);
            EXPECT_EQ(clicks.button + clicks.noThanks, 0) << name;
            seconds(0.2f);
            EXPECT_EQ(clicks.noThanks, c.declines ? 1 : 0) << name;
            EXPECT_EQ(clicks.button, c.declines ? 0 : 1) << name;
        }
        destroyImmediate(o);
        destroyImmediate(f.object());
    }
}

TEST_F(Countdown, NoClickWhereThePlayerCouldNotClickNorOffline) {
    flags().ostrelSeconds = 5;
    Object& switchedOff = screen(false);
    step();
    button(switchedOff).setInteractable(false);  // the screen has led on already
    seconds(5.2f);
    EXPECT_EQ(clicks.button, 0);

    platform::Settings offline;
    offline.device.reachable = false;
    platform::Platform::of(world).configure(offline, {});
    Object& unplugged = screen(false);
    step();
    seconds(5.2f);
    EXPECT_EQ(clicks.button, 0);
    // The countdown runs to the end and the fill is full, yet the click is withheld.
    EXPECT_FLOAT_EQ(fill(unplugged)->getFillAmount(), 1);
}

TEST_F(Countdown, WithoutAPictureItStillClicksAndWithoutSwitchesItDoesNothing) {
    Object& bare = screen(false, "", true);
    step();
    EXPECT_FALSE(fill(bare));
    flags().ostrelSeconds = 5;
    screen(false, "", false);
    step();
    seconds(5.2f);
    // The first screen is still alive, so a total of exactly 1 also shows that setting the flag
    // later did not start its countdown.
    EXPECT_EQ(clicks.button, 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
