/*
 * Turns authored data into C++ values and values back into text. A basic kind is a SimpleKind that
 * makeKind builds from three callables: one reads a DataNode, one yields a Value, one takes a
 * Value. The readers share parsers that report a fault to the ReadContext and return false, so
 * callers just stop. References are not looked up while reading: a callback handed to the context
 * fills them in. Writing goes through get() and prints whichever alternative the Value holds,
 * while records are written field by field.
 */
#include "engine/core/field_kinds.hpp"

#include "engine/assets/data_node.hpp"
#include "engine/core/layers.hpp"

#include <fmt/format.h>

#include <variant>

#include <charconv>
#include <cmath>
#include <limits>

namespace zel {
namespace {

// Accepts decimal text plus the spelled infinities and NaN, which readDouble then refuses with a
// message of its own. The whole text must be consumed, so "12px" fails.
bool parseNumber(const std::string& t, double& out) {
    if (t == ".inf" || t == ".Inf" || t == "inf" || t == "Infinity" || t == "+.inf")
        return out = std::numeric_limits<double>::infinity(), true;
    if (t == "-.inf" || t == "-.Inf" || t == "-inf" || t == "-Infinity")
        return out = -std::numeric_limits<double>::infinity(), true;
    if (t == ".nan" || t == ".NaN" || t == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

/// Whether text has the shape of a decimal number ("1e999", "-0.5"), whatever its size.
bool looksNumeric(const std::string& t) {
    double ignored;
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, ignored);
    // On overflow from_chars still moves ptr past the whole number, so ptr == e accepts "1e999"
    // and turns down "1e999x".
    return r.ptr == e && b != e && r.ec == std::errc::result_out_of_range;
}

// Reads decimal or 0x hexadecimal with an optional sign: "-0x10" gives -16, while "1.0" fails
// because the point is left over. The magnitude is parsed unsigned and the sign applied
// afterwards; out is set on success alone.
bool parseInteger(const std::string& t, std::int64_t& out) {
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    int base = 10;
    bool negative = false;
    if (e - b > 1 && *b == '-') negative = true, ++b;
    // Something must follow the prefix. For a bare "0x" the base stays 10, and the left-over x
    // makes the parse fail.
    if (e - b > 2 && b[0] == '0' && (b[1] == 'x' || b[1] == 'X')) base = 16, b += 2;
    std::uint64_t magnitude = 0;
    auto r = std::from_chars(b, e, magnitude, base);
    if (r.ec != std::errc() || r.ptr != e || b == e) return false;
    if (negative) {
        // The negative side reaches one further than the positive: 9223372036854775808 is allowed
        // with a minus and refused without.
        if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1) return false;
        // Negating while still unsigned wraps, which reaches the lowest int64 without signed
        // overflow.
        out = std::int64_t(0 - magnitude);
    } else {
        if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
        out = std::int64_t(magnitude);
    }
    return true;
}

// Describes a node for the "got ..." end of a message. Scalars are quoted so their text stands
// apart from the wording around it.
std::string shown(const DataNode& n) {
    if (n.isScalar()) return "'" + n.text() + "'";
    if (n.isList()) return "a list";
    if (n.isMap()) return "a map";
    return "nothing";
}

// The first step of the scalar readers. False means the fault is already reported, so callers
// return without adding another message.
bool scalarOrComplain(const DataNode& n, ReadContext& ctx, const char* what) {
    if (n.isScalar()) return true;
    ctx.error(n, fmt::format("expected {}, got {}", what, shown(n)));
    return false;
}

// Parses into a local and assigns out last, so a failed read leaves the caller's old value in
// place.
bool readDouble(const DataNode& n, ReadContext& ctx, double& out) {
    if (!scalarOrComplain(n, ctx, "a number")) return false;
    double d;
    if (!parseNumber(n.text(), d)) {
        // Digits too many for a double are a number all the same, just one out of range.
        ctx.error(n, looksNumeric(n.text()) ? fmt::format("{} is beyond the range of numbers", shown(n))
                                            : fmt::format("expected a number, got {}", shown(n)));
        return false;
    }
    // Catches the ".inf" and ".nan" that parseNumber lets through.
    if (!std::isfinite(d)) {
        ctx.error(n, fmt::format("expected a finite number, got {}", shown(n)));
        return false;
    }
    out = d;
    return true;
}

/// A double that also fits a float: the fields, vectors, rotations and colours all hold floats.
bool readFloat(const DataNode& n, ReadContext& ctx, float& out) {
    double d;
    if (!readDouble(n, ctx, d)) return false;
    // Tested before the cast, because converting a double beyond float's range is undefined. 1e39
    // is a valid double but stops here.
    if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
        ctx.error(n, fmt::format("{} is beyond the range of a float", shown(n)));
        return false;
    }
    out = float(d);
    return true;
}

bool readInteger(const DataNode& n, ReadContext& ctx, std::int64_t& out) {
    if (!scalarOrComplain(n, ctx, "a whole number")) return false;
    if (parseInteger(n.text(), out)) return true;
    ctx.error(n, fmt::format("expected a whole number, got {}", shown(n)));
    return false;
}

/// Reads a list of `count` numbers (or, when `minCount` < count, at least that many), or a map of named parts.
bool readFloats(const DataNode& n, ReadContext& ctx, float* out, int count, int minCount, const char* const* keys,
                const char* what) {
    // A list fills out from the front and may stop short when minCount allows it. The tail then
    // keeps what the caller put there, such as the 1 for a colour's alpha.
    if (n.isList()) {
        int size = int(n.items().size());
        if (size < minCount || size > count) {
            ctx.error(n, fmt::format("expected {} with {} numbers, got {}", what, count, size));
            return false;
        }
        for (int i = 0; i < size; ++i)
            if (!readFloat(n.items()[size_t(i)], ctx, out[i])) return false;
        return true;
    }
    // A map may leave parts out, and minCount does not apply to it. With out holding 5, 6, 7, the
    // map {x: 1, y: 2} gives 1, 2, 7.
    if (n.isMap()) {
        for (auto& e : n.entries()) {
            int index = -1;
            // keys must hold at least count names. A 2D vector passes the xyzw names with a count
            // of 2, so "z" is refused there.
            for (int i = 0; i < count; ++i)
                if (e.key.text() == keys[i]) index = i;
            if (index < 0) {
                ctx.error(e.key, fmt::format("{} has no part '{}'", what, e.key.text()));
                return false;
            }
            if (!readFloat(e.value, ctx, out[index])) return false;
        }
        return true;
    }
    ctx.error(n, fmt::format("expected {}, got {}", what, shown(n)));
    return false;
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

// Adapts three callables to the FieldKind interface. The casts from void* are unchecked, so
// callers must pass the address of a V.
template <class V, class Reader, class Getter, class Setter>
class SimpleKind final : public ValueKind<V> {
public:
    // The name is kept as a pointer and must outlive the kind, as a string literal does.
    SimpleKind(const char* name, Reader r, Getter g, Setter s) : name_(name), r_(r), g_(g), s_(s) {}
    std::string name() const override { return name_; }
    void read(void* v, const DataNode& n, ReadContext& ctx) const override { r_(*static_cast<V*>(v), n, ctx); }
    Value get(const void* v) const override { return g_(*static_cast<const V*>(v)); }
    bool set(void* v, const Value& value) const override { return s_(*static_cast<V*>(v), value); }

private:
    const char* name_;
    Reader r_;
    Getter g_;
    Setter s_;
};

// Holds one kind per instantiation in a static local and returns the same object on later calls.
// Each lambda has a type of its own, so two call sites with the same V still get separate kinds.
// The arguments of the first call are the ones kept.
template <class V, class R, class G, class S>
const FieldKind& makeKind(const char* name, R r, G g, S s) {
    static SimpleKind<V, R, G, S> kind(name, r, g, s);
    return kind;
}

// Serves the integer types with one set of lambdas, reading at 64 bits and narrowing once the
// number is known to fit.
template <class I>
const FieldKind& integerKind(const char* name) {
    return makeKind<I>(
        name,
        [](I& v, const DataNode& n, ReadContext& ctx) {
            std::int64_t i;
            if (!readInteger(n, ctx, i)) return;
            // The upper bound is compared unsigned so that it can be written once for int,
            // unsigned and int64, and i > 0 keeps a negative i from counting as a huge unsigned
            // number. For int, 2147483648 is refused by the second test; for unsigned, -1 is
            // refused by the first.
            if (i < std::int64_t(std::numeric_limits<I>::min()) ||
                (std::uint64_t(i) > std::uint64_t(std::numeric_limits<I>::max()) && i > 0)) {
                ctx.error(n, fmt::format("{} does not fit in a {}", n.text(), sizeof(I) * 8 == 64 ? "long" : "int"));
                return;
            }
            v = I(i);
        },
        [](const I& v) { return Value(std::int64_t(v)); },
        [](I& v, const Value& value) {
            std::int64_t i;
            return value.toInt(i) ? (v = I(i), true) : false;
        });
}

}  // namespace

const FieldKind& KindFor<bool>::get() {
    return makeKind<bool>(
        "bool",
        [](bool& v, const DataNode& n, ReadContext& ctx) {
            if (!scalarOrComplain(n, ctx, "true or false")) return;
            const std::string& t = n.text();
            // These spellings are matched exactly, so "yes" and "on" are faults and leave v as it
            // was.
            if (t == "true" || t == "True" || t == "TRUE" || t == "1") return void(v = true);
            if (t == "false" || t == "False" || t == "FALSE" || t == "0") return void(v = false);
            ctx.error(n, fmt::format("expected true or false, got {}", shown(n)));
        },
        [](const bool& v) { return Value(v); }, [](bool& v, const Value& value) { return value.toBool(v); });
}

const FieldKind& KindFor<int>::get() { return integerKind<int>("int"); }
const FieldKind& KindFor<unsigned>::get() { return integerKind<unsigned>("unsigned int"); }
const FieldKind& KindFor<std::int64_t>::get() { return integerKind<std::int64_t>("long"); }

const FieldKind& KindFor<float>::get() {
    // The result of readFloat can be dropped: on a fault it has already reported and has not
    // touched v.
    return makeKind<float>(
        "float", [](float& v, const DataNode& n, ReadContext& ctx) { readFloat(n, ctx, v); },
        [](const float& v) { return Value(v); },
        [](float& v, const Value& value) {
            double d;
            return value.toDouble(d) ? (v = float(d), true) : false;
        });
}

const FieldKind& KindFor<double>::get() {
    return makeKind<double>(
        "double", [](double& v, const DataNode& n, ReadContext& ctx) { readDouble(n, ctx, v); },
        [](const double& v) { return Value(v); }, [](double& v, const Value& value) { return value.toDouble(v); });
}

const FieldKind& KindFor<std::string>::get() {
    return makeKind<std::string>(
        "text",
        [](std::string& v, const DataNode& n, ReadContext& ctx) {
            // Null is taken as empty text before the scalar check sees it.
            if (n.isNull()) return void(v.clear());
            if (scalarOrComplain(n, ctx, "text")) v = n.text();
        },
        [](const std::string& v) { return Value(v); },
        [](std::string& v, const Value& value) {
            // Text is taken as it is. None is refused, so that it does not turn into some text,
            // and other values are converted with str().
            if (value.toText(v)) return true;
            if (value.isNone()) return false;
            v = value.str();
            return true;
        });
}

const FieldKind& KindFor<Vec2>::get() {
    return makeKind<Vec2>(
        "2D vector",
        [](Vec2& v, const DataNode& n, ReadContext& ctx) {
            // Works on a copy of v: parts that a map leaves out keep their current value, and a
            // fault half way through leaves v whole. The 3D and 4D kinds do the same.
            float f[2] = {v.x, v.y};
            if (readFloats(n, ctx, f, 2, 2, kXyzw, "a 2D vector")) v = {f[0], f[1]};
        },
        [](const Vec2& v) { return Value(v); }, [](Vec2& v, const Value& value) { return value.toVec2(v); });
}

const FieldKind& KindFor<Vec3>::get() {
    return makeKind<Vec3>(
        "3D vector",
        [](Vec3& v, const DataNode& n, ReadContext& ctx) {
            float f[3] = {v.x, v.y, v.z};
            if (readFloats(n, ctx, f, 3, 3, kXyzw, "a 3D vector")) v = {f[0], f[1], f[2]};
        },
        [](const Vec3& v) { return Value(v); }, [](Vec3& v, const Value& value) { return value.toVec3(v); });
}

// Value has no alternative for four plain floats, so a Vec4 travels as a Color in both directions,
// and the default writer prints it as a list of four numbers.
const FieldKind& KindFor<Vec4>::get() {
    return makeKind<Vec4>(
        "4D vector",
        [](Vec4& v, const DataNode& n, ReadContext& ctx) {
            float f[4] = {v.x, v.y, v.z, v.w};
            if (readFloats(n, ctx, f, 4, 4, kXyzw, "a 4D vector")) v = {f[0], f[1], f[2], f[3]};
        },
        [](const Vec4& v) { return Value(Color(v.x, v.y, v.z, v.w)); },
        [](Vec4& v, const Value& value) {
            Color c;
            return value.toColor(c) ? (v = c.toVec4(), true) : false;
        });
}

// Reads integer vectors from a list of exactly count numbers. Unlike the float vectors they have
// no map form.
template <class V>
static bool readInts(V& v, const DataNode& n, ReadContext& ctx, int count) {
    if (!n.isList() || int(n.items().size()) != count) {
        ctx.error(n, fmt::format("expected a list of {} whole numbers, got {}", count, shown(n)));
        return false;
    }
    int* parts[3] = {&v.x, &v.y, nullptr};
    // IntVec2 has no z, so its third pointer stays null. Its count of 2 ends the loop before that
    // pointer is reached, so count must match the type.
    if constexpr (requires { v.z; }) parts[2] = &v.z;
    for (int i = 0; i < count; ++i) {
        std::int64_t value;
        if (!readInteger(n.items()[size_t(i)], ctx, value)) return false;
        *parts[i] = int(value);
    }
    return true;
}

const FieldKind& KindFor<IntVec2>::get() {
    return makeKind<IntVec2>(
        "int 2D vector", [](IntVec2& v, const DataNode& n, ReadContext& ctx) { readInts(v, n, ctx, 2); },
        [](const IntVec2& v) { return Value(Vec2(float(v.x), float(v.y))); },
        [](IntVec2& v, const Value& value) {
            // Rounds to the nearest whole number with halves away from zero, where a plain cast
            // would cut toward zero: 2.5 becomes 3 and -2.5 becomes -3. IntVec3 does the same.
            Vec2 f;
            return value.toVec2(f) ? (v = {int(std::lround(f.x)), int(std::lround(f.y))}, true) : false;
        });
}

const FieldKind& KindFor<IntVec3>::get() {
    return makeKind<IntVec3>(
        "int 3D vector", [](IntVec3& v, const DataNode& n, ReadContext& ctx) { readInts(v, n, ctx, 3); },
        [](const IntVec3& v) { return Value(Vec3(float(v.x), float(v.y), float(v.z))); },
        [](IntVec3& v, const Value& value) {
            Vec3 f;
            return value.toVec3(f) ? (v = {int(std::lround(f.x)), int(std::lround(f.y)), int(std::lround(f.z))}, true)
                                   : false;
        });
}

const FieldKind& KindFor<Quat>::get() {
    return makeKind<Quat>(
        "rotation",
        [](Quat& v, const DataNode& n, ReadContext& ctx) {
            // Written as Euler degrees [x, y, z], or as a quaternion [x, y, z, w].
            float f[4] = {0, 0, 0, 1};
            // f starts as no rotation instead of the current v, so a map's missing parts are 0 and
            // not left over from an earlier value.
            if (!readFloats(n, ctx, f, 4, 3, kXyzw, "a rotation")) return;
            // Three list items, or a map without w, are Euler angles: {y: 90} gives Quat::euler(0,
            // 90, 0). The quaternion form is normalized, so the authored numbers need not have
            // length one.
            bool euler = n.isList() ? n.items().size() == 3 : !n.find("w");
            v = euler ? Quat::euler(f[0], f[1], f[2]) : Quat(f[0], f[1], f[2], f[3]).normalized();
        },
        [](const Quat& v) { return Value(v); }, [](Quat& v, const Value& value) { return value.toQuat(v); });
}

const FieldKind& KindFor<Color>::get() {
    return makeKind<Color>(
        "colour",
        [](Color& v, const DataNode& n, ReadContext& ctx) {
            if (n.isScalar()) {
                if (!Color::parseHex(n.text().c_str(), v))
                    ctx.error(n, fmt::format("expected a colour like \"#ffcc00\" or [r, g, b, a], got {}", shown(n)));
                return;
            }
            // Alpha starts at 1 and not at v.a, so [1, 0, 0] is opaque even when the field held a
            // transparent colour. Red, green and blue that a map leaves out keep their current
            // values.
            float f[4] = {v.r, v.g, v.b, 1};
            if (readFloats(n, ctx, f, 4, 3, kRgba, "a colour")) v = {f[0], f[1], f[2], f[3]};
        },
        [](const Color& v) { return Value(v); }, [](Color& v, const Value& value) { return value.toColor(v); });
}

const FieldKind& KindFor<LayerMask>::get() {
    return makeKind<LayerMask>(
        "layer mask",
        [](LayerMask& v, const DataNode& n, ReadContext& ctx) {
            // A number is the mask itself; a list names or numbers its layers.
            if (n.isScalar()) {
                std::int64_t bits;
                // The conversion wraps, so an authored -1 sets all 32 bits.
                if (readInteger(n, ctx, bits)) v.bits = std::uint32_t(bits);
                return;
            }
            if (!n.isList()) return ctx.error(n, "expected a mask, or a list of layer names or numbers");
            // A list replaces the mask instead of adding to it, and an empty list gives a mask of
            // no layers.
            v.bits = 0;
            for (auto& item : n.items()) {
                std::int64_t layer = Layers::find(item.text());
                // A name wins over a number, since parsing is tried only when no layer is found by
                // that text. With no layers named "0" or "5", the list [0, 5] gives 1 | 32 = 33. A
                // bad item is reported and skipped while the others still count.
                if (layer < 0 && !parseInteger(item.text(), layer)) {
                    ctx.error(item, fmt::format("no layer named '{}'", item.text()));
                    continue;
                }
                // Also keeps the shift below defined, as shifting a 32-bit value by 32 or more is
                // not.
                if (layer < 0 || layer > 31) {
                    ctx.error(item, "a layer is 0..31");
                    continue;
                }
                v.bits |= 1u << layer;
            }
        },
        [](const LayerMask& v) { return Value(std::int64_t(v.bits)); },
        [](LayerMask& v, const Value& value) {
            std::int64_t i;
            return value.toInt(i) ? (v.bits = std::uint32_t(i), true) : false;
        });
}

namespace detail {

// Tries the text as a number first and as a name second. When a registered enumeration turns the
// text down, the message lists its known choices.
bool readEnum(const EnumInfo* info, const std::string& typeName, const DataNode& node, ReadContext& ctx,
              long long& out) {
    if (!scalarOrComplain(node, ctx, "a name or a number")) return false;
    std::int64_t number;
    if (parseInteger(node.text(), number)) {
        // Without registered info there is nothing to check the number against, so it is taken as
        // it stands.
        if (!info || info->admits(number)) return out = number, true;
        std::string numbered;
        for (auto& [n, value] : info->values)
            numbered += fmt::format("{}{} {}", numbered.empty() ? "" : ", ", n, value);
        ctx.error(node, fmt::format("{} is no {}; one of {}", number, typeName, numbered));
        return false;
    }
    long long v = 0;
    if (info && info->valueOf(node.text(), v)) return out = v, true;
    std::string known;
    if (info)
        for (auto& [n, value] : info->values) known += (known.empty() ? "" : ", ") + n;
    ctx.error(node,
              fmt::format("'{}' is not a {}{}{}", node.text(), typeName, known.empty() ? "" : "; one of ", known));
    return false;
}

// Falls back to the digits when the value has no name or the enumeration has no registered info.
std::string enumText(const EnumInfo* info, long long v) {
    const char* n = info ? info->nameOf(v) : nullptr;
    return n ? n : std::to_string(v);
}

// Sets the fields that the map names and leaves the others alone, so defaults survive; null
// changes nothing. An unknown key is reported and passed over, so one misspelt name does not lose
// the rest of the record.
void readRecordFields(const TypeInfo& type, void* record, const DataNode& node, ReadContext& ctx) {
    if (node.isNull()) return;
    if (!node.isMap()) {
        ctx.error(node, fmt::format("expected a map of {} fields, got {}", type.name(), shown(node)));
        return;
    }
    for (auto& e : node.entries()) {
        std::string why;
        const FieldInfo* f = type.authoredField(e.key.text(), why);
        if (!f) {
            ctx.error(e.key, why);
            continue;
        }
        f->read(record, e.value, ctx);
    }
}

// Null passes as a list and listSize counts it as 0, so an authored null reads as an empty list.
void expectList(const DataNode& node, ReadContext& ctx, bool& ok) {
    ok = node.isList() || node.isNull();
    if (!ok) ctx.error(node, fmt::format("expected a list, got {}", shown(node)));
}

size_t listSize(const DataNode& node) { return node.isList() ? node.items().size() : 0; }

// index must be below listSize(node), which also rules out calling this on a null node.
const DataNode& listItem(const DataNode& node, size_t index) { return node.items()[index]; }

// Clears ref at once and leaves the filling to the callback given to resolveRef. The callback
// holds ref's address, so ref must neither move nor die before it has run. Null and empty text
// mean no reference and register no callback.
void readRef(RefBase& ref, const TypeInfo& target, const DataNode& node, ReadContext& ctx) {
    ref.reset();
    if (node.isNull() || (node.isScalar() && node.text().empty())) return;
    if (!scalarOrComplain(node, ctx, "a reference")) return;
    RefBase* slot = &ref;
    ctx.resolveRef(node, node.text(), target, [slot](Entity* e) { slot->assign(e); });
}

// Works like readRef, but first makes out hold an empty reference, so it has the right type even
// when nothing gets resolved. The callback replaces the whole Value.
void readRefValue(Value& out, const TypeInfo& target, const DataNode& node, ReadContext& ctx) {
    out = Value(RefBase{});
    if (node.isNull() || (node.isScalar() && node.text().empty())) return;
    if (!scalarOrComplain(node, ctx, "a reference")) return;
    Value* slot = &out;
    ctx.resolveRef(node, node.text(), target, [slot](Entity* e) {
        RefBase r;
        r.assign(e);
        *slot = Value(r);
    });
}

// An empty or dead reference is accepted and clears ref. A live target must have a registered type
// that passes isA(target); otherwise the result is false and ref is unchanged.
bool setRef(RefBase& ref, const TypeInfo& target, const Value& v) {
    RefBase r;
    if (!v.toRef(r)) return false;
    Entity* e = r.entity();
    if (e && (!e->typeInfo() || !e->typeInfo()->isA(target))) return false;
    ref.assign(e);
    return true;
}

void copyRef(RefBase& dst, const RefBase& src, const CopyContext& ctx) {
    Entity* e = src.entity();
    if (!e) {
        dst = src;  // an empty or dead reference stays as it was
        return;
    }
    dst.assign(ctx.remap(e));
}

}  // namespace detail
namespace {

/// A number as short as it can be while reading back the same float (or double).
std::string number(double d) {
    if (d == 0) d = 0;  // no "-0"
    // Float fields arrive here widened to double. If narrowing loses nothing, the float's digits
    // are enough: 0.1f prints as 0.1 instead of 0.10000000149011612. The double 0.1 changes when
    // narrowed, so it is printed as a double.
    auto f = float(d);
    if (double(f) == d) return fmt::format("{}", f);
    return fmt::format("{}", d);
}

std::string quotedText(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not count as control characters
    // and pass through unchanged. A byte of value 1 becomes \x01.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += char(c);
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20)
            out += fmt::format("\\x{:02x}", c);
        else
            out += char(c);
    }
    return out + "\"";
}

}  // namespace

// The default writer, for kinds whose Value carries the whole content. A kind whose get() gives
// less, such as a list's count, needs a write of its own. False means there is no text for the
// value, and out is then left untouched.
bool FieldKind::write(const void* value, const WriteContext& ctx, std::string& out) const {
    Value v = get(value);
    return std::visit(
        [&](const auto& x) -> bool {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<X, bool>) {
                out = x ? "true" : "false";
            } else if constexpr (std::is_same_v<X, std::int64_t>) {
                out = std::to_string(x);
            } else if constexpr (std::is_same_v<X, double>) {
                out = number(x);
            } else if constexpr (std::is_same_v<X, std::string>) {
                out = quotedText(x);
            } else if constexpr (std::is_same_v<X, Vec2>) {
                out = fmt::format("[{}, {}]", number(x.x), number(x.y));
            } else if constexpr (std::is_same_v<X, Vec3>) {
                out = fmt::format("[{}, {}, {}]", number(x.x), number(x.y), number(x.z));
            } else if constexpr (std::is_same_v<X, Color>) {
                out = fmt::format("[{}, {}, {}, {}]", number(x.r), number(x.g), number(x.b), number(x.a));
            } else if constexpr (std::is_same_v<X, Quat>) {
                out = fmt::format("[{}, {}, {}, {}]", number(x.x), number(x.y), number(x.z), number(x.w));
            } else {
                // The remaining alternative is a reference. Empty and dead ones are written as
                // null. A live one that nameOf gives no name for returns false, which leaves the
                // field out of a record and becomes null in a list.
                Entity* e = x.entity();
                if (!e) return out = "null", true;
                std::string name = ctx.nameOf ? ctx.nameOf(e) : std::string();
                if (name.empty()) return false;
                out = quotedText(name);
            }
            return true;
        },
        v.storage());
}

namespace detail {

// Gives text such as {min: 1, max: 3}. Run-time fields and fields whose write returns false are
// left out, so the result can be {} and still count as written.
bool writeRecordFields(const TypeInfo& type, const void* record, const WriteContext& ctx, std::string& out) {
    out = "{";
    bool first = true;
    type.forEachField([&](const FieldInfo& f) {
        std::string text;
        if (f.runTime || !f.write || !f.write(record, ctx, text)) return;
        out += (first ? "" : ", ") + f.name + ": " + text;
        // Cleared only after a field is really written, so skipped fields at the front leave no
        // stray comma.
        first = false;
    });
    out += "}";
    return true;
}

}  // namespace detail

}  // namespace zel
