#pragma once
// A keyed curve of one value over time, for animation and tuning (spawn rates, falloffs).

#include <vector>

namespace zel {

struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   ///< Slope arriving at the key, value per unit of time; infinite makes a step.
        float outTangent = 0;  ///< Slope leaving the key; infinite holds this key's value until the next.
    };

    std::vector<Key> keys;

    /// Cubic Hermite between neighbouring keys, holding the end values beyond them. Keys may be in any order.
    /// An empty curve gives 0 and a single key its value.
    float evaluate(float t) const;

    /// A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float t0, float t1, float value);
};

}  // namespace zel
