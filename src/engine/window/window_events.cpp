// The window's event pump: pointer, touch, key and window events become Input's
// queued events, in drawable pixels with the origin bottom left.

#include "engine/input/input.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_native.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace zel {
namespace {

void send(InputEvent::Kind kind, int finger, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    Input::queue(std::move(e));
}

// Key names and typed text travel in the same field; `kind` tells them apart.
void sendText(InputEvent::Kind kind, const char* text) {
    InputEvent e;
    e.kind = kind;
    e.text = text;
    Input::queue(std::move(e));
}

/// A mouse position in window points to drawable pixels, at the pixel's centre, flipped upright.
Vec2 mousePixels(SDL_Window* window, int x, int y) {
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // The scale differs from 1 on high-density displays. With a 540x960 window and a 1080x1920
    // drawable it is 2, so the top left mouse position (0, 0) becomes (1, 1919). The max keeps a
    // zero-sized window from dividing by zero.
    float sx = float(dw) / float(std::max(w, 1)), sy = float(dh) / float(std::max(h, 1));
    return {(float(x) + 0.5f) * sx, float(dh) - (float(y) + 0.5f) * sy};
}

/// A touch position, given as 0..1 of the window, to drawable pixels.
Vec2 touchPixels(SDL_Window* window, float x, float y) {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A fraction needs no half-pixel shift. On a 1080x1920 drawable, (0.5, 0.25) becomes (540,
    // 1440).
    return {x * float(dw), float(dh) - y * float(dh)};
}

}  // namespace

// Drains SDL's queue in arrival order. `quitRequested_` is only ever set here, while `minimised_`
// follows the latest event that concerns it.
void Window::pumpEvents() {
    SDL_Window* window = native_->window;
    // Kept in `Native` rather than locally, so a finger held over many frames keeps its number.
    auto& fingers = native_->fingers;
    // The device's finger ids are arbitrary; the game sees the lowest number not held, from 0.
    auto fingerFor = [&](SDL_FingerID id, bool add) -> int {
        for (auto& [device, number] : fingers)
            if (device == id) return number;
        // A move or lift of a finger that is not held gives -1, and the callers below drop it.
        if (!add) return -1;
        // With 0 and 1 held, lifting 0 frees that number: the next finger down becomes 0 while the
        // other stays 1.
        int number = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == number; })) ++number;
        fingers.emplace_back(id, number);
        return number;
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: minimised_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
            // No pointer is involved, so finger 0 and the empty position are only fillers.
            case SDL_WINDOWEVENT_FOCUS_LOST: send(InputEvent::Kind::FocusLost, 0, {}); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                InputEvent e;
                e.kind = InputEvent::Kind::Resize;
                // The event's own numbers are in window units, so the drawable size is asked for
                // instead.
                e.size = size();
                Input::queue(std::move(e));
                break;
            }
            default: break;
            }
            break;
        // Mouse events that SDL makes up from touches would count each finger twice.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts. The mouse plays as finger 0, the same number the first
            // touch gets.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            send(ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Press : InputEvent::Kind::Release, 0,
                 mousePixels(window, ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are sent whether or not the button is down.
            send(InputEvent::Kind::Move, 0, mousePixels(window, ev.motion.x, ev.motion.y));
            break;
        // The desktop has no second finger: the wheel pinches around the pointer.
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            // SDL's pointer state supplies the place, in window units like the other mouse events.
            SDL_GetMouseState(&x, &y);
            InputEvent e;
            e.kind = InputEvent::Kind::Wheel;
            e.position = mousePixels(window, x, y);
            float notches = float(ev.wheel.y);
            // Under reversed ("natural") scrolling SDL flags the event as flipped; negating brings
            // back the wheel's own direction, so a flipped -1 becomes 1.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            e.amount = notches;
            Input::queue(std::move(e));
            break;
        }
        case SDL_FINGERDOWN:
            // The only place that adds a finger to the held list.
            send(InputEvent::Kind::Press, fingerFor(ev.tfinger.fingerId, true),
                 touchPixels(window, ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int f = fingerFor(ev.tfinger.fingerId, false); f >= 0)
                send(InputEvent::Kind::Move, f, touchPixels(window, ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int f = fingerFor(ev.tfinger.fingerId, false); f >= 0) {
                send(InputEvent::Kind::Release, f, touchPixels(window, ev.tfinger.x, ev.tfinger.y));
                // The entry goes only after its number has been looked up for the release. Left in
                // the list, it would keep that number taken.
                std::erase_if(fingers, [&](auto& held) { return held.first == ev.tfinger.fingerId; });
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key counts once. A key without a name gives an
            // empty string.
            if (!ev.key.repeat) sendText(InputEvent::Kind::Key, SDL_GetKeyName(ev.key.keysym.sym));
            break;
        // Typed characters come separately from key presses, with the layout and shift already
        // applied.
        case SDL_TEXTINPUT: sendText(InputEvent::Kind::Text, ev.text.text); break;
        default: break;
        }
    }
}

}  // namespace zel
