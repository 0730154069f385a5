/*
 * Samples colour and alpha as two independent tracks through one template, then joins them, so
 * each may have its own keys and times.
 */
#include "engine/math/gradient.hpp"

#include "engine/math/keyed.hpp"

namespace zel {
namespace {

// Needs at least one key, which evaluate() checks before each call.
template <typename Key, typename Get>
auto sample(const std::vector<Key>& keys, float t, Get get) {
    auto span = detail::findKeys(keys.data(), keys.size(), t, [](const Key& k) { return k.time; });
    if (span.before < 0) return get(keys[span.after]);
    if (span.after < 0) return get(keys[span.before]);
    const Key& a = keys[span.before];
    const Key& b = keys[span.after];
    float f = (t - a.time) / (b.time - a.time);
    // Keys at 0.2 and 0.6 sampled at 0.3 give f = 0.25, a quarter of the way.
    return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Color Gradient::evaluate(float t) const {
    Color c = Color::white();
    if (!colorKeys.empty()) c = sample(colorKeys, t, [](const ColorKey& k) { return k.color; });
    float alpha = 1;
    if (!alphaKeys.empty()) alpha = sample(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; });
    // Replaces whatever alpha was blended from the colour keys.
    return c.withAlpha(alpha);
}

}  // namespace zel
