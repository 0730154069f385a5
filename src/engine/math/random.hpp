#pragma once
// Seeded random numbers that give the same sequence on every platform for the same seed, so a play
// script with a seed replays exactly. Only integer steps, arithmetic and square roots are used.

#include "engine/math/quat.hpp"

#include <cstdint>

namespace zel {

class Random {
public:
    /// Generators with different streams give unrelated sequences even from the same seed.
    static constexpr uint64_t kDefaultStream = 721347520444481703ull;

    explicit Random(uint64_t seed, uint64_t stream = kDefaultStream) { this->seed(seed, stream); }

    void seed(uint64_t seed, uint64_t stream = kDefaultStream);

    /// Uniform over all 32-bit values.
    uint32_t nextUint();
    /// 0..1, both ends included.
    float value01();
    /// min..max, both ends included; the order of the two does not matter.
    float range(float min, float max);
    /// min..maxExclusive - 1, unbiased; min when the range is empty.
    int range(int min, int maxExclusive);
    /// A point inside the circle of radius 1, uniform over its area.
    Vec3 insideUnitSphere();
    /// A unit direction, uniform over the sphere.
    Vec3 onUnitSphere();
    /// A uniformly random rotation.
    Quat rotation();
    /// True with probability p: never for p <= 0, always for p >= 1.
    bool chance(float p);

    /// The shared generator of the game. It starts from seed 0; the app reseeds it from --seed.
    static Random& global();

private:
    /// 0..1 with 1 left out.
    float unit();

    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace zel
