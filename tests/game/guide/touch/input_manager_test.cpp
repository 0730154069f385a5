/*
 * Sends presses, moves and releases through the input queue and compares what InputManager
 * publishes with an expected string. The fixture connects one listener to touch changes and one to
 * movement, and both append to the same string, so a single comparison fixes the order, the values
 * and the number of events. Other checks read the reader's fields directly after the frame that
 * press, move or release runs.
 */
#include "game/guide/touch/input_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/ads/internet_required_ui.hpp"
#include "touch_scene.hpp"

namespace zel::game {
namespace {

using Kind = InputEvent::Kind;

/// Records what the reader publishes, with the state a listener sees at that moment.
class TouchReader : public testing::TouchScene {
protected:
    TouchReader() : root(level("")), input(*reader(root)) {
        Object& owner = spawn("name: Listener");
        input.touchToggleListeners.connect(owner, [this](bool down) {
            events += std::string(down ? "down" : "up") + "@" + std::to_string(int(input.endTouch.x)) + " ";
        });
        input.touchMovementListeners.connect(owner, [this](Vec2 d) {
            // Only x is logged, cut to a whole number: "move30@130" is a step of 30 px that ends
            // at x = 130.
            events += "move" + std::to_string(int(d.x)) + "@" + std::to_string(int(input.endTouch.x)) + " ";
        });
        step();
    }
    // Must stay declared before input: members are initialised in this order, and input is looked
    // up inside root.
    Object& root;
    InputManager& input;
    std::string events;
};

TEST_F(TouchReader, PublishesDownMovesAndUpWithTheNewStateAlreadySet) {
    EXPECT_EQ(input.getTouchPositionRatio(), Vec2(0, 0));
    press({100, 480});
    move({130, 480});
    move({130, 480});  // no movement: nothing published
    release({150, 480});
    EXPECT_EQ(events, "down@100 move30@130 up@150 ");
    EXPECT_EQ(input.startTouch, Vec2(100, 480));
    EXPECT_FALSE(input.touchDown);
    // The screen is 540 by 960, so y is 480 / 960 = 0.5. The last position still counts after the
    // release.
    EXPECT_EQ(input.getTouchPositionRatio(), Vec2(150.0f / 540, 0.5f));
}

TEST_F(TouchReader, AllFingersShareOneTouchWhenMultiTouchIsOn) {
    input.supportMultiTouch = true;
    press({100, 480}, 0);
    press({200, 480}, 1);  // moves the state to the second finger, without an event
    EXPECT_EQ(input.startTouch, Vec2(200, 480));
    // The state holds x = 200 from the second finger, so this publishes 110 - 200 = -90.
    move({110, 480}, 0);  // the jump from the other finger
    release({110, 480}, 1);
    move({120, 480}, 0);  // nothing is held any more
    EXPECT_EQ(events, "down@100 move-90@110 up@110 ");
}

TEST_F(TouchReader, WithoutMultiTouchOnlyTheFirstListedFingerIsRead) {
    press({100, 480}, 0);
    press({200, 480}, 1);
    move({300, 480}, 1);
    release({100, 480}, 0);
    move({320, 480}, 1);  // the second finger's touch was never accepted
    EXPECT_EQ(events, "down@100 up@100 ");
    EXPECT_FALSE(input.touchDown);
}

TEST_F(TouchReader, ACanceledTouchStaysDownUntilTheNextTouchEnds) {
    press({100, 480});
    send(Kind::FocusLost), step();
    EXPECT_TRUE(input.touchDown);
    press({50, 480});  // no second down event
    EXPECT_EQ(input.startTouch, Vec2(50, 480));
    // Measured from the new press: 60 - 50 = 10, not from the cancelled touch at 100.
    move({60, 480});
    release({60, 480});
    EXPECT_EQ(events, "down@100 move10@60 up@60 ");
}

TEST_F(TouchReader, DisabledInputRefusesNewTouchesButFinishesAHeldOne) {
    press({100, 480});
    input.inputEnabled = false;
    move({140, 480});
    release({140, 480});
    press({10, 480});
    move({20, 480});
    release({20, 480});
    EXPECT_EQ(events, "down@100 move40@140 up@140 ");
}

TEST_F(TouchReader, TheInternetScreenBlocksTouchDownsOnlyUnderStrictNoNetworkPlay) {
    Types::get<FeatureFlags>();
    Types::get<InternetRequiredUI>();
    FeatureFlags& flags = *spawn("name: Flags\ncomponents: [FeatureFlags]").getComponent<FeatureFlags>();
    FeatureFlags::Instance = &flags;
    spawn("name: Offline\ncomponents: [InternetRequiredUI]");
    InternetRequiredUI::isInternetRequiredUiDisplayed = true;
    // The screen is displayed and this flag is on for both taps, so strictNoWifi alone decides:
    // the first tap passes, the second leaves no event.
    flags.wifiRequired = true;
    press({100, 480});  // strictNoWifi is off
    release({100, 480});
    flags.strictNoWifi = true;
    press({100, 480});
    release({100, 480});
    // This flag is static and would carry over into later tests.
    InternetRequiredUI::isInternetRequiredUiDisplayed = false;
    EXPECT_EQ(events, "down@100 up@100 ");
}

TEST_F(TouchReader, TheTimestampMonitorIsKeptFreshByAStillFinger) {
    auto& monitor = root.addComponent<TouchTimestampMonitor>();
    step(10);
    float idle = monitor.lastTouchTimestamp;
    // The press is the only event. Thirty frames later, 0.5 s, the stamp must have moved on by
    // more than 0.45 s, so holding still counts as touching.
    press({100, 100});
    step(30);
    EXPECT_GT(monitor.lastTouchTimestamp, idle + 0.45f);
}

}  // namespace
}  // namespace zel::game
