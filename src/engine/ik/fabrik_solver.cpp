#include "engine/ik/fabrik_solver.hpp"

#include "engine/ik/ik_math.hpp"
#include "engine/math/scalar.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace zel {

namespace {

constexpr size_t kMaxJoints = 64;
/// A round that takes less than this share off the tip's distance ends the pass.
constexpr float kMinGain = 1e-3f;
/// How far the kept bend may turn in one pass toward the preferred one.
constexpr float kMaxBendTurn = 0.04f;  // radians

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

void solveFabrik(std::span<Vec3> positions, std::span<Quat> rotations, Vec3 target, float weight,
                 const FabrikSettings& settings, FabrikBend* kept) {
    size_t n = std::min(positions.size(), kMaxJoints);
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (n < 2 || rotations.size() < n || weight <= 0) return;
    Vec3 base = positions[0];
    Vec3 goal = Vec3::lerpUnclamped(positions[n - 1], target, weight);
    std::array<float, kMaxJoints> length{};
    std::array<Vec3, kMaxJoints> p{};
    std::array<Quat, kMaxJoints> r{};
    float total = 0;
    for (size_t i = 0; i + 1 < n; ++i) total += length[i] = Vec3::distance(positions[i + 1], positions[i]);
    if (total <= 0) return;

    // The start pose's axis and bend: where its middle joints stand off the line from base to tip,
    // or the fold direction when it lies straight.
    Vec3 a0 = (positions[n - 1] - base).normalized();
    if (a0.lengthSquared() == 0) a0 = (positions[1] - base).normalized();
    Vec3 bent;
    for (size_t i = 1; i + 1 < n; ++i) bent += perpendicular(positions[i] - base, a0);
    float bentTrust = std::clamp(bent.length() / (0.05f * total), 0.0f, 1.0f);
    Vec3 n0 = perpendicular(bent.normalized() * bentTrust + foldDirection(a0, rotations[0]) * (1 - bentTrust), a0)
                  .normalized();
    if (n0.lengthSquared() == 0) n0 = anyPerpendicular(a0);

    // The bend wanted along the new axis: toward the bend goal, else the start pose's carried there.
    Vec3 a1 = (goal - base).normalized();
    if (a1.lengthSquared() == 0) a1 = a0;
    Vec3 n1 = perpendicular(between(a0, a1, n0) * n0, a1).normalized();
    float trust = carryTrust(a0, a1);
    if (settings.hasBendGoal) {
        Vec3 toGoal = settings.bendGoal - base;
        Vec3 across = perpendicular(toGoal, a1);
        float goalTrust = std::clamp(across.length() / (0.2f * std::max(toGoal.length(), 1e-6f)), 0.0f, 1.0f);
        Vec3 mixed = perpendicular(across.normalized() * goalTrust + n1 * (1 - goalTrust), a1);
        if (mixed.lengthSquared() > 1e-8f) n1 = mixed.normalized();
        trust = goalTrust + (1 - goalTrust) * trust;
    }
    if (kept && kept->known) {
        Vec3 axisBefore = kept->frame * kept->axis, bendBefore = kept->frame * kept->bend;
        Vec3 carried = perpendicular(between(axisBefore, a1, bendBefore) * bendBefore, a1).normalized();
        if (carried.lengthSquared() > 0)
            n1 = n1.lengthSquared() > 0 ? turnAbout(carried, n1, a1, kMaxBendTurn * trust) : carried;
    }
    if (n1.lengthSquared() == 0) n1 = anyPerpendicular(a1);
    if (kept) {
        Quat toFrame = kept->frame.inverse();
        kept->axis = (toFrame * a1).normalized();
        kept->bend = (toFrame * n1).normalized();
        kept->known = true;
    }

    // Turn the whole start pose about the base into that plane, then reach from there.
    Quat plane = frameRotation(a0, n0, a1, n1);
    for (size_t i = 0; i < n; ++i) {
        p[i] = base + plane * (positions[i] - base);
        r[i] = (plane * rotations[i]).normalized();
    }
    if (Vec3::distance(goal, base) >= total) {
        for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + a1 * length[i - 1];
    } else if (n == 3) {
        // Two bones meet the goal exactly in one step, bent in the chosen plane.
        float span = std::max(Vec3::distance(goal, base), std::fabs(length[0] - length[1]));
        float c = std::clamp((length[0] * length[0] + span * span - length[1] * length[1]) / (2 * length[0] * span),
                             -1.0f, 1.0f);
        p[1] = base + (a1 * c + n1 * std::sqrt(1 - c * c)) * length[0];
        p[2] = p[1] + (base + a1 * span - p[1]).normalized() * length[1];
    } else {
        // A straight chain would only slide along its own line; fold it a little first.
        float across = 0;
        for (size_t i = 1; i + 1 < n; ++i) across = std::max(across, perpendicular(p[i] - base, a1).length());
        if (across < 1e-3f * total)
            for (size_t i = 1; i + 1 < n; ++i)
                p[i] += n1 * (0.05f * total * std::sin(float(i) / float(n - 1) * math::kPi));
        float tolerance = std::max(settings.tolerance, 0.0f) * total;
        float last = Vec3::distance(p[n - 1], goal);
        for (int it = 0; it < settings.iterations && last > tolerance; ++it) {
            p[n - 1] = goal;
            for (size_t i = n - 1; i-- > 0;) p[i] = p[i + 1] + (p[i] - p[i + 1]).normalized() * length[i];
            p[0] = base;
            for (size_t i = 1; i < n; ++i) p[i] = p[i - 1] + (p[i] - p[i - 1]).normalized() * length[i - 1];
            float now = Vec3::distance(p[n - 1], goal);
            if (now > last * (1 - kMinGain)) break;  // no longer gaining
            last = now;
        }
    }

    // Turn each bone, base first, from its place in the turned start pose onto its new direction;
    // the bones after it follow rigidly.
    std::array<Vec3, kMaxJoints> q{};
    for (size_t i = 0; i < n; ++i) q[i] = base + plane * (positions[i] - base);
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec3 now = (q[i + 1] - q[i]).normalized();
        Vec3 want = (p[i + 1] - q[i]).normalized();
        if (now.lengthSquared() == 0 || want.lengthSquared() == 0) continue;
        Quat turn = between(now, want, anyPerpendicular(now));
        for (size_t j = i; j < n; ++j) {
            if (j > i) q[j] = q[i] + turn * (q[j] - q[i]);
            r[j] = (turn * r[j]).normalized();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        positions[i] = q[i];
        rotations[i] = r[i];
    }
}

}  // namespace zel
