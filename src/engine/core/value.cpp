#include "engine/core/value.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace zel {
namespace {

std::string shortest(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Narrowing to float gives the shortest digits that identify the float: 2.2f, stored as the
    // double 2.2000000477, prints as "2.2".
    auto r = std::to_chars(buf, buf + sizeof buf, float(v));
    return std::string(buf, r.ptr);
}

}  // namespace

bool Value::toBool(bool& out) const {
    if (auto* b = std::get_if<bool>(&v_)) return out = *b, true;
    if (auto* i = std::get_if<std::int64_t>(&v_)) return out = *i != 0, true;
    return false;
}

bool Value::toInt(std::int64_t& out) const {
    if (auto* i = std::get_if<std::int64_t>(&v_)) return out = *i, true;
    if (auto* d = std::get_if<double>(&v_)) {
        // NaN and the infinities have no integer value. Finite numbers lose their fraction toward
        // zero, so 2.9 gives 2 and -2.9 gives -2.
        if (!std::isfinite(*d)) return false;
        return out = std::int64_t(*d), true;
    }
    if (auto* b = std::get_if<bool>(&v_)) return out = *b, true;
    return false;
}

// Unlike toInt this refuses a bool, which also keeps True from comparing equal to 1.
bool Value::toDouble(double& out) const {
    if (auto* d = std::get_if<double>(&v_)) return out = *d, true;
    if (auto* i = std::get_if<std::int64_t>(&v_)) return out = double(*i), true;
    return false;
}

bool Value::toText(std::string& out) const {
    if (auto* s = std::get_if<std::string>(&v_)) return out = *s, true;
    return false;
}

bool Value::toVec2(Vec2& out) const {
    if (auto* v = std::get_if<Vec2>(&v_)) return out = *v, true;
    if (auto* v = std::get_if<Vec3>(&v_)) return out = v->xy(), true;
    return false;
}

bool Value::toVec3(Vec3& out) const {
    if (auto* v = std::get_if<Vec3>(&v_)) return out = *v, true;
    if (auto* v = std::get_if<Vec2>(&v_)) return out = Vec3(*v), true;
    return false;
}

bool Value::toColor(Color& out) const {
    if (auto* c = std::get_if<Color>(&v_)) return out = *c, true;
    return false;
}

bool Value::toQuat(Quat& out) const {
    if (auto* q = std::get_if<Quat>(&v_)) return out = *q, true;
    // A vector is read as Euler angles, the form in which str() prints a rotation.
    if (auto* v = std::get_if<Vec3>(&v_)) return out = Quat::euler(*v), true;
    return false;
}

bool Value::toRef(RefBase& out) const {
    if (auto* r = std::get_if<RefBase>(&v_)) return out = *r, true;
    // None is a valid reference that points at nothing, so it clears the output and succeeds.
    if (isNone()) return out.reset(), true;
    return false;
}

std::string Value::str() const {
    struct Printer {
        std::string operator()(std::monostate) const { return "None"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return shortest(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Vec2 v) const { return fmt::format("({}, {})", shortest(v.x), shortest(v.y)); }
        std::string operator()(Vec3 v) const {
            return fmt::format("({}, {}, {})", shortest(v.x), shortest(v.y), shortest(v.z));
        }
        std::string operator()(Color c) const {
            return fmt::format("RGBA({}, {}, {}, {})", shortest(c.r), shortest(c.g), shortest(c.b), shortest(c.a));
        }
        std::string operator()(Quat q) const {
            Vec3 e = q.eulerAngles();
            return fmt::format("({}, {}, {})", shortest(e.x), shortest(e.y), shortest(e.z));
        }
        std::string operator()(const RefBase& r) const {
            Entity* e = r.entity();
            // A reference without an entity prints just like an empty value.
            return e ? e->label() : "None";
        }
    };
    return std::visit(Printer{}, v_);
}

bool Value::operator==(const Value& o) const {
    double a, b;
    if (toDouble(a) && o.toDouble(b)) {
        if (a == b) return true;
        // The tolerance is relative: 2.2f and 2.2 differ by about 5e-8, well under the 2.2e-6
        // allowed. It shrinks to nothing at zero, so 0 equals only 0.
        return std::fabs(a - b) <= 1e-6 * std::fmax(std::fabs(a), std::fabs(b));
    }
    return v_ == o.v_;
}

bool Value::less(const Value& o) const {
    double a, b;
    // Compares without that tolerance, so 2.2 is less than 2.2f although == takes them as equal.
    return toDouble(a) && o.toDouble(b) && a < b;
}

}  // namespace zel
