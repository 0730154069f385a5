#pragma once
// A loosely typed value: what designer events carry, what play scripts read from
// described fields, and what a wired listener stores as its constant.

#include "engine/core/entity.hpp"
#include "engine/math/color.hpp"
#include "engine/math/quat.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace zel {

class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec2, Vec3, Color, Quat, RefBase>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(std::int64_t(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(float v) : v_(double(v)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(Quat v) : v_(v) {}
    Value(RefBase v) : v_(v) {}

    bool isNone() const { return v_.index() == 0; }
    bool isNumber() const { return std::holds_alternative<std::int64_t>(v_) || std::holds_alternative<double>(v_); }
    const Storage& storage() const { return v_; }

    /// Conversions that succeed when the value holds that kind (numbers convert among themselves).
    bool toBool(bool& out) const;
    bool toInt(std::int64_t& out) const;
    bool toDouble(double& out) const;
    bool toText(std::string& out) const;
    bool toVec2(Vec2& out) const;
    bool toVec3(Vec3& out) const;
    bool toColor(Color& out) const;
    bool toQuat(Quat& out) const;
    bool toRef(RefBase& out) const;

    /// How the value prints in a log line or a play script: "7", "2.2", "True", "(1, 2, 3)".
    std::string str() const;
    /// Loose equality for play-script comparisons: numbers by value, vectors and colours approximately.
    bool operator==(const Value& other) const;
    /// Ordering of numbers; false when either is not a number.
    bool less(const Value& other) const;

private:
    Storage v_;
};

}  // namespace zel
