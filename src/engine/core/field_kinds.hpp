/*
 * Chooses at compile time the FieldKind that handles a C++ type, and builds the kinds for
 * enumerations, described structs, lists and references from templates. Lists and structs work by
 * recursion: a list hands each element to the kind of its element type, and a struct goes through
 * its registered fields, down to basic values and references. Work that does not depend on the C++
 * type sits in the detail functions. References are filled in through the address they were read
 * at, so storage that was read into must stay put until they resolve.
 */
#pragma once
// The field kinds: how each C++ value type reads from data, copies and converts.

#include "engine/core/types.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/gradient.hpp"
#include "engine/math/layer_mask.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/range.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace zel {

/// Shared parts of a kind: plain copy, and readValue through a temporary.
template <class V>
class ValueKind : public FieldKind {
public:
    // Plain assignment is enough for values that hold no references. Kinds that may contain a Ref
    // have to pass the context on so that it can be remapped.
    void copy(void* dst, const void* src, const CopyContext&) const override {
        *static_cast<V*>(dst) = *static_cast<const V*>(src);
    }
    // Starts from a fresh V, so parts that the data leaves out take V's defaults, and so does the
    // whole value after a fault. The temporary dies on return, so a kind whose read hands out its
    // address, as the one for Ref does, cannot work this way.
    void readValue(Value& out, const DataNode& node, ReadContext& ctx) const override {
        V temp{};
        read(&temp, node, ctx);
        out = get(&temp);
    }
};

// Declares the specialisation only; get() is defined in field_kinds.cpp, so a type added to the
// list needs a definition there too. A specialisation must be declared before its first use, which
// is why the list stands ahead of the templates.
#define ZEL_BASIC_KIND(T)              \
    template <>                        \
    struct KindFor<T> {                \
        static const FieldKind& get(); \
    };
ZEL_BASIC_KIND(bool)
ZEL_BASIC_KIND(int)
ZEL_BASIC_KIND(unsigned)
ZEL_BASIC_KIND(std::int64_t)
ZEL_BASIC_KIND(float)
ZEL_BASIC_KIND(double)
ZEL_BASIC_KIND(std::string)
ZEL_BASIC_KIND(Vec2)
ZEL_BASIC_KIND(Vec3)
ZEL_BASIC_KIND(Vec4)
ZEL_BASIC_KIND(IntVec2)
ZEL_BASIC_KIND(IntVec3)
ZEL_BASIC_KIND(Quat)
ZEL_BASIC_KIND(Color)
ZEL_BASIC_KIND(LayerMask)
#undef ZEL_BASIC_KIND

template <>
struct Description<Gradient::ColorKey> {
    // The strings are the keys that authored maps use, here and in the descriptions below. The C++
    // member can be renamed freely, but changing a string makes existing data fail with an unknown
    // field.
    static void describe(TypeBuilder<Gradient::ColorKey>& type) {
        type.field("color", &Gradient::ColorKey::color).field("time", &Gradient::ColorKey::time);
    }
};
template <>
struct Description<Gradient::AlphaKey> {
    static void describe(TypeBuilder<Gradient::AlphaKey>& type) {
        type.field("alpha", &Gradient::AlphaKey::alpha).field("time", &Gradient::AlphaKey::time);
    }
};
template <>
struct Description<Gradient> {
    static void describe(TypeBuilder<Gradient>& type) {
        type.field("colorKeys", &Gradient::colorKeys).field("alphaKeys", &Gradient::alphaKeys);
    }
};
template <>
struct Description<Curve::Key> {
    static void describe(TypeBuilder<Curve::Key>& type) {
        type.field("time", &Curve::Key::time)
            .field("value", &Curve::Key::value)
            .field("inTangent", &Curve::Key::inTangent)
            .field("outTangent", &Curve::Key::outTangent);
    }
};
template <>
struct Description<Curve> {
    static void describe(TypeBuilder<Curve>& type) { type.field("keys", &Curve::keys); }
};
template <>
struct Description<FloatRange> {
    static void describe(TypeBuilder<FloatRange>& type) {
        type.field("min", &FloatRange::min).field("max", &FloatRange::max);
    }
};
template <>
struct Description<IntRange> {
    static void describe(TypeBuilder<IntRange>& type) {
        type.field("min", &IntRange::min).field("max", &IntRange::max);
    }
};

namespace detail {
/// Reads an enumeration by name or number; a number the enumeration does not admit is a fault.
/// False, leaving `out` as it was, after reporting the fault.
bool readEnum(const EnumInfo* info, const std::string& typeName, const DataNode& node, ReadContext& ctx,
              long long& out);
// Gives the registered name of v, or its digits when it has none.
std::string enumText(const EnumInfo* info, long long v);
void readRecordFields(const TypeInfo& type, void* record, const DataNode& node, ReadContext& ctx);
/// Writes every writable field of a record as an inline map.
bool writeRecordFields(const TypeInfo& type, const void* record, const WriteContext& ctx, std::string& out);
// Sets ok to true for a list or null, and otherwise reports the fault. Callers must test ok before
// they touch their list.
void expectList(const DataNode& node, ReadContext& ctx, bool& ok);
size_t listSize(const DataNode& node);
const DataNode& listItem(const DataNode& node, size_t index);
// Leaves ref empty until references resolve, so code that runs while data is still being read must
// not count on it.
void readRef(RefBase& ref, const TypeInfo& target, const DataNode& node, ReadContext& ctx);
bool setRef(RefBase& ref, const TypeInfo& target, const Value& v);
void copyRef(RefBase& dst, const RefBase& src, const CopyContext& ctx);
/// Reads a reference into a Value that must stay where it is until references resolve.
void readRefValue(Value& out, const TypeInfo& target, const DataNode& node, ReadContext& ctx);
}  // namespace detail

// Works for enumerations with or without registered info: enumInfo is tested for null, and without
// it values are read and written as numbers alone.
template <class E>
requires std::is_enum_v<E>
struct KindFor<E> {
    class Kind final : public ValueKind<E> {
    public:
        std::string name() const override { return readableTypeName(typeid(E)); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            // Goes through long long so that readEnum need not be a template. The field is
            // assigned after success only, so an unknown name leaves it as it was.
            long long read = 0;
            if (detail::readEnum(Types::enumInfo(typeid(E)), name(), node, ctx, read)) *static_cast<E*>(v) = E(read);
        }
        Value get(const void* v) const override { return Value(std::int64_t(*static_cast<const E*>(v))); }
        // Replaces the default writer, which would print the number that get() gives instead of
        // the name.
        bool write(const void* v, const WriteContext&, std::string& out) const override {
            out = detail::enumText(Types::enumInfo(typeid(E)), (long long)(*static_cast<const E*>(v)));
            return true;
        }
        bool set(void* v, const Value& value) const override {
            std::int64_t i;
            std::string text;
            long long named;
            // A number is taken first; text must match a registered name, and other values are
            // refused with the field unchanged.
            if (value.toInt(i)) return *static_cast<E*>(v) = E(i), true;
            if (value.toText(text) && Types::enumInfo(typeid(E)) && Types::enumInfo(typeid(E))->valueOf(text, named))
                return *static_cast<E*>(v) = E(named), true;
            return false;
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

/// A plain struct with a `describe` of its own, written as a map.
template <class R>
requires(std::is_class_v<R> && !std::is_base_of_v<Entity, R> && detail::Described<R>) struct KindFor<R> {
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return Types::get<R>().name(); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            detail::readRecordFields(Types::get<R>(), v, node, ctx);
        }
        // Copies field by field instead of assigning the struct, so that references inside it are
        // remapped by their own kinds and the run-time fields of dst keep what they hold.
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            Types::get<R>().forEachField([&](const FieldInfo& f) {
                if (!f.runTime) f.copy(dst, src, ctx);
            });
        }
        // A struct has no single Value to stand for it, so reading and writing go through its
        // fields instead.
        Value get(const void*) const override { return {}; }
        bool write(const void* v, const WriteContext& ctx, std::string& out) const override {
            return detail::writeRecordFields(Types::get<R>(), v, ctx, out);
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

template <class X>
struct KindFor<std::vector<X>> {
    static_assert(!std::is_same_v<X, bool>, "use a list of int: std::vector<bool> has no element addresses");
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return "list of " + kindOf<X>().name(); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            bool ok = false;
            detail::expectList(node, ctx, ok);
            // Data that is neither a list nor null has been reported by now, and the old list
            // stays in place.
            if (!ok) return;
            auto& list = *static_cast<std::vector<X>*>(v);
            size_t n = detail::listSize(node);
            // Emptied first so that each element starts from X's defaults. With resize alone the
            // old elements would survive, and a field that an authored element leaves out would
            // show its old value.
            list.clear();
            // Sized once up front: resolved references point into the elements.
            list.resize(n);
            for (size_t i = 0; i < n; ++i) kindOf<X>().read(&list[i], detail::listItem(node, i), ctx);
        }
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            auto& d = *static_cast<std::vector<X>*>(dst);
            const auto& s = *static_cast<const std::vector<X>*>(src);
            // Cleared for the same reason as in read: run-time fields, which a struct's copy
            // skips, end up at their defaults. dst and src must be different lists, as clearing
            // one list under both names would lose its elements.
            d.clear();
            d.resize(s.size());
            for (size_t i = 0; i < s.size(); ++i) kindOf<X>().copy(&d[i], &s[i], ctx);
        }
        // Gives the element count, which tells the size of a list but not its content; hence the
        // separate write below.
        Value get(const void* v) const override {
            return Value(std::int64_t(static_cast<const std::vector<X>*>(v)->size()));
        }
        bool write(const void* v, const WriteContext& ctx, std::string& out) const override {
            const auto& list = *static_cast<const std::vector<X>*>(v);
            out = "[";
            for (size_t i = 0; i < list.size(); ++i) {
                std::string item;
                // An element that cannot be written becomes null instead of being dropped, so the
                // ones after it keep their index: three references whose second has no name give
                // ["a", null, "c"].
                if (!kindOf<X>().write(&list[i], ctx, item)) item = "null";
                out += (i ? ", " : "") + item;
            }
            out += "]";
            return true;
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

/// A list that several fields may share (one component hands its list to another, which then sees its changes).
/// Loading and copying make a list of their own for each field.
template <class X>
struct KindFor<std::shared_ptr<std::vector<X>>> {
    using List = std::shared_ptr<std::vector<X>>;
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return kindOf<std::vector<X>>().name(); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            auto& list = *static_cast<List*>(v);
            // Makes a new list instead of refilling the old one, since other fields may share that
            // one and would see it change. Null or faulty data leaves an empty list, not a null
            // pointer.
            list = std::make_shared<std::vector<X>>();
            kindOf<std::vector<X>>().read(list.get(), node, ctx);
        }
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            auto& d = *static_cast<List*>(dst);
            const auto& s = *static_cast<const List*>(src);
            d = std::make_shared<std::vector<X>>();
            // A null source still gives dst an empty list, so the copy holds a list either way.
            if (s) kindOf<std::vector<X>>().copy(d.get(), s.get(), ctx);
        }
        Value get(const void* v) const override {
            const auto& list = *static_cast<const List*>(v);
            return Value(std::int64_t(list ? list->size() : 0));
        }
        bool write(const void* v, const WriteContext& ctx, std::string& out) const override {
            const auto& list = *static_cast<const List*>(v);
            // A null pointer is written like an empty list, and reading that text back gives an
            // empty list.
            if (!list) return out = "[]", true;
            return kindOf<std::vector<X>>().write(list.get(), ctx, out);
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

/// A list that may be absent, where no list and an empty one mean different things. Absent until authored;
/// copies keep its absence.
template <class X>
struct KindFor<std::optional<std::vector<X>>> {
    using List = std::optional<std::vector<X>>;
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return "optional " + kindOf<std::vector<X>>().name(); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            auto& list = *static_cast<List*>(v);
            // Made present before the inner read, so an authored null or [] gives a list that is
            // there but empty. To stay absent, the field has to be missing from the data.
            list.emplace();
            kindOf<std::vector<X>>().read(&*list, node, ctx);
        }
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            auto& d = *static_cast<List*>(dst);
            const auto& s = *static_cast<const List*>(src);
            // Also drops a list that dst already had, so the copy matches the source instead of
            // keeping stale elements.
            if (!s) return d.reset();
            d.emplace();
            kindOf<std::vector<X>>().copy(&*d, &*s, ctx);
        }
        Value get(const void* v) const override {
            const auto& list = *static_cast<const List*>(v);
            // An absent list gives an empty Value and an empty list gives 0, so callers can still
            // tell the two apart.
            return list ? Value(std::int64_t(list->size())) : Value();
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

// T supplies the name and the type to check against, while the storage is handled as a RefBase.
// The casts from void* rely on RefBase being the sole base of Ref<T> and on Ref<T> adding no data.
template <class T>
struct KindFor<Ref<T>> {
    class Kind final : public FieldKind {
    public:
        std::string name() const override { return "reference to " + Types::get<T>().name(); }
        void read(void* v, const DataNode& node, ReadContext& ctx) const override {
            detail::readRef(*static_cast<RefBase*>(v), Types::get<T>(), node, ctx);
        }
        void copy(void* dst, const void* src, const CopyContext& ctx) const override {
            detail::copyRef(*static_cast<RefBase*>(dst), *static_cast<const RefBase*>(src), ctx);
        }
        // The Value holds the slot and generation, not a pointer, so it too tests empty once the
        // target dies.
        Value get(const void* v) const override { return Value(*static_cast<const RefBase*>(v)); }
        bool set(void* v, const Value& value) const override {
            return detail::setRef(*static_cast<RefBase*>(v), Types::get<T>(), value);
        }
        // Reads straight into out, because the address of a temporary would be dead by the time
        // the reference is filled in.
        void readValue(Value& out, const DataNode& node, ReadContext& ctx) const override {
            detail::readRefValue(out, Types::get<T>(), node, ctx);
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

}  // namespace zel
