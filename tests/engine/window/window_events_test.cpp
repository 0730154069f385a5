/*
 * Pushes made-up SDL events into the queue of a headless window and checks what reaches the game
 * as touches and window state. The order matters: pumpEvents() takes the events from SDL, and
 * beginFrame() then makes the touches visible for a frame. Input is static, so it is reset around
 * each test.
 */
#include "engine/input/input.hpp"
#include "engine/window/window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace zel {
namespace {

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::open({.title = "test", .width = 100, .height = 200, .headless = true, .samples = 0}, error);
        ASSERT_TRUE(window) << error;
        // Takes out events left by opening the window, and the reset after it drops any input they
        // caused.
        window->pumpEvents();
        Input::reset();
    }
    void TearDown() override { Input::reset(); }

    // SDL copies the event into its queue, so a local one will do. It returns 1 when the event was
    // added and 0 when a filter dropped it.
    void push(SDL_Event ev) { ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError(); }
    void pushButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.windowID = window->id();
        ev.button.which = which;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
        push(ev);
    }
    void pushWindow(Uint8 event) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = event;
        push(ev);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowEvents, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
    pushButton(SDL_MOUSEBUTTONDOWN, 10, 30);
    pushButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // made up from a touch: not a second press
    window->pumpEvents();
    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    // SDL counts y down from the top. Row 30 of 200 has its middle at 200 - 30 - 0.5 = 169.5, and
    // the last row, 199, at 0.5.
    EXPECT_EQ(Input::touch(0).position, Vec2(10.5f, 169.5f));
    pushButton(SDL_MOUSEBUTTONUP, 10, 199);
    window->pumpEvents();
    Input::beginFrame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touch(0).position, Vec2(10.5f, 0.5f));
}

TEST_F(WindowEvents, MinimiseFocusAndQuit) {
    pushButton(SDL_MOUSEBUTTONDOWN, 1, 1);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    window->pumpEvents();
    EXPECT_TRUE(window->minimised());
    EXPECT_FALSE(window->quitRequested());
    // The press and its cancelling fall in separate frames, so the second frame shows Canceled.
    Input::beginFrame();
    Input::beginFrame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    window->pumpEvents();
    EXPECT_FALSE(window->minimised());
    EXPECT_TRUE(window->quitRequested());
}

}  // namespace
}  // namespace zel
