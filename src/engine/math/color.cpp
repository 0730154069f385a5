/*
 * Reads colours from hex text, converts between RGB and hue, saturation and value, and blends with
 * a clamped factor.
 */
#include "engine/math/color.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zel {

bool Color::parseHex(const char* text, Color& out) {
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            byte = byte * 16 + unsigned(d);
        }
        v[i] = byte;
    }
    // Assigned only after every digit has passed, so a failed parse leaves out untouched.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Color Color::hsv(float h, float s, float v, float a) {
    // Hue wraps around: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    float c = v * s;
    float hp = h * 6;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round up to exactly 1 when wrapped, giving sector 6; the remainder
    // folds it back to 0.
    switch (int(hp) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    float m = v - c;
    return {r + m, g + m, b + m, a};
}

void Color::toHsv(float& h, float& s, float& v) const {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue, and dividing by d would fail, so hue is 0.
    if (d == 0) {
        h = 0;
    } else if (mx == r) {
        // Adding 6 keeps reds that lean to blue from going negative: (1, 0, 0.5) gives -0.5 + 6 =
        // 5.5, a hue of about 0.917.
        h = std::fmod((g - b) / d + 6, 6.0f) / 6;
    } else if (mx == g) {
        h = ((b - r) / d + 2) / 6;
    } else {
        h = ((r - g) / d + 4) / 6;
    }
}

Color Color::lerp(Color x, Color y, float t) { return lerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace zel
