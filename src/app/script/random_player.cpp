/*
 * Plays at random, a small piece per call to step(), and answers with a reason when the game looks
 * broken. A call reads the screen through look(), gives up if something is wrong, and otherwise
 * chooses an action or carries the current one a frame further. An action is a kind, up to two
 * points and a length in frames_; frame_ counts through it, and no other is chosen until it ends,
 * so a press gets its own release. Resizes and pauses happen inside choose() and leave no action
 * behind. Play that stops midway needs finish(), or a finger may stay down.
 */
#include "app/script/random_player.hpp"

#include "engine/canvas/button.hpp"
#include "engine/core/types.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zel::app {
namespace {

void send(InputEvent::Kind kind, Vec2 at = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    Input::queue(std::move(e));
}

void resize(IntVec2 size) {
    InputEvent e;
    e.kind = InputEvent::Kind::Resize;
    e.size = size;
    Input::queue(std::move(e));
}

// The far edges lie outside: on a screen 900 wide, x = 899.5 counts and x = 900 does not.
bool onScreen(Vec2 at, IntVec2 screen) { return at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y; }

// Objects that cannot be located, or lie off the screen, are left out, so that the player is not
// credited with a way on that it cannot touch.
RandomPlayer::Offer look(World& world, IntVec2 screen) {
    // The game's own types, found by name: the engine's tests run this player with neither.
    static const TypeInfo* handleType = Types::find("GuidePoint");
    // Looked up on the first call and kept, null included; with a null type its branch below never
    // matches.
    static const TypeInfo* coverType = Types::find("UITransition");
    RandomPlayer::Offer offer;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            if (!c.enabled() || !c.typeInfo()) continue;
            const TypeInfo& type = *c.typeInfo();
            bool button = false, handle = false;
            if (auto* b = dynamic_cast<const Button*>(&c))
                button = b->interactable();
            else if (handleType && type.isA(*handleType))
                handle = true;
            else if (coverType && type.isA(*coverType))
                offer.covered = true;
            // A cover has been noted by now and needs no place on the screen; only what can be
            // touched goes on to be located.
            if (!button && !handle) continue;
            auto at = ScreenLocators::locate(o);
            if (!at || !onScreen(*at, screen)) continue;
            (button ? offer.buttons : offer.handles).push_back(*at);
        }
    });
    return offer;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string shown(Vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string shown(Quat q) { return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w); }

}  // namespace

std::optional<std::string> RandomPlayer::nonFinite(World& world) {
    // A bad number anywhere spreads through the solvers and the physics and empties the scene a frame later;
    // the first one found names where it came in (a body before the transform it moves).
    std::optional<std::string> found;
    world.forEachObject([&](Object& o) {
        // The walk goes on after a find, so this keeps later objects from replacing the first
        // report.
        if (found) return;
        for (auto* body : o.getComponents<Rigidbody>()) {
            if (!finite(body->position()) || !finite(body->rotation()) || !finite(body->velocity()) ||
                !finite(body->angularVelocity())) {
                found = fmt::format("the body of '{}' is not finite: position {}, rotation {}, velocity {}", o.path(),
                                    shown(body->position()), shown(body->rotation()), shown(body->velocity()));
                return;
            }
        }
        const Transform& t = o.transform();
        if (!finite(t.localPosition()) || !finite(t.localRotation()) || !finite(t.localScale())) {
            found = fmt::format("'{}' stands at a number that is not finite: position {}, rotation {}, scale {}",
                                o.path(), shown(t.localPosition()), shown(t.localRotation()), shown(t.localScale()));
            return;
        }
        // Each finite where it is written, yet together past the float range: the object is drawn nowhere.
        if (!finite(t.position())) {
            // For example, a child at 1e30 under a parent scaled by 1e30 comes to 1e60, which a
            // float, ending near 3.4e38, holds as infinity.
            found = fmt::format("'{}' stands at a number that is not finite: world position {}", o.path(),
                                shown(t.position()));
            return;
        }
        for (auto* skin : o.getComponents<SkinnedMeshRenderer>()) {
            for (auto& bone : skin->bones)
                if (bone && (!finite(bone->position()) || !finite(bone->rotation()))) {
                    found =
                        fmt::format("bone '{}' of '{}' is not finite: position {}, rotation {}", bone->object().path(),
                                    o.path(), shown(bone->position()), shown(bone->rotation()));
                    return;
                }
            for (float w : skin->blendShapeWeights())
                if (!std::isfinite(w)) {
                    found = fmt::format("a blend shape weight of '{}' is not finite", o.path());
                    return;
                }
        }
    });
    return found;
}

// The second argument is the same for each player, so only the seed tells two of them apart.
RandomPlayer::RandomPlayer(std::uint64_t seed) : random_(seed, 0x5eed0f1a7e5ull) {}

// Taking 1 off the size keeps the farthest point inside what onScreen() accepts: 899 on a screen
// 900 wide.
Vec2 RandomPlayer::anywhere() {
    return {random_.range(0.0f, float(size_.x - 1)), random_.range(0.0f, float(size_.y - 1))};
}

std::optional<std::string> RandomPlayer::step(World& world) {
    // The first call fixes the size that resizes are worked out from and that finish() goes back
    // to. From then on choose() keeps size_ up to date itself, as a resize is only queued.
    if (firstSize_.x == 0) firstSize_ = size_ = Input::screenSize();
    double now = world.clock().unscaledTime;
    // The count goes up before the test, so with a step of 5 the first check falls on the fifth
    // call.
    if (++framesPlayed_ % kFiniteCheckFrames == 0)
        if (auto why = nonFinite(world)) return why;
    Offer offer = look(world, size_);
    // A cover may hide every button for as long as it is up; the cover has its own limit.
    if (offer.covered) {
        // -1 stands for no cover. With a limit of 5, a cover first seen at 12.0 passes at 17.0 and
        // fails at 17.1.
        if (coverSince_ < 0) coverSince_ = now;
        if (now - coverSince_ > kCoverLimit)
            return fmt::format("a level change's cover has been up for {:.1f} s", now - coverSince_);
    } else {
        coverSince_ = -1;
    }
    // A cover counts as a way on here, so time spent under it does not add to the stuck time,
    // which starts afresh afterwards.
    if (offer.covered || !offer.buttons.empty() || !offer.handles.empty()) {
        stuckSince_ = -1;
    } else {
        if (stuckSince_ < 0) stuckSince_ = now;
        if (now - stuckSince_ > kStuckLimit)
            return fmt::format("for {:.1f} s the screen has had no button to press and no handle to drag",
                               now - stuckSince_);
    }

    if (action_ == Action::None) {
        choose(offer);
        // A resize or a pause has done its work in choose(), and the next call chooses again.
        if (action_ == Action::None) return std::nullopt;
        // An action starts in the next frame, so the offer it was chosen from is this frame's.
        frame_ = 0;
    }
    switch (action_) {
    case Action::Tap:
        // Press and release go out in separate frames. down_ follows them, so that finish() knows
        // whether a finger is still to be lifted.
        if (frame_ == 0) send(InputEvent::Kind::Press, from_), down_ = true;
        if (frame_ == 1) send(InputEvent::Kind::Release, from_), down_ = false;
        break;
    case Action::DoubleTap:
        if (frame_ == 0 || frame_ == 2) send(InputEvent::Kind::Press, from_), down_ = true;
        if (frame_ == 1 || frame_ == 3) send(InputEvent::Kind::Release, from_), down_ = false;
        break;
    case Action::Drag:
        if (frame_ == 0) {
            send(InputEvent::Kind::Press, from_);
            down_ = true;
        } else if (frame_ < frames_) {
            // With frames_ = 6 the finger goes down at frame 0, moves at 1 to 5, being halfway at
            // 3, and lifts at 6.
            send(InputEvent::Kind::Move, from_ + (to_ - from_) * (float(frame_) / float(frames_)));
        } else {
            send(InputEvent::Kind::Release, to_);
            down_ = false;
        }
        break;
    case Action::Rest:
    case Action::None: break;
    }
    // An action takes frames_ + 1 calls: a tap has frames_ = 1, runs frames 0 and 1, and ends when
    // frame_ reaches 2.
    if (++frame_ > frames_) action_ = Action::None;
    return std::nullopt;
}

// One roll is tried against the bands in order, and a band with no target falls through to a later
// one. Without buttons, a roll of 0.1 drags a handle if there is one and otherwise taps anywhere.
void RandomPlayer::choose(const Offer& offer) {
    // Needs a list that is not empty, and relies on the integer range() leaving out its upper
    // bound: three points give an index of 0 to 2.
    auto pick = [&](const std::vector<Vec2>& from) { return from[size_t(random_.range(0, int(from.size())))]; };
    float roll = random_.value01();
    if (roll < 0.30f && !offer.buttons.empty()) {
        action_ = Action::Tap;
        from_ = pick(offer.buttons);
        frames_ = 1;
        ++presses_;
    } else if (roll < 0.60f && !offer.handles.empty()) {
        // Mostly short pulls around the handle, sometimes across the screen.
        action_ = Action::Drag;
        from_ = pick(offer.handles);
        Vec2 screen(float(size_.x), float(size_.y));
        Vec2 reach = random_.chance(0.7f) ? screen * 0.25f : screen;
        // On a screen 900 wide a short pull ends at most 225 pixels to either side. The end is not
        // clamped, so it may lie off the screen.
        to_ = from_ + Vec2(random_.range(-reach.x, reach.x), random_.range(-reach.y, reach.y));
        frames_ = random_.range(6, 60);
        ++drags_;
    } else if (roll < 0.75f) {
        action_ = Action::Tap;
        from_ = anywhere();
        frames_ = 1;
        ++taps_;
    } else if (roll < 0.80f) {
        action_ = Action::Drag;
        from_ = anywhere();
        to_ = anywhere();
        frames_ = random_.range(3, 40);
        ++drags_;
    } else if (roll < 0.88f) {
        action_ = Action::DoubleTap;
        from_ = !offer.buttons.empty() && random_.chance(0.5f) ? pick(offer.buttons) : anywhere();
        frames_ = 3;
        ++doubleTaps_;
    } else if (roll < 0.92f) {
        // A turn of the phone, a split screen or back: the size goes through the same queue as the window's.
        const IntVec2 sizes[] = {firstSize_,
                                 {firstSize_.y, firstSize_.x},
                                 {firstSize_.x * 2 / 3, firstSize_.y * 2 / 3},
                                 {firstSize_.x * 4 / 3, firstSize_.y},
                                 {firstSize_.x, firstSize_.y / 2}};
        // Worked out from the first size, not the current one, so repeated resizes do not drift.
        // From 900x1600 the choices are 900x1600, 1600x900, 600x1066, 1200x1600 and 900x800.
        size_ = sizes[random_.range(0, 5)];
        // The integer divisions can reach 0: a height of 1 halves to 0 and is raised to 1 again.
        size_ = {std::max(size_.x, 1), std::max(size_.y, 1)};
        resize(size_);
        ++resizes_;
    } else if (roll < 0.96f) {
        // Into the background and back, as minimising the window does: the touches are lost with the focus.
        send(InputEvent::Kind::FocusLost);
        // No finger is down here, since choose() runs only between actions, so down_ needs no
        // change.
        pauseFor_ = random_.range(2, 30);
        ++pauses_;
    } else {
        action_ = Action::Rest;
        frames_ = random_.range(10, 90);
        ++rests_;
    }
}

// A second call sends nothing, as the first clears down_ and sets size_ back. A player that never
// stepped has a first width of 0 and sends no resize.
void RandomPlayer::finish(World&) {
    if (down_) send(InputEvent::Kind::Release, from_);
    down_ = false;
    action_ = Action::None;
    if (firstSize_.x != 0 && size_ != firstSize_) resize(firstSize_);
    size_ = firstSize_;
    // The script runner keeps a player that has failed, and a count left over would go on asking
    // for a pause.
    pauseFor_ = 0;
}

std::string RandomPlayer::summary() const {
    return fmt::format("{} button presses, {} taps, {} drags, {} double taps, {} resizes, {} pauses, {} rests",
                       presses_, taps_, drags_, doubleTaps_, resizes_, pauses_, rests_);
}

}  // namespace zel::app
