#pragma once
// Small shared helpers for colours, random numbers, collections and vectors.
// Their exact rules (thresholds, rounding, fall-backs) are part of the
// behaviour of the components that call them.

#include "engine/core/log.hpp"
#include "engine/core/types.hpp"
#include "engine/math/color.hpp"
#include "engine/math/random.hpp"
#include "engine/math/range.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zel::game {

class ColorEditor;

class ColorUtils {
public:
    static ColorEditor& set(Color color);
    static ColorEditor& set(std::string_view hex);
    /// "#", "0x" removed; RGB from the first three digit pairs, alpha from the fourth when exactly 8 digits remain.
    static Color Hex(std::string_view text);
    /// Red, green and blue each within 0.1 (alpha ignored).
    static bool equalRgb(Color a, Color b);
    /// 100 for the same hue, down to 50 for opposite hues.
    static float getSimilarityPercentage(Color c1, Color c2);
    static bool isAlike(Color c1, Color c2) { return getSimilarityPercentage(c1, c2) >= 80; }
    static Color findRandomDifferentColor(Color otherColor, const std::vector<Color>& colors);
};

/// The shared fluent colour editor.
class ColorEditor {
public:
    Color color;
    ColorEditor& deltaRgb(float r, float g, float b);
    ColorEditor& multiplyRgb(float by);
    /// Red, green and blue times 2^i, alpha 1.
    ColorEditor& intensity(float i);
    ColorEditor& a(float value);
    Color get() const { return color; }
    float getSumRgb() const { return color.r + color.g + color.b; }
    float getHue() const;
    std::string toString() const;
    std::string toStringRGB() const;
};

class RandomUtils {
public:
    static float getRange(float from, float to);
    static float getRange(Vec2 v) { return getRange(v.x, v.y); }
    static float getRandom(FloatRange range) { return getRange(range.min, range.max); }
    /// toExclusive excluded.
    static int getRange(int fromInclusive, int toExclusive);
    static int getRange(IntVec2 i) { return getRange(i.x, i.y); }
    static Vec3 getRandomVector();
    static bool dieToss(int sides) { return getRange(0, sides) == 0; }
    static bool coinToss() { return getRange(0, 2) == 0; }
    /// The shared integer generator, reseeded from the game's seed with each world.
    static Random& generator();
};

class CollectionUtils {
public:
    template <class T>
    static const T& random(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("cannot pick from an empty list");
        return list[size_t(generator().range(0, int(list.size())))];
    }
    /// Remote switch values keep no trailing zeros: a float already has none, so this is the value itself.
    static double NormalizeDecimal(double value) { return value; }
    static Random& generator();
};

class VectorUtils {
public:
    static Vec3 divideBy(Vec3 v, Vec3 d) { return {v.x / d.x, v.y / d.y, v.z / d.z}; }
    static Vec3 multiply(Vec3 v, Vec3 m) { return Vec3::scale(v, m); }
    /// 1 on each axis where v is exactly 0, else 0.
    static Vec3 getInvertedDirection(Vec3 v) {
        return {v.x == 0 ? 1.0f : 0.0f, v.y == 0 ? 1.0f : 0.0f, v.z == 0 ? 1.0f : 0.0f};
    }
    /// Axes X 0, Y 1, Z 2; the zero vector otherwise.
    static Vec3 getVectorForAxis(int axis) {
        return axis == 0 ? Vec3::right() : axis == 1 ? Vec3::up() : axis == 2 ? Vec3::forward() : Vec3::zero();
    }
    static float getValueForAxis(Vec3 v, int axis) { return axis >= 0 && axis <= 2 ? v[axis] : 0.0f; }
};

/// Per-axis flags.
struct FlagsVector3 {
    static void describe(TypeBuilder<FlagsVector3>& type);
    bool x = false, y = false, z = false;
    Vec3 toVector() const { return {x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f}; }
    /// Keeps the components whose flag is set.
    Vec3 strip(Vec3 v) const { return {x ? v.x : 0, y ? v.y : 0, z ? v.z : 0}; }
    bool isAnyIgnored() const { return x || y || z; }
};

/// A float range per axis.
struct RangedVector3 {
    static void describe(TypeBuilder<RangedVector3>& type);
    FloatRange x, y, z;
    Vec3 RandomValue() const;
    bool IsInRange(Vec3 v) const;
    /// Minimum plus maximum times ratio, per axis.
    Vec3 getValue(float ratio) const;
    /// |ratio| times the minimum for a negative ratio, ratio times the maximum for a positive one.
    Vec3 getCenteredValue(float ratio) const;
};

enum class ArithmeticComparisonSign {
    Equal = 0,
    GreaterThan = 1,
    GreaterThanOrEqual = 2,
    LessThan = 3,
    LessThanOrEqual = 4
};

class Extensions {
public:
    static bool evaluate(ArithmeticComparisonSign sign, int left, int right);
    /// Equal is the engine's approximate equality.
    static bool evaluate(ArithmeticComparisonSign sign, float left, float right);
};

}  // namespace zel::game
