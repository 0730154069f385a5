#include "engine/ik/biped_solver.hpp"

#include "engine/ik/ik_math.hpp"
#include "engine/math/scalar.hpp"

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
static_assert(N <= 32, "a bone's descendants are one bit each of a 32-bit mask");
/// Share of a limb's length over which the last of its stretch eases in, so that it never snaps straight.
constexpr float kSoftReach = 0.02f;
/// The body pass ends when its largest excess is this small (of the figure's size)...
constexpr float kBodyTolerance = 1e-6f;
/// ...or when a round takes less than this share off it, or after this many rounds.
constexpr float kBodyMinGain = 0.01f;
constexpr int kBodyRounds = 50;
constexpr float kMaxBodyStep = 0.35f;  // radians per step
/// How fast a bend carried from the start pose gives way to the natural hinge as the limb turns away.
constexpr float kGiveWay = 1.0f;
/// How far a limb's carried bend may turn in one pass toward the bend its start pose asks for.
constexpr float kMaxBendTurn = 0.04f;  // radians

class Pass {
public:
    Pass(P& pose, const BipedGoals& goals, BipedBends* bends, const BipedRest* rest)
        : p_(pose), g_(goals), bends_(bends), rest_(rest) {}
    void run();

private:
    void takeLocals();
    void forward();
    void forwardBody(int bone);
    bool below(int bone, int ancestor) const;
    void turn(int bone, Quat q);
    void measureBody();
    Vec3 tipTarget(int limb) const;
    Vec3 excess(int limb) const;
    float bodyStep(float& total);
    void bodyPass();
    bool outOfReach() const;
    bool carriesLimb(int bone) const {
        for (int l = 0; l < kLimbCount; ++l)
            if (below_[size_t(bone)] >> P::limbBone(l, 0) & 1u) return true;
        return false;
    }
    Vec3 naturalBend(int limb, Vec3 a, float& trust) const;
    Vec3 fallbackBend(int limb, Vec3 a, float& trust) const;
    void leanHead();
    void solveLimb(int limb);
    void turnHead();

    P& p_;
    const BipedGoals& g_;
    BipedBends* bends_;
    const BipedRest* rest_;
    std::array<std::uint32_t, N> below_{};  ///< Per bone, a bit for each present bone that hangs from it.
    std::array<Vec3, N> localPos_{};
    std::array<Quat, N> localRot_{};
    std::array<Vec3, N> animPos_{};
    std::array<Quat, N> animRot_{};
    std::array<float, kLimbCount> upper_{}, lower_{}, comfortable_{}, knee_{}, onAnimated_{};
    std::array<bool, kLimbCount> movable_{};
    int helpers_ = 0;  ///< Spine bones that carry a limb.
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
        for (int up = parent; up >= 0; up = p_.parent[size_t(up)]) below_[size_t(up)] |= 1u << i;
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

// Like forward(), for the body pass: only what hangs from `bone`, and of the limbs only their bases.
void Pass::forwardBody(int bone) {
    std::uint32_t mask = below_[size_t(bone)];
    for (int i = 1; i < N; ++i) {
        if (!(mask >> i & 1u) || (i >= P::kLimbs && (i - P::kLimbs) % 3 != 0)) continue;
        int parent = p_.parent[size_t(i)];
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
        float full = upper_[size_t(l)] + lower_[size_t(l)];
        total += full;
        // Comfortable reach: the limb's own setting, or as far as the animation already stretches it,
        // kept a little short of the soft stretch so that the body pass brings targets within exact reach.
        float reach = 1 - std::max(std::clamp(g_.limbs[size_t(l)].reach, 0.0f, 0.9f), kSoftReach);
        float animated = Vec3::distance(at(l, 2), at(l, 0));
        float comfortable = std::clamp(animated, full * reach, full * (1 - 1.25f * kSoftReach));
        float knee = full * (1 - kSoftReach);
        // A target on the animated tip is comfortable and exact wherever the animation holds it.
        float onAnimated = std::clamp(1 - Vec3::distance(tipTarget(l), at(l, 2)) / (0.05f * full), 0.0f, 1.0f);
        onAnimated_[size_t(l)] = onAnimated;
        comfortable_[size_t(l)] = comfortable + (std::max(comfortable, animated) - comfortable) * onAnimated;
        knee_[size_t(l)] = knee + (std::max(knee, animated) - knee) * onAnimated;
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
        float comfortable = comfortable_[size_t(limb)];
        Vec3 d = tipTarget(limb) - base;
        float length = d.length();
        if (length > comfortable) out = d * ((length - comfortable) / length);
    }
    const EffectorGoal& b = g_.effectors[size_t(limbBase(limb))];
    float wb = effective(b.positionWeight, g_.weight);
    if (wb > 0) out += (b.position - base) * wb;
    return out;
}

// One round of the body pass; returns the largest excess of the limbs the body can help, as it
// started, and their summed excess in `total`.
float Pass::bodyStep(float& total) {
    std::array<Vec3, kLimbCount> d;
    float largest = 0, pulls = 0;
    Vec3 pull;
    total = 0;
    for (int l = 0; l < kLimbCount; ++l) {
        d[size_t(l)] = excess(l);
        if (movable_[size_t(l)]) {
            float length = d[size_t(l)].length();
            largest = std::max(largest, length);
            total += length;
        }
        float w = std::clamp(g_.limbs[size_t(l)].pull, 0.0f, 1.0f);
        if (d[size_t(l)].lengthSquared() > 0) {
            pull += d[size_t(l)] * w;
            pulls += w;
        }
    }
    if (largest < kBodyTolerance * size_) return largest;
    const EffectorGoal& body = g_.effectors[size_t(BodyEffectorType::Body)];
    float freeMove = 1 - effective(body.positionWeight, g_.weight);
    if (freeMove > 0 && pulls > 0) {
        p_.position[P::kPelvis] += pull * (freeMove / std::max(pulls, 1.0f));
        forwardBody(P::kPelvis);
        for (int l = 0; l < kLimbCount; ++l) d[size_t(l)] = excess(l);
    }
    // Turning about a pivot to move some bases: a Gauss-Newton step on the small-angle rotation.
    auto turnToward = [&](int bone, float share) {
        Vec3 pivot = p_.position[size_t(bone)], w;
        float norm = 0;
        for (int l = 0; l < kLimbCount; ++l) {
            int base = P::limbBone(l, 0);
            if (!(below_[size_t(bone)] >> base & 1u)) continue;
            // The spine does most of the arms' work when there is one.
            float c = bone != P::kPelvis || l >= 2 || p_.spineCount == 0 ? 1.0f : 0.3f;
            Vec3 r = p_.position[size_t(base)] - pivot;
            w += Vec3::cross(r, d[size_t(l)]) * c;
            norm += r.lengthSquared() * c;
        }
        if (norm <= 0) return;
        turn(bone, rotationFromVector(w * (share / norm), kMaxBodyStep));
        forwardBody(bone);
        for (int l = 0; l < kLimbCount; ++l) d[size_t(l)] = excess(l);
    };
    float freeTurn = 1 - effective(body.rotationWeight, g_.weight);
    if (freeTurn > 0) turnToward(P::kPelvis, freeTurn);
    // Each spine bone that carries a limb takes its share of what is left; the last takes all of it.
    int left = helpers_;
    for (int k = 0; k < p_.spineCount && left > 0; ++k)
        if (carriesLimb(P::kSpine + k)) turnToward(P::kSpine + k, 1.0f / float(left--));
    return largest;
}

// Whether a limb that the body can help still has its target beyond its exact reach.
bool Pass::outOfReach() const {
    for (int l = 0; l < kLimbCount; ++l) {
        if (!movable_[size_t(l)] || effective(g_.effectors[size_t(limbTip(l))].positionWeight, g_.weight) <= 0)
            continue;
        if (Vec3::distance(tipTarget(l), p_.position[size_t(P::limbBone(l, 0))]) > knee_[size_t(l)]) return true;
    }
    return false;
}

// Rounds until the limbs that the body can help are within comfortable reach, or no round gains.
void Pass::bodyPass() {
    const EffectorGoal& body = g_.effectors[size_t(BodyEffectorType::Body)];
    bool pelvisFree = effective(body.positionWeight, g_.weight) < 1 || effective(body.rotationWeight, g_.weight) < 1;
    bool any = false;
    for (int l = 0; l < kLimbCount; ++l) {
        // A leg hangs from the pelvis alone; an arm also from the spine.
        movable_[size_t(l)] = pelvisFree || (l < 2 && p_.spineCount > 0);
        any = any || movable_[size_t(l)];
    }
    if (!any) return;
    helpers_ = 0;
    for (int k = 0; k < p_.spineCount; ++k) helpers_ += carriesLimb(P::kSpine + k) ? 1 : 0;
    // A round may lose a little while the spine's bones share out the work, so the pass ends only
    // after a few rounds in a row that do not improve on the best.
    float best = 0;
    int stalled = 0;
    for (int i = 0; i < kBodyRounds; ++i) {
        float total = 0;
        if (bodyStep(total) < kBodyTolerance * size_) break;
        // While a target lies in a limb's soft last stretch, any gain still makes the tip exact.
        bool short_ = outOfReach();
        if (i == 0 || total < best * (1 - (short_ ? kBodyMinGain * 0.01f : kBodyMinGain))) {
            best = std::min(i == 0 ? total : best, total);
            stalled = 0;
        } else if (++stalled >= (short_ ? 8 : 2)) {
            break;
        }
    }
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
// from `knee` on (the last kSoftReach of its length, as a rule) so that the joint never snaps straight.
float softReach(float d, float upper, float lower, float knee) {
    float full = upper + lower;
    float soft = full - knee;
    float span = d <= knee ? d : soft < 1e-6f * full ? full : full - soft * std::exp(-(d - knee) / soft);
    return std::clamp(span, std::fabs(upper - lower) + 1e-5f * full, full);
}

// The limb's natural hinge (elbows out, down and back; knees forward) when it points along unit `a`,
// carried from a direction the limb reaches comfortably; `trust` falls to 0 where that carry fails.
Vec3 Pass::naturalBend(int limb, Vec3 a, float& trust) const {
    int parent = p_.parent[size_t(P::limbBone(limb, 0))];
    Quat carry = parent >= 0 ? p_.rotation[size_t(parent)] * animRot_[size_t(parent)].inverse() : Quat{};
    float side = limb == 0 || limb == 2 ? -1.0f : 1.0f;
    bool arm = limb < 2;
    Vec3 reference = arm ? right_ * side + forward_ * 0.2f - up_ * 0.2f : -up_ + forward_ * 0.7f;
    Vec3 pole = arm ? -up_ - forward_ * 0.5f + right_ * (0.3f * side) : forward_;
    reference = (carry * reference).normalized();
    pole = perpendicular(carry * pole, reference).normalized();
    trust = carryTrust(reference, a);
    return perpendicular(between(reference, a, pole) * pole, a).normalized();
}

// Where the limb's start gives no bend: the rest pose's bend carried to unit `a` by the shortest turn
// from the rest direction, as far as the rest limb is bent and that turn can be trusted, and the
// natural hinge for the rest; `trust` falls to 0 where neither carry holds.
Vec3 Pass::fallbackBend(int limb, Vec3 a, float& trust) const {
    Vec3 natural = naturalBend(limb, a, trust);
    if (!rest_ || !rest_->known[size_t(limb)]) return natural;
    int parent = p_.parent[size_t(P::limbBone(limb, 0))];
    Quat frame = parent >= 0 ? p_.rotation[size_t(parent)] : Quat{};
    Vec3 axis = frame * rest_->axis[size_t(limb)], bend = frame * rest_->bend[size_t(limb)];
    Vec3 carried = perpendicular(between(axis, a, bend.normalized()) * bend.normalized(), a).normalized();
    float own = std::clamp(bend.length() / 0.03f, 0.0f, 1.0f) * carryTrust(axis, a);
    trust = own + (1 - own) * trust;
    Vec3 mixed = perpendicular(carried * own + natural * (1 - own), a).normalized();
    return mixed.lengthSquared() > 0 ? mixed : natural;
}

void Pass::solveLimb(int limb) {
    int base = P::limbBone(limb, 0), mid = P::limbBone(limb, 1), tip = P::limbBone(limb, 2);
    const LimbSettings& s = g_.limbs[size_t(limb)];
    const EffectorGoal& e = g_.effectors[size_t(limbTip(limb))];
    float wp = effective(e.positionWeight, g_.weight), wr = effective(e.rotationWeight, g_.weight);
    float bend = s.hasBendGoal ? effective(s.bendGoalWeight, g_.weight) : 0;
    float keep = effective(s.maintainRotationWeight, g_.weight);
    Quat animTip = animRot_[size_t(tip)];
    int parent = p_.parent[size_t(base)];
    Quat frame = parent >= 0 ? p_.rotation[size_t(parent)] : Quat{};
    if (wp > 0 || bend > 0) {
        Vec3 b = p_.position[size_t(base)], m = p_.position[size_t(mid)], t = p_.position[size_t(tip)];
        float upper = upper_[size_t(limb)], lower = lower_[size_t(limb)];
        Vec3 a0 = (t - b).normalized();
        if (a0.lengthSquared() == 0) a0 = (m - b).normalized();
        Vec3 goal = wp > 0 ? tipTarget(limb) : t;
        Vec3 a1 = (goal - b).normalized();
        if (a1.lengthSquared() == 0) a1 = a0;

        // The start pose's own bend, where it is bent; the natural hinge where it is straight.
        Vec3 bent = perpendicular(m - b, a0);
        // A limb bent the slightest bit keeps that bend while its target sits on the animated tip.
        float on = onAnimated_[size_t(limb)];
        float bentTrust = std::clamp(bent.length() / ((0.03f * (1 - on) + 1e-3f * on) * upper), 0.0f, 1.0f);
        float trust0, trust1;
        Vec3 natural0 = fallbackBend(limb, a0, trust0), natural1 = fallbackBend(limb, a1, trust1);
        Vec3 n0 = perpendicular(bent.normalized() * bentTrust + natural0 * (1 - bentTrust), a0).normalized();
        if (n0.lengthSquared() == 0) n0 = anyPerpendicular(a0);
        // Where the limb is asked to point, the start pose's bend carried there by the shortest turn,
        // giving way to the natural hinge the further the limb turns from its start: a bend carried
        // round a loop comes back turned, and a pass that starts from the last would keep that.
        Vec3 carried = perpendicular(between(a0, a1, n0) * n0, a1).normalized();
        float turned = std::acos(std::clamp(Vec3::dot(a0, a1), -1.0f, 1.0f)) / math::kPi;
        float own = bentTrust * carryTrust(a0, a1) * std::max(0.0f, 1 - kGiveWay * turned);
        Vec3 n1 = perpendicular(carried * own + natural1 * (1 - own), a1).normalized();
        float trust = own + (1 - own) * trust1;
        // The bend of the last pass goes on from where it was, and comes round to that one only
        // gradually, so that no path of the target makes it flip.
        if (bends_ && bends_->known[size_t(limb)]) {
            Vec3 axisBefore = frame * bends_->axis[size_t(limb)], bendBefore = frame * bends_->bend[size_t(limb)];
            Vec3 kept = perpendicular(between(axisBefore, a1, bendBefore) * bendBefore, a1).normalized();
            // A target on the animated tip takes the animated bend at once.
            float rate = kMaxBendTurn * trust + math::kPi * own * on;
            if (kept.lengthSquared() > 0) n1 = n1.lengthSquared() > 0 ? turnAbout(kept, n1, a1, rate) : kept;
        }
        if (n1.lengthSquared() == 0) n1 = anyPerpendicular(a1);
        if (bends_) {
            Quat toFrame = frame.inverse();
            bends_->axis[size_t(limb)] = (toFrame * a1).normalized();
            bends_->bend[size_t(limb)] = (toFrame * n1).normalized();
            bends_->known[size_t(limb)] = true;
        }
        if (bend > 0) {
            Vec3 toGoal = perpendicular(s.bendGoal - b, a1).normalized();
            Vec3 mixed = perpendicular(n1 * (1 - bend) + toGoal * bend, a1);
            if (mixed.lengthSquared() > 1e-8f) n1 = mixed.normalized();
        }

        float span = softReach(Vec3::distance(goal, b), upper, lower, knee_[size_t(limb)]);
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
    } else if (bends_) {
        bends_->known[size_t(limb)] = false;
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
    bodyPass();
    forward();
    for (int l = 0; l < kLimbCount; ++l) solveLimb(l);
    turnHead();
}

}  // namespace

BipedRest BipedRest::of(const BipedPose& pose) {
    BipedRest r;
    if (!pose.complete()) return r;
    for (int l = 0; l < kLimbCount; ++l) {
        Vec3 b = pose.position[size_t(P::limbBone(l, 0))], m = pose.position[size_t(P::limbBone(l, 1))];
        Vec3 t = pose.position[size_t(P::limbBone(l, 2))];
        float upper = Vec3::distance(m, b);
        Vec3 axis = (t - b).normalized();
        if (axis.lengthSquared() == 0 || upper <= 0) continue;
        int parent = pose.parent[size_t(P::limbBone(l, 0))];
        Quat toFrame = parent >= 0 ? pose.rotation[size_t(parent)].inverse() : Quat{};
        r.axis[size_t(l)] = (toFrame * axis).normalized();
        r.bend[size_t(l)] = toFrame * (perpendicular(m - b, axis) / upper);
        r.known[size_t(l)] = true;
    }
    return r;
}

void solveBiped(BipedPose& pose, const BipedGoals& goals, BipedBends* bends, const BipedRest* rest) {
    if (goals.weight <= 0 || !pose.complete()) {
        if (bends) *bends = {};
        return;
    }
    Pass(pose, goals, bends, rest).run();
}

}  // namespace zel
