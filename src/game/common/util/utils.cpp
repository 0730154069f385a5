/*
 * Edits and compares colours, draws random values and tests or samples per-axis ranges. Colour
 * chains share one static ColorEditor, which ColorUtils::set() overwrites. Float draws go straight
 * to Random::global(), while integer draws and list picks each have their own generator, built on
 * first use and dropped when the world resets. Building one takes a value from the global
 * generator, so the moment of first use also affects later float draws.
 */
#include "game/common/util/utils.hpp"

#include "engine/math/scalar.hpp"
#include "engine/math/text.hpp"
#include "engine/scene/world.hpp"

#include <cctype>
#include <cmath>
#include <memory>

namespace zel::game {
namespace {

ColorEditor& editor() {
    static ColorEditor instance;  // one shared editor: finish a chain before starting another
    return instance;
}

// The shared generators start again from the game's seed with every world, so that runs repeat.
std::unique_ptr<Random>& intGenerator() {
    static std::unique_ptr<Random> g;
    return g;
}
std::unique_ptr<Random>& pickGenerator() {
    static std::unique_ptr<Random> g;
    return g;
}
bool registerReset() {
    World::onReset([] {
        // Emptying the pointer is enough: the next lazy() call finds it null and seeds a new
        // generator.
        intGenerator().reset();
        pickGenerator().reset();
    });
    return true;
}

Random& lazy(std::unique_ptr<Random>& g, std::uint64_t stream) {
    // A function-local static is initialised once, so the reset callback is registered a single
    // time, by whichever generator is asked for first.
    static bool registered = registerReset();
    (void)registered;
    // The seed is a draw from the global generator, so swapping which of the two is used first
    // changes both sequences.
    if (!g) g = std::make_unique<Random>(Random::global().nextUint(), stream);
    return *g;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters because tolower is undefined for negative char values. A character that is
    // not a hex digit counts as 0, not as an error.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : 0;
}

}  // namespace

ColorEditor& ColorUtils::set(Color color) {
    editor().color = color;
    return editor();
}

ColorEditor& ColorUtils::set(std::string_view hex) { return set(Hex(hex)); }

Color ColorUtils::Hex(std::string_view text) {
    std::string digits(text);
    for (size_t p; (p = digits.find("0x")) != std::string::npos;) digits.erase(p, 2);
    std::erase(digits, '#');
    auto pair = [&](size_t i) {
        // Missing digits read as 0: "#FF80" gives red 1, green 128/255, blue 0 and, not having 8
        // digits, full alpha.
        return i + 1 < digits.size() ? float(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1])) : 0.0f;
    };
    float alpha = digits.size() == 8 ? pair(6) : 255.0f;
    return {pair(0) / 255, pair(2) / 255, pair(4) / 255, alpha / 255};
}

bool ColorUtils::equalRgb(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
}

float ColorUtils::getSimilarityPercentage(Color c1, Color c2) {
    float h1 = ColorEditor{c1}.getHue(), h2 = ColorEditor{c2}.getHue();
    float d = std::fabs(h1 - h2);
    // Hue wraps around, so a gap over half is measured the other way: 0.95 and 0.05 differ by 0.9,
    // which folds to 0.1 and scores 90. Saturation and brightness play no part.
    if (d > 0.5f) d = 1 - d;
    return (1 - d) * 100;
}

Color ColorUtils::findRandomDifferentColor(Color otherColor, const std::vector<Color>& colors) {
    // Up to 50 random tries, then a scan in list order. An empty list throws from the first pick,
    // so front() below always has an element.
    for (int i = 0; i < 50; ++i) {
        const Color& c = CollectionUtils::random(colors);
        logInfo("Similarity: {}", text::formatFloat(getSimilarityPercentage(c, otherColor)));
        if (!isAlike(c, otherColor)) return c;
    }
    logInfo("Falling back to iterating");
    for (const Color& c : colors)
        if (!isAlike(c, otherColor)) return c;
    // Reached when every colour is alike, so the result can still resemble otherColor.
    return colors.front();
}

ColorEditor& ColorEditor::deltaRgb(float r, float g, float b) {
    color = {color.r + r, color.g + g, color.b + b, color.a};
    return *this;
}

ColorEditor& ColorEditor::multiplyRgb(float by) {
    color = {color.r * by, color.g * by, color.b * by, color.a};
    return *this;
}

ColorEditor& ColorEditor::intensity(float i) {
    // Each whole step doubles or halves: 1 gives twice the brightness, -1 half. An `i` of 0 keeps
    // RGB but still sets alpha to 1.
    float f = std::pow(2.0f, i);
    color = {color.r * f, color.g * f, color.b * f, 1};
    return *this;
}

ColorEditor& ColorEditor::a(float value) {
    color.a = value;
    return *this;
}

float ColorEditor::getHue() const {
    float h, s, v;
    color.toHsv(h, s, v);
    return h;
}

std::string ColorEditor::toString() const {
    return "[" + text::formatFloat(color.r) + "," + text::formatFloat(color.g) + "," + text::formatFloat(color.b) +
           "," + text::formatFloat(color.a) + "]";
}

std::string ColorEditor::toStringRGB() const {
    // Truncates instead of rounding: 0.5 prints as 127.
    auto byte = [](float v) { return std::to_string(int(v * 255)); };
    return "[" + byte(color.r) + "," + byte(color.g) + "," + byte(color.b) + "]";
}

float RandomUtils::getRange(float from, float to) { return Random::global().range(from, to); }

int RandomUtils::getRange(int fromInclusive, int toExclusive) { return generator().range(fromInclusive, toExclusive); }

Vec3 RandomUtils::getRandomVector() {
    // The float literals select the float overload; plain -1 and 1 would draw integers and yield
    // only -1 or 0. The result fills a cube and is not of unit length.
    float x = getRange(-1.0f, 1.0f);
    float y = getRange(-1.0f, 1.0f);
    float z = getRange(-1.0f, 1.0f);
    return {x, y, z};
}

Random& RandomUtils::generator() { return lazy(intGenerator(), 11); }

Random& CollectionUtils::generator() { return lazy(pickGenerator(), 13); }

void FlagsVector3::describe(TypeBuilder<FlagsVector3>& type) {
    type.field("x", &FlagsVector3::x).field("y", &FlagsVector3::y).field("z", &FlagsVector3::z);
}

void RangedVector3::describe(TypeBuilder<RangedVector3>& type) {
    type.field("x", &RangedVector3::x).field("y", &RangedVector3::y).field("z", &RangedVector3::z);
}

Vec3 RangedVector3::RandomValue() const {
    float vx = RandomUtils::getRandom(x);
    float vy = RandomUtils::getRandom(y);
    float vz = RandomUtils::getRandom(z);
    return {vx, vy, vz};
}

bool RangedVector3::IsInRange(Vec3 v) const {
    // Both ends count as inside; a range whose min exceeds its max accepts nothing.
    auto in = [](const FloatRange& r, float f) { return f >= r.min && f <= r.max; };
    return in(x, v.x) && in(y, v.y) && in(z, v.z);
}

Vec3 RangedVector3::getValue(float ratio) const {
    return {x.min + x.max * ratio, y.min + y.max * ratio, z.min + z.max * ratio};
}

Vec3 RangedVector3::getCenteredValue(float ratio) const {
    // The absolute value keeps the minimum's own sign: min -2 at ratio -0.5 gives -1, not 1.
    if (ratio < 0) return Vec3(x.min, y.min, z.min) * std::fabs(ratio);
    if (ratio > 0) return Vec3(x.max, y.max, z.max) * ratio;
    return {};
}

bool Extensions::evaluate(ArithmeticComparisonSign sign, int left, int right) {
    switch (sign) {
    case ArithmeticComparisonSign::Equal: return left == right;
    case ArithmeticComparisonSign::GreaterThan: return left > right;
    case ArithmeticComparisonSign::GreaterThanOrEqual: return left >= right;
    case ArithmeticComparisonSign::LessThan: return left < right;
    case ArithmeticComparisonSign::LessThanOrEqual: return left <= right;
    }
    // Reached only when `sign` holds a number outside the enumerators.
    return false;
}

bool Extensions::evaluate(ArithmeticComparisonSign sign, float left, float right) {
    switch (sign) {
    // Only this case is tolerant, so two nearly equal floats can satisfy Equal and LessThan at
    // once.
    case ArithmeticComparisonSign::Equal: return math::approximately(left, right);
    case ArithmeticComparisonSign::GreaterThan: return left > right;
    case ArithmeticComparisonSign::GreaterThanOrEqual: return left >= right;
    case ArithmeticComparisonSign::LessThan: return left < right;
    case ArithmeticComparisonSign::LessThanOrEqual: return left <= right;
    }
    return false;
}

}  // namespace zel::game
