#pragma once
// Everything the scene owns (objects, components, assets) is an Entity: it has
// a slot in one process-wide table, and a generation that changes when it dies.
// Everyone else holds a Ref<T>, which tests false once its target is gone.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zel {

class TypeInfo;
class Entity;
namespace detail {
void setEntityType(Entity& e, const TypeInfo* info);
}

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    /// The registered run-time type; set when the entity is made through the type tables.
    const TypeInfo* typeInfo() const { return type_; }
    /// A readable name for log lines: an object's path, a component's path and type, an asset's name.
    virtual std::string label() const;

    /// Scratch for copying a tree: the copy made of this entity in the copy numbered `epoch`.
    Entity* copyIn(std::uint32_t epoch) const { return copyEpoch_ == epoch ? copy_ : nullptr; }
    void setCopy(std::uint32_t epoch, Entity* copy) const {
        copyEpoch_ = epoch;
        copy_ = copy;
    }

private:
    friend void detail::setEntityType(Entity& e, const TypeInfo* info);
    const TypeInfo* type_ = nullptr;
    mutable Entity* copy_ = nullptr;
    mutable std::uint32_t copyEpoch_ = 0;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

/// Thrown when a dead or empty Ref is dereferenced; the frame loop logs it and goes on.
class RefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

struct EntitySlot {
    Entity* entity = nullptr;
    std::uint32_t generation = 1;
};

/// The slot table; main thread only.
struct EntityTable {
    std::vector<EntitySlot> slots{EntitySlot{}};  // slot 0 is never used, so a zero Ref is empty
    std::vector<std::uint32_t> free;
};

/// Inline: every Ref check goes through it, many times a frame. Never destroyed, so that entities held by
/// other statics may still die at exit.
inline EntityTable& entityTable() {
    static EntityTable* table = new EntityTable;
    return *table;
}

inline Entity* lookup(std::uint32_t slot, std::uint32_t generation) {
    const EntitySlot& s = entityTable().slots[slot];
    return s.generation == generation ? s.entity : nullptr;
}

[[noreturn]] void throwDeadRef(const char* typeName);

}  // namespace detail

/// Untyped part of a reference: what the type tables read, copy and remap.
class RefBase {
public:
    Entity* entity() const { return detail::lookup(slot_, generation_); }
    explicit operator bool() const { return entity() != nullptr; }
    bool empty() const { return slot_ == 0; }
    void reset() { slot_ = generation_ = 0; }
    void assign(const Entity* e) {
        slot_ = e ? e->slot() : 0;
        generation_ = e ? e->generation() : 0;
    }
    std::uint64_t key() const { return (std::uint64_t(slot_) << 32) | generation_; }
    friend bool operator==(const RefBase& a, const RefBase& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

protected:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// A checked weak reference. Holds its target's slot and generation; tests false once the
/// target is destroyed, and dereferencing it then throws RefError.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) { assign(target); }
    Ref(const T& target) { assign(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { assign(other.get()); }

    /// The target, or nullptr when it is gone.
    T* get() const { return static_cast<T*>(entity()); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    /// Checked down-cast: empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    T* checked() const {
        T* p = get();
        if (!p) detail::throwDeadRef(typeid(T).name());
        return p;
    }
};

}  // namespace zel
