/*
 * Drives a play script frame by frame and decides whether it passed. A call to beforeFrame() takes
 * the errors logged since the last one, fails on an error that no line expects, then runs lines
 * until one needs another frame. runLine() answers true once its line is done; until then step_
 * keeps its place, and next() clears it for the following line. Touches and keys are only queued,
 * so a line that sends one waits for the frame that handles it. finish() gives the verdicts that
 * need the whole run: the watched figures, and expected errors that never came.
 */
#include "app/script/script_runner.hpp"

#include "app/script/live_counts.hpp"
#include "app/script/random_player.hpp"
#include "app/script/wild_drags.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/render/capture.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <optional>

namespace zel::app {

/// Errors as the log delivers them (from any thread), each with the line that was running.
struct ScriptRunner::Errors {
    // Guards pending. line is atomic instead, as logging threads read it while next() writes it,
    // and the sink does not touch expected.
    std::mutex mutex;
    std::vector<std::pair<std::string, size_t>> pending;
    std::atomic<size_t> line{0};
    std::vector<std::pair<size_t, bool>> expected;  ///< expect-error lines and whether each was logged.
    int sink = 0;
};

namespace {

constexpr double kTimeSlack = 1e-6;  ///< Frame times add up in floating point: 30 frames may fall short of 0.5 s.

// A subclass of the type counts too. Null when no enabled component on an active object matches.
const Component* firstActive(World& world, const TypeInfo& type) {
    const Component* found = nullptr;
    world.forEachObject([&](Object& o) {
        if (found || !o.activeInHierarchy()) return;
        for (size_t i = 0; i < o.componentCount() && !found; ++i) {
            const Component& c = o.component(i);
            if (c.enabled() && c.typeInfo() && c.typeInfo()->isA(type)) found = &c;
        }
    });
    return found;
}

struct Reading {
    bool holds = false;
    std::string why;  ///< When it does not hold: what was read instead.
};

/// The field's value, or why it cannot be read.
std::optional<Value> read(World& world, const Condition& c, std::string& why) {
    const TypeInfo* type = Types::find(c.typeName);
    const Component* component = nullptr;
    if (c.objectPath.empty()) {
        // A type name that is not known ends in the same message as a type with nothing active.
        component = type ? firstActive(world, *type) : nullptr;
        if (!component) return why = "there is no active " + c.typeName, std::nullopt;
    } else {
        const Object* o = world.find(c.objectPath);
        if (!o) return why = "there is no object \"" + c.objectPath + "\"", std::nullopt;
        // Unlike the search by type, this one does not ask whether the component is enabled or its
        // object active.
        for (size_t i = 0; i < o->componentCount() && !component; ++i)
            if (type && o->component(i).typeInfo() && o->component(i).typeInfo()->isA(*type))
                component = &o->component(i);
        if (!component) return why = "\"" + c.objectPath + "\" has no " + c.typeName, std::nullopt;
    }
    // Looked up in the component's own type, not the one named, so a field that only a subclass
    // has can be read as well.
    const FieldInfo* field = component->typeInfo()->findField(c.field);
    if (!field || !field->get) return why = c.typeName + "." + c.field + " cannot be read", std::nullopt;
    return field->get(static_cast<const Entity*>(component));
}

/// `since` is what a `changes` condition read when its line began.
Reading evaluate(World& world, const Condition& c, const std::optional<Value>& since = {}) {
    std::string why;
    std::optional<Value> read_ = read(world, c, why);
    if (!read_) return {false, why};
    const Value& v = *read_;
    if (c.comparison == Comparison::Changes) {
        // Without an earlier value to compare with, `changes` does not hold.
        bool changed = since && !(v == *since);
        return {changed, changed ? std::string() : c.typeName + "." + c.field + " is still " + v.str()};
    }
    // Values that are not numbers can be tested only for being equal or not; an order test on them
    // gives a reason instead of a result.
    bool ordered = c.comparison != Comparison::Equal && c.comparison != Comparison::NotEqual;
    if (ordered && !(v.isNumber() && c.value.isNumber()))
        return {false,
                c.typeName + "." + c.field + " is " + v.str() + ", which cannot be ordered against " + c.value.str()};
    bool holds = false;
    switch (c.comparison) {
    case Comparison::Equal: holds = v == c.value; break;
    case Comparison::NotEqual: holds = !(v == c.value); break;
    case Comparison::Less: holds = v.less(c.value); break;
    case Comparison::LessEqual: holds = v.less(c.value) || v == c.value; break;
    // Asked the other way round, as less() is the one order test used here: 7 > 5 becomes 5 less
    // than 7.
    case Comparison::Greater: holds = c.value.less(v); break;
    case Comparison::GreaterEqual: holds = c.value.less(v) || v == c.value; break;
    case Comparison::Changes: break;  // answered above
    }
    return {holds, holds ? std::string() : c.typeName + "." + c.field + " is " + v.str()};
}

void send(InputEvent::Kind kind, Vec2 at = {}, std::string text = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.text = std::move(text);
    Input::queue(std::move(e));
}

}  // namespace

ScriptRunner::ScriptRunner(PlayScript script, std::uint64_t seed)
    : script_(std::move(script)), errors_(std::make_unique<Errors>()), seed_(seed) {
    // Listed for the whole script before the sink is added, so an error is also accepted when it
    // comes before its line is reached.
    for (size_t i = 0; i < script_.lines.size(); ++i)
        if (script_.lines[i].command == Command::ExpectError) errors_->expected.emplace_back(i, false);
    Errors* errors = errors_.get();
    // The sink captures the heap-allocated Errors, not the runner, and writes to it for as long as
    // it stays registered.
    errors_->sink = Log::addSink([errors](const LogRecord& record) {
        if (record.level != LogLevel::Error) return;
        // With the context in the text, an expect-error line can match on either part.
        std::string text = record.context.empty() ? record.text : record.text + " (" + record.context + ")";
        std::lock_guard lock(errors->mutex);
        errors->pending.emplace_back(std::move(text), errors->line.load());
    });
}

// The sink holds a bare pointer into errors_, so it is removed here, before the members are
// destroyed.
ScriptRunner::~ScriptRunner() { Log::removeSink(errors_->sink); }

bool ScriptRunner::wantsPause() const { return random_ && random_->pauseRequest() > 0; }

void ScriptRunner::pausePassed() {
    if (random_) random_->pausePassed();
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& reason) {
    // The first failure stands; later ones, often its consequences, do not replace the reason.
    if (status_ == Status::Failed) return;
    status_ = Status::Failed;
    failure_ = line.where() + ": " + reason;
}

ScriptRunner::Status ScriptRunner::beforeFrame(World& world) {
    if (status_ != Status::Running) return status_;
    std::vector<std::pair<std::string, size_t>> logged;
    {
        std::lock_guard lock(errors_->mutex);
        // Swapping keeps the lock short, so threads that log are not held up while the messages
        // are worked through.
        logged.swap(errors_->pending);
    }
    for (auto& [text, at] : logged) {
        bool wanted = false;
        // There is no early exit: one error marks each expected line whose text it contains.
        // "Level not found" also accepts "Level not found (loader)".
        for (auto& [index, seen] : errors_->expected)
            if (text.find(script_.lines[index].text) != std::string::npos) seen = wanted = true;
        // next() can set the index one past the last line, hence the clamp. An empty script has no
        // line to blame, and size() - 1 would wrap round.
        if (!wanted && !script_.lines.empty())
            fail(script_.lines[std::min(at, script_.lines.size() - 1)], "unexpected error: " + text);
    }
    // Measured before this call's lines queue anything new. A watch started by a line below is
    // first used in the next call.
    if (watch_ && status_ == Status::Running) watch_->watch(world);
    while (status_ == Status::Running && current_ < script_.lines.size()) {
        // Lines that are done at once, such as two `expect` in a row, run in the same call and
        // read the same moment.
        if (!runLine(world, script_.lines[current_])) return status_;
        next(world);
    }
    if (status_ == Status::Running) finish();
    return status_;
}

// pointer_ stays as it is, since a `release` lifts the finger where an earlier line left it.
// Clearing changeFrom_ makes the next `changes` take its own starting value.
void ScriptRunner::next(World&) {
    ++current_;
    step_ = 0;
    changeFrom_.reset();
    errors_->line = current_;
}

void ScriptRunner::finish() {
    if (watch_) {
        // current_ is past the last line by now, so the line that started the watch was kept
        // apart.
        const ScriptLine& line = script_.lines[watchLine_];
        std::cout << line.where() << ": watched figures: " << watch_->summary() << std::endl;
        // A copy, needed after the watch is reset below.
        auto faults = watch_->faults();
        for (const std::string& f : faults) std::cout << line.where() << ": watched figures: " << f << std::endl;
        watch_.reset();
        if (!faults.empty()) return fail(line, "watched figures: " + faults.front());
    }
    // Checked only now, as a wanted error may be logged at any time while the lines run.
    for (auto& [index, seen] : errors_->expected)
        if (!seen) return fail(script_.lines[index], "the error \"" + script_.lines[index].text + "\" was not logged");
    status_ = Status::Passed;
}

// False means either that the line needs another frame or that it failed; status_ tells the two
// apart.
bool ScriptRunner::runLine(World& world, const ScriptLine& line) {
    double now = world.clock().unscaledTime;
    if (step_ == 0) {
        step_ = 1;
        lineStart_ = now;
    }
    double elapsed = now - lineStart_ + kTimeSlack;
    auto locate = [&](const ScreenPoint& p) -> std::optional<Vec2> {
        if (p.path.empty()) {
            // A finger touches the window or nothing.
            IntVec2 size = Input::screenSize();
            // In a window 540 wide, x may run from 0 up to but not including 540.
            if (p.pixels.x < 0 || p.pixels.y < 0 || p.pixels.x >= float(size.x) || p.pixels.y >= float(size.y)) {
                fail(line, fmt::format("{} {} lies outside the {}x{} window", p.pixels.x, p.pixels.y, size.x, size.y));
                return std::nullopt;
            }
            return p.pixels;
        }
        Object* object = world.find(p.path);
        if (!object) {
            fail(line, "there is no object \"" + p.path + "\"");
            return std::nullopt;
        }
        auto at = ScreenLocators::locate(*object);
        if (!at) fail(line, "\"" + p.path + "\" cannot be found on the screen (it is neither laid out nor in view)");
        return at;
    };
    // Each touch, key or text takes effect in the next frame; the line ends once that frame has run.
    auto afterOneFrame = [&](auto queueIt) {
        // The first call queues and answers false; the next, a frame later, answers true. When
        // queueIt answers false it has already failed the line, and nothing was queued.
        if (step_ == 2) return true;
        if (!queueIt()) return false;
        step_ = 2;
        return false;
    };

    switch (line.command) {
    case Command::Expect: {
        Reading r = evaluate(world, line.condition);
        if (!r.holds) fail(line, "expected " + line.condition.text + ", but " + r.why);
        return r.holds;
    }
    case Command::Until: {
        // The first call reads the starting value and then compares the field with it at once, so
        // `changes` normally needs at least one more frame.
        if (line.condition.comparison == Comparison::Changes && !changeFrom_) {
            std::string why;
            changeFrom_ = read(world, line.condition, why);
            if (!changeFrom_) return fail(line, line.condition.text + ": " + why), false;
        }
        Reading r = evaluate(world, line.condition, changeFrom_);
        if (r.holds) return true;
        // The limit comes after the condition, so a condition that comes true on the last frame
        // still passes, and a limit of 0 allows one reading.
        if (elapsed >= line.seconds)
            fail(line, line.condition.text + " did not come true within " + Value(line.seconds).str() + " s: " + r.why);
        return false;
    }
    case Command::Wait: return elapsed >= line.seconds;
    case Command::Tap:
        // Takes three calls: press, release, done. The third lets the release take effect before
        // the next line runs.
        if (step_ == 1) {
            auto at = locate(line.from);
            if (!at) return false;
            pointer_ = *at;
            send(InputEvent::Kind::Press, pointer_);
            step_ = 2;
            return false;
        }
        if (step_ == 2) {
            send(InputEvent::Kind::Release, pointer_);
            step_ = 3;
            return false;
        }
        return true;
    case Command::Press:
    case Command::Move:
        return afterOneFrame([&] {
            auto at = locate(line.from);
            if (!at) return false;
            pointer_ = *at;
            send(line.command == Command::Press ? InputEvent::Kind::Press : InputEvent::Kind::Move, pointer_);
            return true;
        });
    // After a held drag pointer_ is the drag's end, unless a later touch has moved it.
    case Command::Release: return afterOneFrame([&] { return send(InputEvent::Kind::Release, pointer_), true; });
    case Command::Wheel:
        return afterOneFrame([&] {
            auto at = locate(line.from);
            if (!at) return false;
            InputEvent e;
            e.kind = InputEvent::Kind::Wheel;
            e.position = *at;
            e.amount = line.notches;
            Input::queue(std::move(e));
            return true;
        });
    case Command::Key: return afterOneFrame([&] { return send(InputEvent::Kind::Key, {}, line.text), true; });
    case Command::Type: return afterOneFrame([&] { return send(InputEvent::Kind::Text, {}, line.text), true; });
    case Command::Drag:
        if (step_ == 1) {
            auto from = locate(line.from);
            // Both ends are found before the finger goes down, so a missing one fails the line
            // with nothing pressed. They are then fixed: an object that moves during the drag is
            // not followed.
            auto to = from ? locate(line.to) : std::nullopt;
            if (!to) return false;
            dragFrom_ = *from;
            dragTo_ = *to;
            pointer_ = dragFrom_;
            send(InputEvent::Kind::Press, pointer_);
            step_ = 2;
            lineStart_ = now;
            return false;
        }
        if (step_ == 2) {
            // Progress follows time, not frames: 0.15 s into a drag of 0.6 s, t is about 0.25. The
            // cap stops a late frame from overshooting, and a length of 0 goes straight to the end
            // without a division by zero.
            float t = line.seconds > 0 ? float(std::min(1.0, elapsed / double(line.seconds))) : 1.0f;
            pointer_ = dragFrom_ + (dragTo_ - dragFrom_) * t;
            send(InputEvent::Kind::Move, pointer_);
            // The move to the end has been queued by now, so a release comes after it. Held or
            // not, the line waits one more frame at step 3.
            if (t >= 1) {
                if (!line.hold) send(InputEvent::Kind::Release, pointer_);
                step_ = 3;
            }
            return false;
        }
        return true;
    case Command::Screenshot: {
        std::string error;
        if (!captureScreen(world, line.text, error)) fail(line, "no screenshot " + line.text + ": " + error);
        return status_ == Status::Running;
    }
    case Command::Random: {
        // The line ends a frame after the player lets go, once the lifted finger has been seen.
        if (step_ == 2) return true;
        // The line's index makes two `random` lines play differently under one seed. With seed 40,
        // the line at index 3 plays with 43, the number a failure prints.
        if (!random_) random_ = std::make_unique<RandomPlayer>(seed_ + current_);
        if (elapsed >= line.seconds) {
            random_->finish(world);
            std::cout << line.where() << ": random play for " << line.seconds << " s: " << random_->summary()
                      << std::endl;
            random_.reset();
            step_ = 2;
            return false;
        }
        if (auto why = random_->step(world)) {
            fail(line, "random play (seed " + std::to_string(seed_ + current_) + ") after " +
                           Value(float(elapsed)).str() + " s: " + *why);
            // random_ stays in place after a failure and wantsPause() still asks it, so the pause
            // request has to be cleared along with the finger.
            random_->finish(world);
        }
        return false;
    }
    case Command::WildDrags: {
        if (step_ == 2) return true;
        if (!wild_) wild_ = std::make_unique<WildDrags>(line.text);
        // The line comes back each frame until step() answers true. After that each fault is
        // printed, but only the first becomes the failure.
        if (!wild_->step(world)) return false;
        wild_->finish();
        std::cout << line.where() << ": wild drags: " << wild_->summary() << std::endl;
        auto faults = wild_->faults();
        for (const std::string& f : faults) std::cout << line.where() << ": wild drags: " << f << std::endl;
        if (!faults.empty()) fail(line, "wild drags: " + faults.front());
        wild_.reset();
        step_ = 2;
        return false;
    }
    case Command::WatchFigures:
        // While a watch is on, a further line changes nothing. The index is kept because finish()
        // reports long after this line is done.
        if (!watch_) {
            watch_ = std::make_unique<WildDrags>(line.text, true);
            watchLine_ = current_;
        }
        return true;
    case Command::Counts: {
        // Headless, nothing draws unless asked: draw this frame, so that what it shows is uploaded and what is gone
        // has been let go, before the renderer is counted.
        if (auto* render = world.system<RenderSystem>()) {
            std::vector<std::uint8_t> rgba;
            IntVec2 size;
            std::string error;
            if (!render->captureFrame(rgba, size, error)) fail(line, "the frame could not be drawn: " + error);
        }
        // Printed even when the drawing failed; status_ then keeps the line from counting as done.
        std::cout << line.where() << ": counts " << formatLiveCounts(measureLiveCounts(world)) << std::endl;
        return status_ == Status::Running;
    }
    // The constructor has listed this line and finish() checks it, so its place in the script does
    // not matter.
    case Command::ExpectError: return true;
    }
    return true;
}

}  // namespace zel::app
