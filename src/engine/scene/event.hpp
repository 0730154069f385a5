#pragma once
// Events. A Signal is for code: listeners are added and removed by owner and
// end quietly with it. A Callback is one stored call with an owner, kept by
// whatever will call it later; it too ends quietly with its owner. An Event is also authored: wired listeners (a
// target, an operation and the event's value or a stored constant) run first, then those added by code. Both may change
// while they are being called.

#include "engine/core/log.hpp"
#include "engine/core/types.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zel {

template <class... A>
class Signal {
public:
    void connect(const Entity& owner, std::function<void(A...)> fn) {
        RefBase r;
        r.assign(&owner);
        listeners_.push_back({r, std::move(fn), false});
    }
    /// Removes every listener of `owner`; an absent one is harmless.
    void disconnect(const Entity& owner) {
        for (auto& l : listeners_)
            if (l.owner.entity() == &owner) l.removed = true;
        prune();
    }
    void emit(A... args) {
        ++depth_;
        size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            Entity* owner = listeners_[i].owner.entity();
            if (!owner) {
                listeners_[i].removed = true;
                continue;
            }
            auto fn = listeners_[i].fn;  // the list may grow while it runs
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::caught(std::string("listener failed: ") + e.what(), owner->label());
            }
        }
        --depth_;
        prune();
    }
    size_t count() const {
        size_t n = 0;
        for (auto& l : listeners_) n += !l.removed && l.owner;
        return n;
    }
    void clear() {
        for (auto& l : listeners_) l.removed = true;
        prune();
    }

private:
    struct Listener {
        RefBase owner;
        std::function<void(A...)> fn;
        bool removed;
    };
    void prune() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return l.removed || !l.owner; });
    }
    std::vector<Listener> listeners_;
    int depth_ = 0;
};

/// One stored call with an owner. It tests false and does nothing once the owner is destroyed; an error it
/// throws is logged with the owner's label and goes no further. Copies share the owner, so a caller may copy
/// it before calling when the call may destroy what holds it.
template <class... A>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(const Entity& owner, std::function<void(A...)> fn) { set(owner, std::move(fn)); }

    void set(const Entity& owner, std::function<void(A...)> fn) {
        owner_.assign(&owner);
        fn_ = std::move(fn);
    }
    void reset() {
        owner_.reset();
        fn_ = nullptr;
    }
    /// Set and its owner alive.
    explicit operator bool() const { return fn_ && owner_; }
    /// Set, whether or not its owner is still alive.
    bool assigned() const { return bool(fn_); }
    Entity* owner() const { return owner_.entity(); }

    void operator()(A... args) const {
        if (!fn_ || !owner_) return;
        RefBase owner = owner_;
        auto fn = fn_;  // the call may replace or clear this one
        try {
            fn(args...);
        } catch (const std::exception& e) {
            Entity* live = owner.entity();
            Log::caught(std::string("callback failed: ") + e.what(), live ? live->label() : std::string());
        }
    }

private:
    RefBase owner_;
    std::function<void(A...)> fn_;
};

/// An authored listener: calls `call` on `target` with the event's value or a constant.
struct WiredListener {
    RefBase target;
    std::string call;
    bool useEventValue = true;
    Value constant;
    mutable const OperationInfo* operation = nullptr;
};

namespace detail {
void invokeWired(const std::vector<WiredListener>& wired, const Value* value);
void readWired(std::vector<WiredListener>& wired, const DataNode& node, ReadContext& ctx);
void copyWired(std::vector<WiredListener>& dst, const std::vector<WiredListener>& src, const CopyContext& ctx);
template <class T>
Value toValue(const T& v) {
    if constexpr (std::is_base_of_v<RefBase, T>)
        return Value(static_cast<const RefBase&>(v));
    else
        return Value(v);
}
}  // namespace detail

/// A designer event carrying nothing (Event<>) or one bool, float, text, vector, colour or transform reference.
template <class... A>
class Event {
    static_assert(sizeof...(A) <= 1, "an event carries at most one value");

public:
    void invoke(const A&... value) {
        if constexpr (sizeof...(A) == 0) {
            detail::invokeWired(wired, nullptr);
        } else {
            Value v = detail::toValue(value...);
            detail::invokeWired(wired, &v);
        }
        code_.emit(value...);
    }
    void addListener(const Entity& owner, std::function<void(const A&...)> fn) { code_.connect(owner, std::move(fn)); }
    void removeListener(const Entity& owner) { code_.disconnect(owner); }
    void removeAllListeners() { code_.clear(); }
    size_t wiredCount() const { return wired.size(); }
    size_t listenerCount() const { return code_.count(); }

    /// The authored listeners; copied with the template, references remapped.
    std::vector<WiredListener> wired;

private:
    Signal<const A&...> code_;
};

template <class... A>
struct KindFor<Event<A...>> {
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return "event"; }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            detail::readWired(static_cast<Event<A...>*>(v)->wired, node, ctx);
        }
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            detail::copyWired(static_cast<Event<A...>*>(dst)->wired, static_cast<const Event<A...>*>(src)->wired, ctx);
        }
        Value get(const void* v) const override {
            return Value(std::int64_t(static_cast<const Event<A...>*>(v)->wiredCount()));
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

}  // namespace zel
