#include "engine/ik/fabrik_solver.hpp"

#include "engine/ik/ik_math.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace zel {

namespace {

constexpr size_t kMaxJoints = 64;
constexpr int kIterations = 30;

// A direction across the chain to fold toward when it lies straight: the base bone's own
// axis that is most across the chain, so that the fold is the same on every pass.
Vec3 foldDirection(Vec3 axis, Quat baseRotation) {
    Vec3 best;
    float bestAcross = -1;
    for (Vec3 local : {Vec3::up(), Vec3::right(), Vec3::forward()}) {
        Vec3 across = perpendicular(baseRotation * local, axis);
        if (across.length() > bestAcross) {
            bestAcross = across.length();
            best = across;
        }
    }
    return best.normalized();
}

}  // namespace

void solveFabrik(std::span<Vec3> positions, std::span<Quat> rotations, Vec3 target, float weight) {
    size_t n = std::min(positions.size(), kMaxJoints);
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (n < 2 || rotations.size() < n || weight <= 0) return;
    Vec3 base = positions[0];
    Vec3 goal = Vec3::lerpUnclamped(positions[n - 1], target, weight);
    std::array<float, kMaxJoints> length{};
    std::array<Vec3, kMaxJoints> p{};
    float total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += length[i] = Vec3::distance(positions[i + 1], positions[i]);
    for (size_t i = 0; i < n; ++i) p[i] = positions[i];
    if (total <= 0) return;

    Vec3 toGoal = goal - base;
    if (toGoal.length() >= total) {
        Vec3 dir = toGoal.normalized();
        for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + dir * length[i - 1];
    } else {
        // A straight chain would only slide along its own line; fold it a little first.
        Vec3 axis = (p[n - 1] - base).normalized();
        float across = 0;
        for (size_t i = 1; i + 1 < n; ++i) across = std::max(across, perpendicular(p[i] - base, axis).length());
        if (across < 1e-3f * total && axis.lengthSquared() > 0) {
            Vec3 fold = foldDirection(axis, rotations[0]);
            for (size_t i = 1; i + 1 < n; ++i)
                p[i] += fold * (0.05f * total * std::sin(float(i) / float(n - 1) * 3.14159265f));
        }
        float tolerance = 1e-5f * total;
        for (int it = 0; it < kIterations && Vec3::distance(p[n - 1], goal) > tolerance; ++it) {
            p[n - 1] = goal;
            for (size_t i = n - 1; i-- > 0;) p[i] = p[i + 1] + (p[i] - p[i + 1]).normalized() * length[i];
            p[0] = base;
            for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + (p[i] - p[i - 1]).normalized() * length[i - 1];
        }
    }

    // Turn each bone, base first, onto its new direction; the bones after it follow rigidly.
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 now = (positions[i + 1] - positions[i]).normalized();
        Vec3 want = (p[i + 1] - positions[i]).normalized();
        if (now.lengthSquared() == 0 || want.lengthSquared() == 0) continue;
        Quat turn = between(now, want, anyPerpendicular(now));
        for (size_t j = i; j < n; ++j) {
            if (j > i) positions[j] = positions[i] + turn * (positions[j] - positions[i]);
            rotations[j] = (turn * rotations[j]).normalized();
        }
    }
}

}  // namespace zel
