#pragma once
// Routines: C++20 coroutines owned by a component. Write them as named member
// functions taking parameters by value; a capturing lambda must never be one.
//
//     Routine Blinker::doBlink(float period) {
//         while (true) {
//             co_await seconds(period);
//             light->setEnabled(!light->enabled());
//         }
//     }
//
// A nested `co_await child()` runs the child at once and costs no frame if it
// never waits; it yields false when the child ended by an error.

#include "engine/scene/component.hpp"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace zel {

class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    Handle await_suspend(Handle parent) noexcept;
    bool await_resume() const noexcept;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::promise_type {
    Handle parent;           // the routine awaiting this one, if nested
    std::uint32_t slot = 0;  // the scheduler slot of the outermost routine
    bool failed = false;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Frames come from a pool, so starting a routine allocates nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

/// Something that finishes later (an asynchronous load, say); a routine can wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool done() const = 0;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, Frame, Seconds, PhysicsStep, EndOfFrame, Routine, Async };

/// The awaiter of every wait: registers the waiting routine with the scheduler.
class Wait {
public:
    Wait(WaitKind kind, double seconds = 0, RoutineHandle other = {}, const AsyncOperation* op = nullptr) noexcept
        : kind_(kind), seconds_(seconds), other_(other), op_(op) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    WaitKind kind_;
    double seconds_;
    RoutineHandle other_;
    const AsyncOperation* op_;
};
static_assert(std::is_trivially_destructible_v<Wait>, "awaiters must survive g++ 12's double destruction");
}  // namespace detail

/// Resumes in the next frame, after the per-frame hooks.
inline detail::Wait nextFrame() noexcept { return detail::Wait(detail::WaitKind::Frame); }
/// Resumes after `s` seconds of game time; never in the frame it began, even for 0 or less.
inline detail::Wait seconds(float s) noexcept { return detail::Wait(detail::WaitKind::Seconds, s); }
/// Resumes in the next physics step, after the contacts.
inline detail::Wait nextPhysicsStep() noexcept { return detail::Wait(detail::WaitKind::PhysicsStep); }
/// Resumes at the end of this frame (or of the next, when begun there).
inline detail::Wait endOfFrame() noexcept { return detail::Wait(detail::WaitKind::EndOfFrame); }
/// Resumes once another started routine has ended.
inline detail::Wait finished(RoutineHandle other) noexcept { return detail::Wait(detail::WaitKind::Routine, 0, other); }
/// Resumes once an asynchronous operation is done; the operation must outlive the wait.
inline detail::Wait completion(const AsyncOperation& op) noexcept {
    return detail::Wait(detail::WaitKind::Async, 0, {}, &op);
}

/// Runs the routines of one world.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    bool running(RoutineHandle handle) const;
    size_t count() const { return live_; }

    // The frame loop's resumption points.
    void resumeFrame();
    void resumePhysicsStep();
    void resumeEndOfFrame();
    /// Frees every routine; the world's teardown.
    void clear();

    static RoutineScheduler& current();
    void wait(Routine::Handle h, detail::WaitKind kind, double seconds, RoutineHandle other, const AsyncOperation* op);
    void failed(Routine::promise_type& p, const char* what);

private:
    struct Slot {
        Routine::Handle top;
        Routine::Handle leaf;
        Ref<Component> owner;
        std::uint32_t generation = 1;
        std::uint32_t epoch = 0;
        bool inUse = false;
        bool running = false;
        bool stopped = false;
        detail::WaitKind kind = detail::WaitKind::None;
        double wake = 0;
        std::int64_t frame = 0;
        RoutineHandle other;
        const AsyncOperation* op = nullptr;
    };

    using WaitList = std::vector<RoutineHandle>;
    bool alive(const Slot& s) const;
    /// The slot when `h` still names a routine waiting in this way.
    Slot* waiting(RoutineHandle h, detail::WaitKind kind);
    void resume(std::uint32_t slot);
    void release(std::uint32_t slot);
    void resumeAll(WaitList& list, detail::WaitKind kind);
    /// Resumes the routines of `list` still waiting as `kind` (or `orKind`) for which `ready` holds, frees those
    /// whose owner is gone, and keeps the others waiting.
    template <class Ready>
    void resumeReady(WaitList& list, detail::WaitKind kind, detail::WaitKind orKind, Ready ready);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    WaitList frameWaits_, secondWaits_, physicsWaits_, endWaits_, pollWaits_;
    WaitList batch_;  // the list being walked; new waits go to the real one
    size_t live_ = 0;
};

}  // namespace zel
