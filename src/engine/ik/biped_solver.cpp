#include "engine/ik/biped_solver.hpp"

#include "engine/ik/ik_math.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

bool BipedPose::complete() const {
    if (!present[kPelvis]) return false;
    for (int i = kLimbs; i < kBoneCount; ++i)
        if (!present[size_t(i)]) return false;
    return true;
}

namespace {

using P = BipedPose;
constexpr int N = P::kBoneCount;
/// Share of a limb's length over which the last of its stretch eases in, so that it never snaps straight.
constexpr float kSoftReach = 0.02f;
constexpr int kBodyIterations = 40;
constexpr float kMaxBodyStep = 0.35f;  // radians per step

class Pass {
public:
    Pass(P& pose, const BipedGoals& goals) : p_(pose), g_(goals) {}
    void run();

private:
    void takeLocals();
    void forward();
    bool below(int bone, int ancestor) const;
    void turn(int bone, Quat q);
    void measureBody();
    Vec3 tipTarget(int limb) const;
    Vec3 excess(int limb) const;
    float bodyStep();
    void leanHead();
    void solveLimb(int limb);
    void turnHead();

    P& p_;
    const BipedGoals& g_;
    std::array<Vec3, N> localPos_{};
    std::array<Quat, N> localRot_{};
    std::array<Vec3, N> animPos_{};
    std::array<Quat, N> animRot_{};
    std::array<float, kLimbCount> upper_{}, lower_{};
    Vec3 right_, up_, forward_;
    float size_ = 1;
};

float effective(float w, float overall) { return std::clamp(w, 0.0f, 1.0f) * overall; }

void Pass::takeLocals() {
    for (int i = 0; i < N; ++i) {
        animPos_[size_t(i)] = p_.position[size_t(i)];
        animRot_[size_t(i)] = p_.rotation[size_t(i)];
        int parent = p_.parent[size_t(i)];
        if (!p_.present[size_t(i)] || parent < 0) continue;
        Quat inv = p_.rotation[size_t(parent)].inverse();
        localPos_[size_t(i)] = inv * (p_.position[size_t(i)] - p_.position[size_t(parent)]);
        localRot_[size_t(i)] = (inv * p_.rotation[size_t(i)]).normalized();
    }
}

void Pass::forward() {
    for (int i = 1; i < N; ++i) {
        int parent = p_.parent[size_t(i)];
        if (!p_.present[size_t(i)] || parent < 0) continue;
        p_.position[size_t(i)] = p_.position[size_t(parent)] + p_.rotation[size_t(parent)] * localPos_[size_t(i)];
        p_.rotation[size_t(i)] = p_.rotation[size_t(parent)] * localRot_[size_t(i)];
    }
}

bool Pass::below(int bone, int ancestor) const {
    for (int b = p_.parent[size_t(bone)]; b >= 0; b = p_.parent[size_t(b)])
        if (b == ancestor) return true;
    return false;
}

// Turns a bone in world space; its descendants follow on the next forward().
void Pass::turn(int bone, Quat q) {
    Quat world = (q * p_.rotation[size_t(bone)]).normalized();
    p_.rotation[size_t(bone)] = world;
    int parent = p_.parent[size_t(bone)];
    if (parent >= 0) localRot_[size_t(bone)] = (p_.rotation[size_t(parent)].inverse() * world).normalized();
}

// The figure's own right, up and forward, read from the animated pose so that any rest pose and bone axes do.
void Pass::measureBody() {
    auto at = [&](int limb, int joint) { return animPos_[size_t(P::limbBone(limb, joint))]; };
    Vec3 hips = at(3, 0) - at(2, 0), shoulders = at(1, 0) - at(0, 0);
    right_ = (hips.normalized() + shoulders.normalized()).normalized();
    if (right_.lengthSquared() == 0) right_ = Vec3::right();
    Vec3 chest = (at(0, 0) + at(1, 0)) * 0.5f, pelvis = animPos_[P::kPelvis];
    Vec3 hipCentre = (at(2, 0) + at(3, 0)) * 0.5f;
    up_ = perpendicular(chest - hipCentre, right_).normalized();
    if (up_.lengthSquared() == 0) up_ = perpendicular(chest - pelvis, right_).normalized();
    if (up_.lengthSquared() == 0) up_ = anyPerpendicular(right_);
    forward_ = Vec3::cross(right_, up_);
    float total = 0;
    for (int l = 0; l < kLimbCount; ++l) {
        upper_[size_t(l)] = Vec3::distance(at(l, 1), at(l, 0));
        lower_[size_t(l)] = Vec3::distance(at(l, 2), at(l, 1));
        total += upper_[size_t(l)] + lower_[size_t(l)];
    }
    size_ = std::max(total / 4, 1e-6f);
}

// Where the limb's tip is asked to go, the overall weight blending from its animated place.
Vec3 Pass::tipTarget(int limb) const {
    const EffectorGoal& e = g_.effectors[size_t(limbTip(limb))];
    Vec3 from = animPos_[size_t(P::limbBone(limb, 2))];
    return Vec3::lerpUnclamped(from, e.position, effective(e.positionWeight, g_.weight));
}

// How far the limb's base should move so that its target lies within comfortable reach,
// plus the pull of the effector on the base itself.
Vec3 Pass::excess(int limb) const {
    Vec3 base = p_.position[size_t(P::limbBone(limb, 0))];
    Vec3 out;
    const EffectorGoal& tip = g_.effectors[size_t(limbTip(limb))];
    if (effective(tip.positionWeight, g_.weight) > 0) {
        const LimbSettings& s = g_.limbs[size_t(limb)];
        float comfortable =
            (upper_[size_t(limb)] + lower_[size_t(limb)]) * (1 - std::max(std::clamp(s.reach, 0.0f, 0.9f), kSoftReach));
        Vec3 d = tipTarget(limb) - base;
        float length = d.length();
        if (length > comfortable) out = d * ((length - comfortable) / length);
    }
    const EffectorGoal& b = g_.effectors[size_t(limbBase(limb))];
    float wb = effective(b.positionWeight, g_.weight);
    if (wb > 0) out += (b.position - base) * wb;
    return out;
}

// One round of the body pass; returns the largest excess it started from.
float Pass::bodyStep() {
    std::array<Vec3, kLimbCount> d;
    float largest = 0, pulls = 0;
    Vec3 pull;
    for (int l = 0; l < kLimbCount; ++l) {
        d[size_t(l)] = excess(l);
        largest = std::max(largest, d[size_t(l)].length());
        float w = std::clamp(g_.limbs[size_t(l)].pull, 0.0f, 1.0f);
        if (d[size_t(l)].lengthSquared() > 0) {
            pull += d[size_t(l)] * w;
            pulls += w;
        }
    }
    if (largest < 1e-6f * size_) return largest;
    const EffectorGoal& body = g_.effectors[size_t(BodyEffectorType::Body)];
    float freeMove = 1 - effective(body.positionWeight, g_.weight);
    if (freeMove > 0 && pulls > 0) {
        p_.position[P::kPelvis] += pull * (freeMove / std::max(pulls, 1.0f));
        forward();
        for (int l = 0; l < kLimbCount; ++l) d[size_t(l)] = excess(l);
    }
    // Turning about a pivot to move some bases: a Gauss-Newton step on the small-angle rotation.
    auto turnToward = [&](int bone, float share) {
        Vec3 pivot = p_.position[size_t(bone)], w;
        float norm = 0;
        for (int l = 0; l < kLimbCount; ++l) {
            int base = P::limbBone(l, 0);
            if (!below(base, bone)) continue;
            // The spine does most of the arms' work when there is one.
            float c = bone != P::kPelvis || l >= 2 || p_.spineCount == 0 ? 1.0f : 0.3f;
            Vec3 r = p_.position[size_t(base)] - pivot;
            w += Vec3::cross(r, d[size_t(l)]) * c;
            norm += r.lengthSquared() * c;
        }
        if (norm <= 0) return;
        turn(bone, rotationFromVector(w * (share / norm), kMaxBodyStep));
        forward();
        for (int l = 0; l < kLimbCount; ++l) d[size_t(l)] = excess(l);
    };
    float freeTurn = 1 - effective(body.rotationWeight, g_.weight);
    if (freeTurn > 0) turnToward(P::kPelvis, freeTurn);
    for (int k = 0; k < p_.spineCount; ++k) turnToward(P::kSpine + k, 1.0f / float(p_.spineCount - k));
    return largest;
}

// The spine leans part of the way toward the head's target, shared along its bones.
void Pass::leanHead() {
    float w = effective(g_.head.positionWeight, g_.weight);
    if (w <= 0 || !p_.present[P::kHead]) return;
    for (int k = 0; k < p_.spineCount; ++k) {
        int bone = P::kSpine + k;
        if (!below(P::kHead, bone)) continue;
        Vec3 r = p_.position[P::kHead] - p_.position[size_t(bone)];
        float norm = r.lengthSquared();
        if (norm <= 0) continue;
        Vec3 want = (g_.head.position - p_.position[P::kHead]) * (0.3f * w / float(p_.spineCount - k));
        turn(bone, rotationFromVector(Vec3::cross(r, want) / norm, 0.2f));
        forward();
    }
}

// Distance the limb actually spans for a target at `d`: exact within reach, easing in
// over the last kSoftReach of its length so that the joint never snaps straight.
float softReach(float d, float upper, float lower) {
    float full = upper + lower, knee = full * (1 - kSoftReach);
    float span = d <= knee ? d : full - (full - knee) * std::exp(-(d - knee) / (full - knee));
    return std::clamp(span, std::fabs(upper - lower) + 1e-5f * full, full);
}

void Pass::solveLimb(int limb) {
    int base = P::limbBone(limb, 0), mid = P::limbBone(limb, 1), tip = P::limbBone(limb, 2);
    const LimbSettings& s = g_.limbs[size_t(limb)];
    const EffectorGoal& e = g_.effectors[size_t(limbTip(limb))];
    float wp = effective(e.positionWeight, g_.weight), wr = effective(e.rotationWeight, g_.weight);
    float bend = s.hasBendGoal ? effective(s.bendGoalWeight, g_.weight) : 0;
    float keep = effective(s.maintainRotationWeight, g_.weight);
    Quat animTip = animRot_[size_t(tip)];
    if (wp > 0 || bend > 0) {
        // Everything that orients the limb is carried by its parent's turn in the body pass.
        int parent = p_.parent[size_t(base)];
        Quat carry = parent >= 0 ? p_.rotation[size_t(parent)] * animRot_[size_t(parent)].inverse() : Quat{};
        float side = limb == 0 || limb == 2 ? -1.0f : 1.0f;
        bool arm = limb < 2;
        Vec3 reference = arm ? right_ * side + forward_ * 0.2f - up_ * 0.2f : -up_ + forward_ * 0.7f;
        Vec3 pole = arm ? -up_ - forward_ * 0.5f + right_ * (0.3f * side) : forward_;
        reference = (carry * reference).normalized();
        pole = perpendicular(carry * pole, reference).normalized();

        Vec3 b = p_.position[size_t(base)], m = p_.position[size_t(mid)], t = p_.position[size_t(tip)];
        float upper = upper_[size_t(limb)], lower = lower_[size_t(limb)];
        Vec3 a0 = (t - b).normalized();
        if (a0.lengthSquared() == 0) a0 = (m - b).normalized();
        Vec3 bent = perpendicular(m - b, a0);
        float trust = std::clamp(bent.length() / (0.15f * upper), 0.0f, 1.0f);
        // The bend as seen from the reference direction: the animated one where the limb is bent, else the pole.
        Quat toReference = between(a0, reference, anyPerpendicular(a0));
        Vec3 nRef = perpendicular(toReference * bent.normalized() * trust + pole * (1 - trust), reference);
        if (nRef.lengthSquared() < 1e-8f) nRef = anyPerpendicular(reference);
        nRef = nRef.normalized();
        Vec3 n0 = perpendicular(toReference.inverse() * nRef, a0).normalized();

        Vec3 goal = wp > 0 ? tipTarget(limb) : t;
        Vec3 a1 = (goal - b).normalized();
        if (a1.lengthSquared() == 0) a1 = a0;
        Vec3 n1 = perpendicular(between(reference, a1, nRef) * nRef, a1).normalized();
        if (bend > 0) {
            Vec3 toGoal = perpendicular(s.bendGoal - b, a1).normalized();
            Vec3 mixed = perpendicular(n1 * (1 - bend) + toGoal * bend, a1);
            if (mixed.lengthSquared() > 1e-8f) n1 = mixed.normalized();
        }
        if (n1.lengthSquared() == 0) n1 = anyPerpendicular(a1);

        float span = softReach(Vec3::distance(goal, b), upper, lower);
        float cosBase = std::clamp((upper * upper + span * span - lower * lower) / (2 * upper * span), -1.0f, 1.0f);
        Vec3 elbowDir = a1 * cosBase + n1 * std::sqrt(1 - cosBase * cosBase);
        Vec3 normal = Vec3::cross(a1, n1);

        Quat swing = frameRotation(a0, n0, a1, n1);
        Vec3 upperNow = swing * (m - b).normalized();
        turn(base, between(upperNow, elbowDir, normal) * swing);
        forward();
        Vec3 reachTo = b + a1 * span;
        Vec3 lowerNow = (p_.position[size_t(tip)] - p_.position[size_t(mid)]).normalized();
        Vec3 lowerWant = (reachTo - p_.position[size_t(mid)]).normalized();
        turn(mid, between(lowerNow, lowerWant, normal));
        forward();
    }
    if (keep > 0) turn(tip, Quat::slerp(p_.rotation[size_t(tip)], animTip, keep) * p_.rotation[size_t(tip)].inverse());
    if (wr > 0)
        turn(tip,
             Quat::slerp(p_.rotation[size_t(tip)], e.rotation.normalized(), wr) * p_.rotation[size_t(tip)].inverse());
}

void Pass::turnHead() {
    if (!p_.present[P::kHead]) return;
    float w = effective(g_.head.positionWeight, g_.weight);
    float keep = effective(g_.head.maintainRotationWeight, g_.weight);
    if (w > 0) {
        int parent = p_.parent[P::kHead];
        Quat carry = parent >= 0 ? p_.rotation[size_t(parent)] * animRot_[size_t(parent)].inverse() : Quat{};
        Vec3 look = carry * forward_;
        Vec3 want = (g_.head.position - p_.position[P::kHead]).normalized();
        if (want.lengthSquared() > 0) turn(P::kHead, Quat::slerp(Quat{}, between(look, want, up_), w));
    }
    if (keep > 0)
        turn(P::kHead, Quat::slerp(p_.rotation[P::kHead], animRot_[P::kHead], keep) * p_.rotation[P::kHead].inverse());
    forward();
}

void Pass::run() {
    takeLocals();
    measureBody();
    const EffectorGoal& body = g_.effectors[size_t(BodyEffectorType::Body)];
    float wp = effective(body.positionWeight, g_.weight), wr = effective(body.rotationWeight, g_.weight);
    p_.position[P::kPelvis] = Vec3::lerpUnclamped(p_.position[P::kPelvis], body.position, wp);
    if (wr > 0) p_.rotation[P::kPelvis] = Quat::slerp(p_.rotation[P::kPelvis], body.rotation.normalized(), wr);
    forward();
    leanHead();
    for (int i = 0; i < kBodyIterations; ++i)
        if (bodyStep() < 1e-6f * size_) break;
    for (int l = 0; l < kLimbCount; ++l) solveLimb(l);
    turnHead();
}

}  // namespace

void solveBiped(BipedPose& pose, const BipedGoals& goals) {
    if (goals.weight <= 0 || !pose.complete()) return;
    Pass(pose, goals).run();
}

}  // namespace zel
