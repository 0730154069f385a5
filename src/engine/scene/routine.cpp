/*
 * Runs coroutines on behalf of components. Starting one gives it a slot and resumes it at once;
 * each wait then records the innermost suspended frame and puts a handle in the list for that kind
 * of wait. The world's resume calls go through those lists, and resume either continues the
 * routine or releases it if it was stopped or lost its owner. Slots are reused, so a handle counts
 * only while its generation matches. Coroutine frames come from a shared pool.
 */
#include "engine/scene/routine.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <exception>
#include <new>

namespace zel {
namespace {

// Coroutine frames in buckets of 64 bytes, recycled for the life of the process.
class FramePool {
public:
    static constexpr std::size_t kBucket = 64;
    static constexpr std::size_t kBuckets = 64;  // frames up to 4 KiB are pooled

    void* take(std::size_t size) {
        // Rounds up to whole buckets: 100 bytes give bucket 2, a block of 128. Bucket 63 is the
        // last pooled one, so sizes above 4032 bytes go straight to the heap.
        std::size_t b = (size + kBucket - 1) / kBucket;
        if (b >= kBuckets) return ::operator new(size);
        if (Node* n = free_[b]) {
            free_[b] = n->next;
            return n;
        }
        return ::operator new(b* kBucket);
    }
    void give(void* p, std::size_t size) {
        // Must reach the same bucket as take did for this size, or a later take could hand out a
        // block that is too small.
        std::size_t b = (size + kBucket - 1) / kBucket;
        if (b >= kBuckets) return ::operator delete(p);
        auto* n = static_cast<Node*>(p);
        // The link to the next free block is stored in the freed block itself.
        n->next = free_[b];
        free_[b] = n;
    }

private:
    struct Node {
        Node* next;
    };
    Node* free_[kBuckets] = {};
};

FramePool& pool() {
    static FramePool p;
    return p;
}

RoutineScheduler* g_current = nullptr;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return pool().take(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { pool().give(p, size); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held until now is destroyed first; the source is left empty so that one frame
        // never has two owners.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Awaiting a routine from another one: the child notes whom to return to and takes over the
// parent's slot, so that a wait inside it suspends the whole chain. Returning its handle runs it
// at once.
Routine::Handle Routine::await_suspend(Handle parent) noexcept {
    auto& p = handle_.promise();
    p.parent = parent;
    p.slot = parent.promise().slot;
    return handle_;
}

// The result of the co_await: false when the awaited routine ended by an exception, true when it
// finished or was empty.
bool Routine::await_resume() const noexcept { return !handle_ || !handle_.promise().failed; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine hands control straight back to its parent; an outermost one returns to the
    // scheduler's resume.
    if (h.promise().parent) return h.promise().parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        // Rethrown only to find out its type. The error is logged and ends this routine, while an
        // awaiting parent goes on and sees false.
        throw;
    } catch (const std::exception& e) {
        RoutineScheduler::current().failed(*this, e.what());
    } catch (...) {
        RoutineScheduler::current().failed(*this, "unknown error");
    }
}

void detail::Wait::await_suspend(Routine::Handle h) const {
    RoutineScheduler::current().wait(h, kind_, seconds_, other_, op_);
}

RoutineScheduler::RoutineScheduler() {
    slots_.resize(1);  // slot 0 is "no routine"
    g_current = this;
}

RoutineScheduler::~RoutineScheduler() {
    clear();
    // A scheduler made later may have taken over as the current one, and must stay so.
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::current() {
    if (!g_current) throw std::logic_error("no world is running routines");
    return *g_current;
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.handle_;
    if (!h) return {};
    // The slot owns the frame from here on; without this the parameter's destructor would destroy
    // it as well.
    routine.handle_ = {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.top = s.leaf = h;
    s.owner = Ref<Component>(&owner);
    // A later stopAllRoutines on the owner changes its epoch and so ends this routine.
    s.epoch = owner.routineEpoch_;
    s.inUse = true;
    s.stopped = false;
    s.kind = detail::WaitKind::None;
    h.promise().slot = index;
    ++live_;
    // Taken before the first run, because a routine that finishes at once is released there and
    // its slot moves to a new generation. The caller then holds a handle that no longer matches.
    RoutineHandle handle{index, s.generation};
    resume(index);
    return handle;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return;
    Slot& s = slots_[handle.slot];
    // An old handle whose slot has since been reused must not stop the new routine.
    if (!s.inUse || s.generation != handle.generation) return;
    s.stopped = true;
    // A running frame is never freed: it runs on to its next wait, and dies there.
    if (!s.running) release(handle.slot);
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return false;
    const Slot& s = slots_[handle.slot];
    return s.inUse && s.generation == handle.generation && !s.stopped;
}

bool RoutineScheduler::alive(const Slot& s) const {
    if (s.stopped) return false;
    Component* owner = s.owner.get();
    // The owner must still exist and must not have called stopAllRoutines since the start.
    return owner && owner->routineEpoch_ == s.epoch;
}

void RoutineScheduler::wait(Routine::Handle h, detail::WaitKind kind, double secs, RoutineHandle other,
                            const AsyncOperation* op) {
    std::uint32_t index = h.promise().slot;
    Slot& s = slots_[index];
    // The frame that waits may be a nested one, and it is this one, not the top, that must be
    // resumed.
    s.leaf = h;
    s.kind = kind;
    RoutineHandle self{index, s.generation};
    const ClockState& clock = World::current().clock();
    switch (kind) {
    case detail::WaitKind::Frame:
        // Noted so that a wait begun inside this frame's own passes resumes in the next one.
        s.frame = clock.frameCount;
        frameWaits_.push_back(self);
        break;
    case detail::WaitKind::Seconds:
        // Game time: a wait of 2 seconds begun at 5.0 is due at 7.0.
        s.wake = clock.time + secs;
        s.frame = clock.frameCount;
        secondWaits_.push_back(self);
        break;
    case detail::WaitKind::PhysicsStep: physicsWaits_.push_back(self); break;
    case detail::WaitKind::EndOfFrame: endWaits_.push_back(self); break;
    case detail::WaitKind::Routine:
        s.other = other;
        pollWaits_.push_back(self);
        break;
    case detail::WaitKind::Async:
        s.op = op;
        pollWaits_.push_back(self);
        break;
    case detail::WaitKind::None: break;
    }
}

void RoutineScheduler::failed(Routine::promise_type& p, const char* what) {
    Slot& s = slots_[p.slot];
    Component* owner = s.owner.get();
    Log::caught(std::string("routine failed: ") + what, owner ? owner->label() : std::string());
}

void RoutineScheduler::resume(std::uint32_t index) {
    {
        Slot& s = slots_[index];
        if (!s.inUse) return;
        if (!alive(s)) {
            release(index);
            return;
        }
        // Reset before the run, so that any other kind found afterwards means the routine has
        // begun a new wait.
        s.kind = detail::WaitKind::None;
        s.running = true;
        Routine::Handle leaf = s.leaf;
        leaf.resume();
    }
    Slot& s = slots_[index];  // the table may have grown meanwhile
    s.running = false;
    // Released when the outermost frame has finished, or when the routine was stopped during this
    // run and has now reached a wait.
    if (s.top.done() || (s.stopped && s.kind != detail::WaitKind::None)) release(index);
}

void RoutineScheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inUse) return;
    Routine::Handle top = s.top;
    s.inUse = false;
    s.top = s.leaf = {};
    s.owner = nullptr;
    s.kind = detail::WaitKind::None;
    // Makes the handles already given out stale, including those left in wait lists. Zero is
    // skipped when the counter wraps.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
    --live_;
    // Comes last, with the slot already in order, because destroying the frame runs the
    // destructors of its locals, and these may call the scheduler. Nested frames go too, through
    // the Routine objects held in their parents.
    top.destroy();
}

RoutineScheduler::Slot* RoutineScheduler::waiting(RoutineHandle h, detail::WaitKind kind) {
    Slot& s = slots_[h.slot];
    // Null for a handle that is out of date or whose routine now waits for something else; such
    // entries are simply dropped.
    return s.inUse && s.generation == h.generation && s.kind == kind ? &s : nullptr;
}

void RoutineScheduler::resumeAll(WaitList& list, detail::WaitKind kind) {
    batch_.clear();
    // The list is emptied before anything runs, so a routine that waits for the same thing again
    // joins the next round instead of this one.
    batch_.swap(list);
    for (RoutineHandle h : batch_)
        if (waiting(h, kind)) resume(h.slot);
    batch_.clear();
}

template <class Ready>
void RoutineScheduler::resumeReady(WaitList& list, detail::WaitKind kind, detail::WaitKind orKind, Ready ready) {
    batch_.clear();
    batch_.swap(list);
    for (RoutineHandle h : batch_) {
        Slot* s = waiting(h, kind);
        if (!s && orKind != kind) s = waiting(h, orKind);
        if (!s) continue;
        // Dead routines are released here even if their wait is not over, so they do not linger in
        // the list.
        if (!alive(*s))
            release(h.slot);
        else if (ready(*s))
            resume(h.slot);
        else
            list.push_back(h);
    }
    batch_.clear();
}

void RoutineScheduler::resumeFrame() {
    // Frame waits begun before this frame, then second waits that are due, then routines and
    // operations that finished. Neither kind of wait ends in the frame it was begun in.
    using detail::WaitKind;
    const ClockState& clock = World::current().clock();
    resumeReady(frameWaits_, WaitKind::Frame, WaitKind::Frame,
                [&clock](const Slot& s) { return clock.frameCount > s.frame; });
    resumeReady(secondWaits_, WaitKind::Seconds, WaitKind::Seconds,
                [&clock](const Slot& s) { return clock.frameCount > s.frame && clock.time >= s.wake; });
    resumeReady(pollWaits_, WaitKind::Routine, WaitKind::Async, [this](const Slot& s) {
        // Polled last, so a routine that finished in the two steps above frees its waiter in the
        // same frame. An empty handle counts as finished.
        return s.kind == detail::WaitKind::Routine ? !running(s.other) : s.op->done();
    });
}

void RoutineScheduler::resumePhysicsStep() { resumeAll(physicsWaits_, detail::WaitKind::PhysicsStep); }

void RoutineScheduler::resumeEndOfFrame() { resumeAll(endWaits_, detail::WaitKind::EndOfFrame); }

void RoutineScheduler::clear() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].inUse && !slots_[i].running) release(i);
    frameWaits_.clear();
    secondWaits_.clear();
    physicsWaits_.clear();
    endWaits_.clear();
    pollWaits_.clear();
}

}  // namespace zel
