#pragma once
// One description per type: its base, its fields and its bindable operations.
// Loading, copying with references remapped, event wiring, type searches,
// `check` and the play scripts all read this table. A field is authored unless
// it is marked run-time: state the game keeps while it plays, which play
// scripts read but templates cannot set and copies do not carry.

#include "engine/core/entity.hpp"
#include "engine/core/value.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace zel {

class DataNode;
class TypeInfo;

/// What loading needs from its caller: a place for faults and a way to resolve references later,
/// once the whole tree exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// Records a fault at a node; loading goes on so that one pass reports them all.
    virtual void error(const DataNode& at, const std::string& message) = 0;
    /// Resolves `text` (a path in the file, or a resource path) to an entity of type `target`, then calls `assign`.
    virtual void resolveRef(const DataNode& at, const std::string& text, const TypeInfo& target,
                            std::function<void(Entity*)> assign) = 0;
};

/// What copying needs: the copy of an original inside the copied tree, or the original itself.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Entity* remap(Entity* original) const = 0;
};

/// Type-erased handling of one C++ value type.
/// How written values name the entities they refer to: a path in the file or a resource path;
/// empty text when it cannot be named, which leaves the field out.
struct WriteContext {
    std::function<std::string(const Entity*)> nameOf;
};

class FieldKind {
public:
    virtual ~FieldKind() = default;
    virtual std::string name() const = 0;
    virtual void read(void* value, const DataNode& node, ReadContext& ctx) const = 0;
    virtual void copy(void* dst, const void* src, const CopyContext& ctx) const = 0;
    virtual Value get(const void* value) const = 0;
    /// False when `v` cannot become this kind.
    virtual bool set(void* value, const Value& v) const = 0;
    /// Reads a node straight into a Value (a listener's constant). References resolve later into `out`.
    virtual void readValue(Value& out, const DataNode& node, ReadContext& ctx) const = 0;
    /// Writes the value as inline data that `read` takes back; false when it cannot be written.
    virtual bool write(const void* value, const WriteContext& ctx, std::string& out) const;
};

/// A kind whose values are whole structures (records, lists, events): a script cannot set one, nor give one as a
/// listener's constant.
class StructuredFieldKind : public FieldKind {
public:
    bool set(void*, const Value&) const override { return false; }
    void readValue(Value&, const DataNode&, ReadContext&) const override {}
};

/// The one instance of a kind, for a `KindFor<V>::get`.
template <class Kind>
const FieldKind& theKind() {
    static Kind kind;
    return kind;
}

/// Specialise with `static const FieldKind& get();` to make a C++ type usable as a field.
template <class V, class Enable = void>
struct KindFor;

template <class V>
const FieldKind& kindOf() {
    return KindFor<V>::get();
}

/// A described field: by address or through a getter and setter. `self` is the declaring object.
struct FieldInfo {
    std::string name;
    const FieldKind* kind = nullptr;
    /// Set while the game runs (a measure's last value, whether a point is held): readable, never authored.
    bool runTime = false;
    std::function<void(void* self, const DataNode&, ReadContext&)> read;
    std::function<void(void* dst, const void* src, const CopyContext&)> copy;
    std::function<Value(const void* self)> get;
    std::function<bool(void* self, const Value&)> set;
    std::function<bool(const void* self, const WriteContext&, std::string& out)> write;
};

/// A bindable operation: no argument or one.
struct OperationInfo {
    std::string name;
    const FieldKind* parameter = nullptr;  ///< nullptr when it takes nothing.
    /// Calls it; throws std::invalid_argument when the value does not fit the parameter.
    std::function<void(void* self, const Value& argument)> invoke;
};

/// Which numbers an enumeration's fields take from content: only its enumerators' (closed), any whole number
/// (open: the component itself answers a number without a name), or any combination of its bit values (flags).
enum class EnumRange { Closed, Open, Flags };

struct EnumInfo {
    std::vector<std::pair<std::string, long long>> values;
    EnumRange range = EnumRange::Closed;
    /// Whether content may give this number.
    bool admits(long long v) const;
    const char* nameOf(long long v) const;
    bool valueOf(std::string_view name, long long& out) const;
};

enum class TypeFamily { Record, Entity, Component, Script, Asset };

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    TypeFamily family() const { return family_; }
    bool isA(const TypeInfo& other) const;
    bool isAbstract() const { return !create_; }

    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    /// Every field, the base type's first.
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
    /// The authored field `name` for a template to set; nullptr when there is none, with `why` saying so (a
    /// missing field or a run-time one) and naming the nearest authored field.
    const FieldInfo* authoredField(std::string_view name, std::string& why) const;
    /// The described field or operation names nearest to `name`, for "did you mean" lines.
    std::string nearestField(std::string_view name) const;
    std::string nearestOperation(std::string_view name) const;

    /// Makes a new instance (entities only); nullptr for abstract types.
    Entity* create() const;

    /// Frame passes the type is known not to override; learnt on the first call of the base hook.
    mutable unsigned skippedPasses = 0;

private:
    friend class Types;
    template <class T>
    friend class TypeBuilder;
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}

    std::string name_;
    const std::type_info* cppInfo_ = nullptr;
    const TypeInfo* base_ = nullptr;
    TypeFamily family_ = TypeFamily::Record;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::function<Entity*()> create_;
};

/// The process-wide table of described types.
class Types {
public:
    /// The description of T, made (and described) on first use.
    template <class T>
    static const TypeInfo& get();
    static const TypeInfo* find(std::string_view name);
    static const TypeInfo* find(std::type_index cpp);
    /// The registered type names nearest to `name`.
    static std::string nearest(std::string_view name);
    static std::vector<const TypeInfo*> all();

    template <class E>
    static void enumeration(std::vector<std::pair<std::string, long long>> values, EnumRange range = EnumRange::Closed);
    template <class E>
    static void enumeration(std::initializer_list<const char*> namesFromZero, EnumRange range = EnumRange::Closed);
    static const EnumInfo* enumInfo(std::type_index cpp);

private:
    template <class T>
    friend class TypeBuilder;
    static TypeInfo& add(std::string name, std::type_index cpp, const std::type_info& info);
    static void rename(TypeInfo& type, std::string name);
    static void setEnum(std::type_index cpp, EnumInfo info);
};

std::string readableTypeName(const std::type_info& info);

namespace detail {
/// Where a plain field sits in its object: `at` applies the member pointer kept, as bytes, in `member`.
struct FieldPlace {
    void* (*at)(const FieldPlace& where, void* object) = nullptr;
    unsigned char member[sizeof(std::ptrdiff_t)] = {};
};
/// A field read and written in place, at `place`, through `kind`.
FieldInfo plainField(std::string name, const FieldKind& kind, FieldPlace place);
}  // namespace detail

/// Fills in one type's description; given to `T::describe`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, V C::*member);

    /// A field read and written through accessors (a transform's position, say).
    template <class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter);

    /// A field that is run-time state: play scripts read it, templates cannot set it and copies leave it fresh.
    template <class C, class V>
    requires std::is_base_of_v<C, T> TypeBuilder& runTimeField(std::string name, V C::*member) {
        field(std::move(name), member);
        info_.fields_.back().runTime = true;
        return *this;
    }

    template <class C, class R, class... P>
    requires std::is_base_of_v<C, T> &&(sizeof...(P) <= 1) TypeBuilder& operation(std::string name, R (C::*fn)(P...));
    template <class C, class R, class... P>
    requires std::is_base_of_v<C, T> &&
        (sizeof...(P) <= 1) TypeBuilder& operation(std::string name, R (C::*fn)(P...) const) {
        return operation(std::move(name), reinterpret_cast<R (C::*)(P...)>(fn));
    }

    /// The name templates write for this type, when it is not the bare class name (a dotted one, say).
    TypeBuilder& name(std::string written) {
        Types::rename(info_, std::move(written));
        return *this;
    }

    /// Marks the root of a family that searches tell apart (components, scripts, assets).
    TypeBuilder& family(TypeFamily f) {
        info_.family_ = f;
        return *this;
    }

    /// An operation written as a function of the object: `[](Animator& a, std::string t) { ... }`.
    template <class P, class F>
    TypeBuilder& operationWith(std::string name, F fn);
    template <class F>
    TypeBuilder& operation(std::string name, F fn) requires std::is_invocable_v<F, T&>;

private:
    static T* self(void* p);
    static const T* self(const void* p);
    TypeInfo& info_;
};

}  // namespace zel

#include "engine/core/types_impl.hpp"
