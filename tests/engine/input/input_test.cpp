/*
 * Drives the static Input state with hand-made events and checks what a reader sees frame by
 * frame. Tests queue events through send(), then call frame(), which begins a frame and returns
 * the touch list as text, so each expectation on frame() also moves time on. Getters such as
 * touch() and primaryDown() describe the frame begun last. Because Input is shared by the whole
 * process, the fixture resets it before and after each test.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zel {
namespace {

using Kind = InputEvent::Kind;

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::reset(); }
    ~InputTest() override { Input::reset(); }

    static void send(Kind kind, int finger = 0, Vec2 at = {}) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = at;
        Input::queue(e);
    }
    /// The frame's list as "finger:phase" words, e.g. "0:Began 1:Moved".
    static std::string frame() {
        Input::beginFrame();
        // Indexed by the numeric value of the phase, so the words must stay in the order of those
        // values.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::string out;
        for (auto& t : Input::touches())
            out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[int(t.phase)];
        return out;
    }
};

TEST_F(InputTest, AHeldFingerIsListedEveryFrameWithItsMovement) {
    send(Kind::Press, 0, {10, 20});
    EXPECT_EQ(frame(), "0:Began");
    EXPECT_TRUE(Input::primaryDown());
    EXPECT_EQ(Input::touch(0).position, Vec2(10, 20));
    EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(0, 0));
    EXPECT_EQ(frame(), "0:Stationary");
    EXPECT_FALSE(Input::primaryDown());
    EXPECT_TRUE(Input::primaryHeld());
    send(Kind::Move, 0, {13, 24});
    send(Kind::Move, 0, {15, 30});
    EXPECT_EQ(frame(), "0:Moved");
    // Two moves in one frame become one entry, and the delta runs from the last frame's position:
    // (15, 30) - (10, 20) = (5, 10).
    EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(5, 10));
    send(Kind::Release, 0, {16, 30});
    EXPECT_EQ(frame(), "0:Ended");
    EXPECT_TRUE(Input::primaryUp());
    EXPECT_FALSE(Input::primaryHeld());
    EXPECT_EQ(Input::touch(0).position, Vec2(16, 30));
    // An ended touch is listed for one frame and then drops out.
    EXPECT_EQ(frame(), "");
}

TEST_F(InputTest, EveryPressAndReleaseWithinOneFrameIsSeen) {
    // A quick double tap, all between two frames.
    send(Kind::Press, 0, {1, 1});
    send(Kind::Move, 0, {2, 2});
    send(Kind::Release, 0, {3, 3});
    send(Kind::Press, 0, {7, 7});
    send(Kind::Release, 0, {8, 8});
    // A finger shows one phase per frame, so these five events take four frames. The first frame
    // still reports the press position (1, 1); the move to (2, 2) is never seen by itself, as the
    // next frame already ends at (3, 3).
    EXPECT_EQ(frame(), "0:Began");
    EXPECT_EQ(Input::touch(0).position, Vec2(1, 1));
    EXPECT_TRUE(Input::primaryDown());
    EXPECT_EQ(frame(), "0:Ended");
    EXPECT_EQ(Input::touch(0).position, Vec2(3, 3));
    EXPECT_TRUE(Input::primaryUp());
    EXPECT_EQ(frame(), "0:Began");
    EXPECT_EQ(Input::touch(0).position, Vec2(7, 7));
    EXPECT_EQ(frame(), "0:Ended");
    EXPECT_EQ(frame(), "");
}

TEST_F(InputTest, FingersKeepTheirOrderAndNewOnesComeLast) {
    send(Kind::Press, 1);
    send(Kind::Press, 2);
    EXPECT_EQ(frame(), "1:Began 2:Began");
    send(Kind::Release, 1);
    send(Kind::Move, 2, {5, 0});
    EXPECT_EQ(frame(), "1:Ended 2:Moved");
    send(Kind::Press, 1);
    // Finger 1 ended in the last frame, so its new press is a new touch at the end of the list and
    // does not get its old place back.
    EXPECT_EQ(frame(), "2:Stationary 1:Began");
    EXPECT_FALSE(Input::primaryDown()) << "finger 0 is the primary one";
}

TEST_F(InputTest, LosingFocusCancelsTouchesInProgress) {
    send(Kind::Press, 0);
    frame();
    send(Kind::Press, 1);
    send(Kind::FocusLost);
    // Finger 0 was already listed and is canceled at once. Finger 1's press has not been seen yet,
    // so it must appear as Began first and is canceled one frame later.
    EXPECT_EQ(frame(), "0:Canceled 1:Began");
    EXPECT_TRUE(Input::primaryUp());
    EXPECT_EQ(frame(), "1:Canceled");
    // The finger lifts after its touch was canceled, which must not produce a second end.
    send(Kind::Release, 1);
    EXPECT_EQ(frame(), "");
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsListed) {
    Input::setMultiTouchEnabled(false);
    send(Kind::Press, 0);
    send(Kind::Press, 1);
    EXPECT_EQ(frame(), "0:Began");
    send(Kind::Release, 0);
    EXPECT_EQ(frame(), "0:Ended");
    // The second finger stays ignored until it lifts, even though it is now the only one down.
    send(Kind::Move, 1, {4, 4});
    EXPECT_EQ(frame(), "");
    send(Kind::Release, 1);
    // This press follows the release without a frame between them and still shows at once, since
    // an ignored finger has no Ended to report first.
    send(Kind::Press, 1);
    EXPECT_EQ(frame(), "1:Began");
}

TEST_F(InputTest, PointerKeysTextAndScreenSize) {
    send(Kind::Move, 0, {30, 40});
    InputEvent e;
    e.kind = Kind::Resize;
    e.size = {720, 1280};
    Input::queue(e);
    // Start again from a default event so the resize values do not travel with the key.
    e = {};
    e.kind = Kind::Key;
    e.text = "Return";
    Input::queue(e);
    e.kind = Kind::Text;
    e.text = "hé";
    Input::queue(e);
    // The same text queued twice is joined in order within the frame, while the key list holds
    // just the one key event.
    Input::queue(e);
    EXPECT_EQ(frame(), "") << "a mouse moving with no button down is no touch";
    EXPECT_EQ(Input::pointerPosition(), Vec2(30, 40));
    EXPECT_EQ(Input::screenSize(), IntVec2(720, 1280));
    ASSERT_EQ(Input::keysThisFrame().size(), 1u);
    EXPECT_EQ(Input::keysThisFrame()[0], "Return");
    EXPECT_EQ(Input::textThisFrame(), "héhé");
    // Keys and text last for one frame, so beginning another empties both.
    frame();
    EXPECT_TRUE(Input::keysThisFrame().empty());
    EXPECT_EQ(Input::textThisFrame(), "");
}

TEST_F(InputTest, TheWheelPinchesTwoMadeUpFingersAroundThePointer) {
    const int a = Input::kPinchFingers[0], b = Input::kPinchFingers[1];
    // Each finger starts half away from the pointer and moves by step per notch, so one notch
    // widens the gap from 2 * half to 2 * (half + step).
    const float half = Input::kPinchStartHalf, step = Input::kPinchPixelsPerNotch;
    auto wheel = [](float notches) {
        InputEvent e;
        e.kind = Kind::Wheel;
        e.position = {200, 300};
        e.amount = notches;
        Input::queue(e);
    };
    wheel(1);
    EXPECT_EQ(frame(), std::to_string(a) + ":Began " + std::to_string(b) + ":Began");
    EXPECT_TRUE(Input::touch(0).emulated);
    EXPECT_EQ(Input::touch(0).position, Vec2(200 - half, 300));
    EXPECT_EQ(Input::touch(1).position, Vec2(200 + half, 300));
    EXPECT_FALSE(Input::primaryDown());
    // The spread comes in the next frame, so a reader sees the fingers move apart.
    EXPECT_EQ(frame(), std::to_string(a) + ":Moved " + std::to_string(b) + ":Moved");
    EXPECT_EQ(Input::touch(1).position.x - Input::touch(0).position.x, 2 * (half + step));
    // Turning back while the fingers are held closes them; they never cross.
    wheel(-100);
    frame();
    // However far the wheel turns back, the gap stops at 20 pixels.
    EXPECT_EQ(Input::touch(1).position.x - Input::touch(0).position.x, 20);
    // After the last move the fingers rest for kPinchRestFrames - 1 frames and lift in the one
    // after, so the loop starts at 1.
    for (int i = 1; i < Input::kPinchRestFrames; ++i)
        ASSERT_EQ(frame(), std::to_string(a) + ":Stationary " + std::to_string(b) + ":Stationary");
    EXPECT_EQ(frame(), std::to_string(a) + ":Ended " + std::to_string(b) + ":Ended");
    EXPECT_EQ(frame(), "");
    // The position carried by a wheel event places the made-up fingers but leaves the real pointer
    // where it was.
    EXPECT_EQ(Input::pointerPosition(), Vec2(0, 0));
}

TEST_F(InputTest, WithMultiTouchOffTheWheelMovesOnlyOneFinger) {
    Input::setMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    InputEvent e;
    e.kind = Kind::Wheel;
    e.amount = 2;
    Input::queue(e);
    // One finger of the pair is left out, so the wheel still makes a touch but no pinch.
    EXPECT_EQ(frame(), std::to_string(Input::kPinchFingers[0]) + ":Began");
    Input::setMultiTouchEnabled(true);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

}  // namespace
}  // namespace zel
