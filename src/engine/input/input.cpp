/*
 * Turns queued raw events into one frame's touches, primary-finger flags, keys, text and screen
 * size, all held in a single static state that the queries read. Each beginFrame drops the touches
 * that ended last time, marks the rest Stationary and replays the queue. It then moves or lifts
 * the wheel's made-up fingers and works out how far each touch moved. An event for a finger that
 * has already changed phase goes back into the queue for the next call.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <utility>

namespace zel {
namespace {

const IntVec2 kDefaultScreen{540, 960};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<Touch> touches;
    std::vector<int> ignored;  ///< Fingers down while multi-touch was off and another finger held.
    bool primaryDown = false;
    bool primaryUp = false;
    Vec2 pointer;
    bool multiTouch = true;
    IntVec2 screen = kDefaultScreen;
    std::vector<std::string> keys;
    std::string text;
    // The wheel's pinch: held fingers, spread not yet applied, and frames since the wheel last turned.
    bool pinchHeld = false;
    Vec2 pinchCentre;
    float pinchHalf = 0;
    // Pixels that each finger still has to move outward, summed over wheel events; a negative sum
    // draws the fingers together.
    float pinchPending = 0;
    int pinchIdle = 0;
};

InputState& state() {
    static InputState s;
    return s;
}

bool held(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void forget(std::vector<int>& list, int value) { std::erase(list, value); }

bool isPinchFinger(int finger) { return finger == Input::kPinchFingers[0] || finger == Input::kPinchFingers[1]; }

// Side 0 is the left finger and side 1 the right: a centre at x = 300 with a half spread of 100
// puts them at 200 and 400.
InputEvent pinchEvent(InputEvent::Kind kind, int side, const InputState& s) {
    InputEvent e;
    e.kind = kind;
    e.finger = Input::kPinchFingers[side];
    e.position = s.pinchCentre + Vec2{side == 0 ? -s.pinchHalf : s.pinchHalf, 0};
    return e;
}

Touch* findTouch(InputState& s, int finger) {
    for (auto& t : s.touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

/// Applies one finger event whose finger has not changed phase yet this frame; records it in `changed` if it does.
void applyFinger(InputState& s, const InputEvent& e, std::vector<int>& changed) {
    Touch* t = findTouch(s, e.finger);
    // Runs before the touch is checked, so a mouse moving with no button down still updates the
    // pointer. The Cancel that a lost focus queues has no position set, so taking it would throw
    // the pointer to the default one.
    if (e.kind != InputEvent::Kind::Cancel && e.finger == 0) s.pointer = e.position;
    switch (e.kind) {
    case InputEvent::Kind::Press:
        // A press for a finger that is already listed counts as a move, so one finger never has
        // two entries.
        if (t) {
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return;
        }
        // An ignored finger stays out until its own release or cancel, or a lost focus, clears it,
        // even when multi-touch is turned on in between.
        if (contains(s.ignored, e.finger)) return;
        if (!s.multiTouch && std::any_of(s.touches.begin(), s.touches.end(), held)) {
            s.ignored.push_back(e.finger);
            return;
        }
        s.touches.push_back({e.finger, e.position, {}, TouchPhase::Began, isPinchFinger(e.finger)});
        changed.push_back(e.finger);
        if (e.finger == 0) s.primaryDown = true;
        return;
    case InputEvent::Kind::Move:
        if (!t) return;
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return;
    case InputEvent::Kind::Release:
    case InputEvent::Kind::Cancel:
        forget(s.ignored, e.finger);
        // The finger may have been ignored or never seen; there is then no touch to end, and
        // primaryUp stays unset.
        if (!t) return;
        if (e.kind == InputEvent::Kind::Release) t->position = e.position;
        t->phase = e.kind == InputEvent::Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        changed.push_back(e.finger);
        if (e.finger == 0) s.primaryUp = true;
        return;
    default: return;
    }
}

}  // namespace

const std::vector<Touch>& Input::touches() { return state().touches; }
int Input::touchCount() { return int(state().touches.size()); }
// Bounds are checked: a bad index throws, and a negative one becomes a huge size_t and throws too.
const Touch& Input::touch(int index) { return state().touches.at(size_t(index)); }
bool Input::primaryDown() { return state().primaryDown; }
bool Input::primaryUp() { return state().primaryUp; }
Vec2 Input::pointerPosition() { return state().pointer; }
bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { state().multiTouch = on; }
IntVec2 Input::screenSize() { return state().screen; }
const std::vector<std::string>& Input::keysThisFrame() { return state().keys; }
const std::string& Input::textThisFrame() { return state().text; }
bool Input::keyPressed(std::string_view name) {
    for (const std::string& k : state().keys)
        if (k == name) return true;
    return false;
}

bool Input::primaryHeld() {
    Touch* t = findTouch(state(), 0);
    return t && held(*t);
}

void Input::queue(InputEvent event) { state().queue.push_back(std::move(event)); }

void Input::beginFrame() {
    InputState& s = state();
    std::erase_if(s.touches, [](const Touch& t) { return !held(t); });
    // Entry i belongs to touch i. This holds for the whole frame because touches are only appended
    // from here on, and ended ones stay listed until the next call.
    std::vector<Vec2> before;
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        before.push_back(t.position);
    }
    s.primaryDown = s.primaryUp = false;
    s.keys.clear();
    s.text.clear();

    // A finger that changed phase keeps its later events for the next frame, so no sample is lost.
    std::vector<InputEvent> events = std::move(s.queue);
    s.queue.clear();
    // Fingers that have had their one phase change this frame. A press, release and press of
    // finger 0 queued together therefore take three frames: Began, Ended, then Began again.
    std::vector<int> changed;
    std::vector<InputEvent> later;
    for (auto& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::Press:
        case InputEvent::Kind::Move:
        case InputEvent::Kind::Release:
        case InputEvent::Kind::Cancel:
            if (contains(changed, e.finger))
                later.push_back(std::move(e));
            else
                applyFinger(s, e, changed);
            break;
        case InputEvent::Kind::FocusLost:
            s.ignored.clear();
            for (auto& t : s.touches) {
                if (!held(t)) continue;
                // This finger has used up its phase change, so its cancel waits for the next
                // frame, behind any events of its own already held back.
                if (contains(changed, t.fingerId)) {
                    InputEvent cancel;
                    cancel.kind = InputEvent::Kind::Cancel;
                    cancel.finger = t.fingerId;
                    later.push_back(std::move(cancel));
                    continue;
                }
                t.phase = TouchPhase::Canceled;
                changed.push_back(t.fingerId);
                if (t.fingerId == 0) s.primaryUp = true;
            }
            break;
        case InputEvent::Kind::Key: s.keys.push_back(std::move(e.text)); break;
        case InputEvent::Kind::Text: s.text += e.text; break;
        // Held to at least 1 on each side, so that a zero size cannot become a zero divisor.
        case InputEvent::Kind::Resize: s.screen = {std::max(e.size.x, 1), std::max(e.size.y, 1)}; break;
        case InputEvent::Kind::Wheel:
            if (e.amount == 0) break;
            // Two notches add 40 pixels for each finger, taking the half spread from 100 to 140
            // and the fingers from 200 to 280 apart.
            s.pinchPending += e.amount * kPinchPixelsPerNotch;
            s.pinchIdle = 0;
            // Turning the wheel further during a held pinch only adds to the pending spread; the
            // centre stays where the first notch put it.
            if (!s.pinchHeld) {
                s.pinchHeld = true;
                s.pinchCentre = e.position;
                s.pinchHalf = kPinchStartHalf;
                for (int side : {0, 1}) applyFinger(s, pinchEvent(InputEvent::Kind::Press, side, s), changed);
            }
            break;
        }
    }
    s.queue = std::move(later);

    // The pinch moves in the frame after its fingers went down, and lifts once the wheel has rested a while.
    bool pinchJustDown = s.pinchHeld && (contains(changed, kPinchFingers[0]) || contains(changed, kPinchFingers[1]));
    if (s.pinchHeld && !pinchJustDown) {
        if (s.pinchPending != 0) {
            // Never closer than 10 pixels, so the fingers never cross.
            s.pinchHalf = std::max(10.0f, s.pinchHalf + s.pinchPending);
            s.pinchPending = 0;
            for (int side : {0, 1}) applyFinger(s, pinchEvent(InputEvent::Kind::Move, side, s), changed);
        } else if (++s.pinchIdle >= kPinchRestFrames) {
            // Only frames with no spread pending are counted, and any new notch sets the count
            // back to zero, so a slowly turned wheel stays one pinch.
            s.pinchHeld = false;
            s.pinchIdle = 0;
            for (int side : {0, 1}) applyFinger(s, pinchEvent(InputEvent::Kind::Release, side, s), changed);
        }
    }

    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        // Touches past the end of `before` began this frame and get zero. One that ended still
        // gets the distance to its release position.
        t.deltaPosition = i < before.size() ? t.position - before[i] : Vec2{};
    }
}

// This also drops events still queued and puts multi-touch and the screen size back to their
// defaults.
void Input::reset() { state() = InputState{}; }

}  // namespace zel
