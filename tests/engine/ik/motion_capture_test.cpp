// The solvers against real human motion: two CMU clips (a walk, a run and jumps), the hips,
// wrists and ankles pinned where the capture has them, each frame solved from the rest pose and
// from the frame before, and once with every limb's motion turned toward the direction it least
// naturally points in. The captured pose is the yardstick: the tips meet their targets, elbows
// and knees bend to the capture's side and turn no faster than it does.

#include "support/capture_biped.hpp"

#include "engine/ik/fabrik_solver.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace zel::testing {
namespace {

using P = BipedPose;

/// What a run over a clip found; limits are checked by the tests.
struct Figures {
    int frames = 0, reachable = 0, leftOut = 0, wrongSide = 0, jumps = 0, nan = 0;
    float worstTip = 0;     ///< Of limb length, on reachable targets.
    float worstLength = 0;  ///< Of limb length.
    std::array<int, kLimbCount> wrongByLimb{};
};

/// Counts what one solved frame gets wrong against the captured one.
class Judge {
public:
    explicit Judge(const CaptureBiped& rig) : rig_(rig) {}

    /// `bones` gives, for each limb, the solved base, middle and tip positions and the base's and middle's rotations.
    struct Limb {
        Vec3 base, mid, tip;
        Quat upper, lower;
        Quat frame;  ///< The world rotation of the bone the limb hangs from.
    };

    void frame(const P& captured, const std::array<Limb, kLimbCount>& solved, const std::array<Vec3, kLimbCount>& goal,
               int limbs) {
        ++f.frames;
        bool targetsStill = havePrevious_;
        for (int l = 0; l < limbs; ++l)
            if (havePrevious_ && Vec3::distance(goal[size_t(l)], lastGoal_[size_t(l)]) > 0.05f * length(l))
                targetsStill = false;
        for (int l = 0; l < limbs; ++l) {
            const Limb& s = solved[size_t(l)];
            float L = length(l);
            bool finite = std::isfinite(s.tip.x + s.tip.y + s.tip.z + s.mid.x + s.mid.y + s.mid.z + s.upper.w +
                                        s.lower.w + s.upper.x + s.lower.x);
            if (!finite) {
                ++f.nan;
                continue;
            }
            // Bones keep their lengths.
            float upper = Vec3::distance(rig_.rest.position[size_t(P::limbBone(l, 0))],
                                         rig_.rest.position[size_t(P::limbBone(l, 1))]);
            float lower = L - upper;
            f.worstLength = std::max({f.worstLength, std::fabs(Vec3::distance(s.base, s.mid) - upper) / L,
                                      std::fabs(Vec3::distance(s.mid, s.tip) - lower) / L});
            // Reachable: outside the soft last 2% of the limb's length from where the body put its base.
            // The capture reaches some targets that ours cannot: its collar bones move too.
            float span = Vec3::distance(goal[size_t(l)], s.base);
            if (span <= 0.98f * L) {
                ++f.reachable;
                f.worstTip = std::max(f.worstTip, Vec3::distance(s.tip, goal[size_t(l)]) / L);
            } else if (Vec3::distance(goal[size_t(l)], captured.position[size_t(P::limbBone(l, 0))]) <= 0.98f * L) {
                ++f.leftOut;
            }
            // The bend's side, where the capture's limb is clearly bent.
            Vec3 cb = captured.position[size_t(P::limbBone(l, 0))], cm = captured.position[size_t(P::limbBone(l, 1))],
                 ct = captured.position[size_t(P::limbBone(l, 2))];
            Vec3 cAxis = (ct - cb).normalized(), sAxis = (s.tip - s.base).normalized();
            float capturedBend = Vec3::angle(cm - cb, ct - cm);
            // Each side as seen from its own body: the limb's parent bone, which for an arm the spine
            // may have left turned otherwise than the capture's.
            Vec3 cSide = perpendicularTo(cm - cb, cAxis), sSide = perpendicularTo(s.mid - s.base, sAxis);
            cSide = captured.rotation[size_t(captured.parent[size_t(P::limbBone(l, 0))])].inverse() * cSide;
            sSide = s.frame.inverse() * sSide;
            if (capturedBend > 20 && sSide.length() > 0.02f * L && Vec3::dot(cSide, sSide) < 0) {
                ++f.wrongSide;
                ++f.wrongByLimb[size_t(l)];
            }
            // No bone turns much faster than the captured one.
            Quat cu = captured.rotation[size_t(P::limbBone(l, 0))], cl = captured.rotation[size_t(P::limbBone(l, 1))];
            if (targetsStill) {
                const Limb& was = last_[size_t(l)];
                bool jumped =
                    (Quat::angle(was.upper, s.upper) > 30 && Quat::angle(lastCaptured_[size_t(l)][0], cu) < 15) ||
                    (Quat::angle(was.lower, s.lower) > 30 && Quat::angle(lastCaptured_[size_t(l)][1], cl) < 15);
                if (jumped) ++f.jumps;
            }
            last_[size_t(l)] = s;
            lastCaptured_[size_t(l)] = {cu, cl};
        }
        lastGoal_ = goal;
        havePrevious_ = true;
    }

    float length(int l) const { return rig_.limbLength[size_t(l)]; }

    Figures f;

private:
    static Vec3 perpendicularTo(Vec3 v, Vec3 axis) { return v - axis * Vec3::dot(v, axis); }

    const CaptureBiped& rig_;
    bool havePrevious_ = false;
    std::array<Limb, kLimbCount> last_{};
    std::array<std::array<Quat, 2>, kLimbCount> lastCaptured_{};
    std::array<Vec3, kLimbCount> lastGoal_{};
};

void print(const char* solver, const char* file, const char* start, const Figures& f) {
    std::printf(
        "%-9s %-10s %-13s frames %5d  reachable %5d  worst tip %.2e  wrong side %4d  jumps %4d  nan %d  "
        "length %.1e\n",
        solver, file, start, f.frames, f.reachable, f.worstTip, f.wrongSide, f.jumps, f.nan, f.worstLength);
    std::printf("   left out of reach %d; wrong by limb %d %d %d %d\n", f.leftOut, f.wrongByLimb[0], f.wrongByLimb[1],
                f.wrongByLimb[2], f.wrongByLimb[3]);
}

void expectSound(const Figures& f) {
    EXPECT_GT(f.reachable, f.frames);  // most limbs of most frames
    EXPECT_LE(f.worstTip, 1e-3f);
    EXPECT_EQ(f.wrongSide, 0);
    EXPECT_EQ(f.jumps, 0);
    EXPECT_EQ(f.nan, 0);
    EXPECT_LE(f.worstLength, 1e-4f);
}

// Judges a full-body pass: its four limbs against the captured pose and the tip targets of `goals`.
void judgeSolved(Judge& judge, const P& captured, const P& pose, const BipedGoals& goals) {
    std::array<Judge::Limb, kLimbCount> limbs;
    std::array<Vec3, kLimbCount> goal;
    for (int l = 0; l < kLimbCount; ++l) {
        int b = P::limbBone(l, 0), m = P::limbBone(l, 1), t = P::limbBone(l, 2);
        limbs[size_t(l)] = {pose.position[size_t(b)], pose.position[size_t(m)],
                            pose.position[size_t(t)], pose.rotation[size_t(b)],
                            pose.rotation[size_t(m)], pose.rotation[size_t(pose.parent[size_t(b)])]};
        goal[size_t(l)] = goals.effectors[size_t(limbTip(l))].position;
    }
    judge.frame(captured, limbs, goal, kLimbCount);
}

class MotionCapture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(captureFile(GetParam())))
            GTEST_FAIL() << "missing " << captureFile(GetParam()) << ": install the package assimp-testmodels";
    }
};

TEST_P(MotionCapture, FullBodySolverFollowsTheCapture) {
    CaptureBiped rig(readBvh(captureFile(GetParam())));
    for (bool fromRest : {true, false}) {
        SCOPED_TRACE(fromRest ? "from the rest pose" : "from the previous frame");
        Judge judge(rig);
        P pose = rig.rest, captured = rig.rest;
        BipedBends bends;
        P previous = rig.rest;
        for (int frame = 0; frame < rig.frameCount(); ++frame) {
            rig.take(frame, captured);
            if (fromRest) {
                pose = rig.rest;
            } else {
                // The spine has no pose of its own to come back to when each pass starts from the last:
                // only the hips and the limbs' tips are pinned, so a spine fed its own solved turns wanders
                // (past 120 degrees over the walk) and its arms are then judged against a torso that is
                // elsewhere. The game's passes start from the animated pose every frame, and so does the
                // spine here: it starts from rest and the limbs carry their last bend over.
                for (int i = 0; i < P::kLimbs; ++i) {
                    pose.position[size_t(i)] = rig.rest.position[size_t(i)];
                    pose.rotation[size_t(i)] = rig.rest.rotation[size_t(i)];
                }
                for (int i = P::kLimbs; i < P::kBoneCount; ++i) {
                    // Keep the limb bone's turn relative to its parent, put back on the rested parent.
                    int parent = pose.parent[size_t(i)];
                    if (parent >= P::kLimbs) continue;
                    Quat local = previous.rotation[size_t(parent)].inverse() * previous.rotation[size_t(i)];
                    pose.rotation[size_t(i)] = pose.rotation[size_t(parent)] * local;
                    pose.position[size_t(i)] = rig.rest.position[size_t(i)];
                }
                for (int i = P::kLimbs; i < P::kBoneCount; ++i) {
                    int parent = pose.parent[size_t(i)];
                    if (parent < P::kLimbs) continue;
                    Quat local = previous.rotation[size_t(parent)].inverse() * previous.rotation[size_t(i)];
                    Vec3 offset = rig.rest.rotation[size_t(parent)].inverse() *
                                  (rig.rest.position[size_t(i)] - rig.rest.position[size_t(parent)]);
                    pose.rotation[size_t(i)] = pose.rotation[size_t(parent)] * local;
                    pose.position[size_t(i)] = pose.position[size_t(parent)] + pose.rotation[size_t(parent)] * offset;
                }
            }
            BipedGoals goals = CaptureBiped::pinned(captured);
            solveBiped(pose, goals, &bends);
            previous = pose;
            judgeSolved(judge, captured, pose, goals);
        }
        print("full body", GetParam(), fromRest ? "from rest" : "from previous", judge.f);
        expectSound(judge.f);
    }
}

// The capture's limbs turned about their bases so that each limb swings about the direction it
// least naturally points in: an arm across the chest, a little back and up; a leg up and back.
// The captured motion keeps its bends and speeds, and the figure's torso stays at rest.
TEST_P(MotionCapture, FullBodySolverFollowsTheCaptureTurnedToItsLeastNaturalDirections) {
    CaptureBiped rig(readBvh(captureFile(GetParam())));
    // The rest skeleton faces -z with its left toward +x.
    const Vec3 right{-1, 0, 0}, up{0, 1, 0}, ahead{0, 0, -1};
    std::array<Quat, kLimbCount> turn;
    for (int l = 0; l < kLimbCount; ++l) {
        float side = l == 0 || l == 2 ? -1.0f : 1.0f;
        Vec3 least = l < 2 ? -(right * side + ahead * 0.2f - up * 0.2f) : up + ahead * -0.7f;
        turn[size_t(l)] = Quat::fromToRotation(Vec3::down(), least.normalized());
    }
    P captured = rig.rest, turned = rig.rest;
    auto turnCapture = [&] {
        turned = rig.rest;
        for (int l = 0; l < kLimbCount; ++l) {
            int b = P::limbBone(l, 0), parent = captured.parent[size_t(b)];
            // Captured offsets from the limb's base, in its parent's frame, turned, and put on the rested parent.
            Quat into =
                rig.rest.rotation[size_t(parent)] * turn[size_t(l)] * captured.rotation[size_t(parent)].inverse();
            for (int j = 0; j < 3; ++j) {
                int bone = P::limbBone(l, j);
                turned.position[size_t(bone)] = rig.rest.position[size_t(b)] +
                                                into * (captured.position[size_t(bone)] - captured.position[size_t(b)]);
                turned.rotation[size_t(bone)] = into * captured.rotation[size_t(bone)];
            }
        }
    };
    // The figure's rest pose bends each limb as the motion first clearly does; each frame starts straight.
    P bent = rig.rest;
    for (int l = 0; l < kLimbCount; ++l)
        for (int frame = 0; frame < rig.frameCount(); ++frame) {
            rig.take(frame, captured);
            Vec3 b = captured.position[size_t(P::limbBone(l, 0))], m = captured.position[size_t(P::limbBone(l, 1))];
            if (Vec3::angle(m - b, captured.position[size_t(P::limbBone(l, 2))] - m) < 30) continue;
            turnCapture();
            for (int j = 0; j < 3; ++j) {
                bent.position[size_t(P::limbBone(l, j))] = turned.position[size_t(P::limbBone(l, j))];
                bent.rotation[size_t(P::limbBone(l, j))] = turned.rotation[size_t(P::limbBone(l, j))];
            }
            break;
        }
    BipedRest rest = BipedRest::of(bent);
    Judge judge(rig);
    BipedBends bends;
    for (int frame = 0; frame < rig.frameCount(); ++frame) {
        rig.take(frame, captured);
        turnCapture();
        P pose = rig.rest;
        BipedGoals goals = CaptureBiped::pinned(turned);
        solveBiped(pose, goals, &bends, &rest);
        judgeSolved(judge, turned, pose, goals);
    }
    print("full body", GetParam(), "turned", judge.f);
    expectSound(judge.f);
}

TEST_P(MotionCapture, FabrikFollowsTheCapture) {
    CaptureBiped rig(readBvh(captureFile(GetParam())));
    for (bool fromRest : {true, false}) {
        SCOPED_TRACE(fromRest ? "from the rest pose" : "from the previous frame");
        Judge judge(rig);
        P captured = rig.rest;
        std::array<std::array<Vec3, 3>, kLimbCount> pos;
        std::array<std::array<Quat, 3>, kLimbCount> rot;
        auto restLimb = [&](int l) {
            for (int j = 0; j < 3; ++j) {
                pos[size_t(l)][size_t(j)] = rig.rest.position[size_t(P::limbBone(l, j))];
                rot[size_t(l)][size_t(j)] = rig.rest.rotation[size_t(P::limbBone(l, j))];
            }
        };
        for (int l = 0; l < kLimbCount; ++l) restLimb(l);
        std::array<FabrikBend, kLimbCount> bends;
        for (int frame = 0; frame < rig.frameCount(); ++frame) {
            rig.take(frame, captured);
            std::array<Judge::Limb, kLimbCount> limbs;
            std::array<Vec3, kLimbCount> goal;
            for (int l = 0; l < kLimbCount; ++l) {
                if (fromRest) restLimb(l);
                // The chain hangs from where the capture has the limb's base.
                Vec3 shift = captured.position[size_t(P::limbBone(l, 0))] - pos[size_t(l)][0];
                for (Vec3& p : pos[size_t(l)]) p += shift;
                goal[size_t(l)] = captured.position[size_t(P::limbBone(l, 2))];
                // A bend goal as a game would hang it on the body: before the knee; for an arm, out, down
                // and behind the elbow as the arm points sideways, turned along as the arm swings from there.
                FabrikSettings settings;
                settings.hasBendGoal = true;
                Quat body = captured.rotation[size_t(captured.parent[size_t(P::limbBone(l, 0))])];
                // The mirrored capture faces -z, its left side toward +x.
                Vec3 ahead = body * Vec3::back(), up = body * Vec3::up();
                Vec3 side = body * Vec3::right() * (l == 0 || l == 2 ? 1.0f : -1.0f);
                Vec3 base = captured.position[size_t(P::limbBone(l, 0))];
                Vec3 towards = ahead;
                if (l < 2) {
                    Vec3 reference = (side + ahead * 0.2f - up * 0.2f).normalized();
                    Vec3 pole = -up - ahead * 0.5f + side * 0.3f;
                    pole = (pole - reference * Vec3::dot(pole, reference)).normalized();
                    Vec3 aim = (goal[size_t(l)] - base).normalized();
                    towards = Quat::fromToRotation(reference, aim) * pole;
                }
                settings.bendGoal = base + towards * rig.limbLength[size_t(l)];
                bends[size_t(l)].frame = body;
                solveFabrik(pos[size_t(l)], rot[size_t(l)], goal[size_t(l)], 1, settings, &bends[size_t(l)]);
                limbs[size_t(l)] = {
                    pos[size_t(l)][0], pos[size_t(l)][1],
                    pos[size_t(l)][2], rot[size_t(l)][0],
                    rot[size_t(l)][1], captured.rotation[size_t(captured.parent[size_t(P::limbBone(l, 0))])]};
            }
            judge.frame(captured, limbs, goal, kLimbCount);
        }
        print("fabrik", GetParam(), fromRest ? "from rest" : "from previous", judge.f);
        expectSound(judge.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, MotionCapture, ::testing::Values("01_01.bvh", "01_03.bvh"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

// Awkward paths for the right hand of the capture's skeleton, the hips held: the target walks a
// path (given from the shoulder, in arm lengths, in the figure's own right, up and ahead) in small
// steps, each frame solved from the rest pose as a game frame starts from the animated one.
struct AwkwardPath {
    const char* name;
    std::vector<Vec3> waypoints;
};

// What went wrong along a path: bend flips and jumps between frames, misses, NaN, stretched bones.
struct PathFigures {
    int flips = 0, jumps = 0, nan = 0, frames = 0;
    float worstTip = 0, worstLength = 0;
};

template <class Solve>
PathFigures walk(const AwkwardPath& path, Vec3 shoulder, float upperLength, float L, Solve solve) {
    // The rest skeleton faces -z with its left toward +x: its right is -x.
    auto place = [&](Vec3 p) { return shoulder + Vec3{-p.x, p.y, -p.z} * L; };
    PathFigures f;
    Vec3 lastSide, lastTarget;
    Quat lastUpper, lastLower;
    bool first = true;
    for (size_t w = 0; w + 1 < path.waypoints.size(); ++w) {
        Vec3 from = place(path.waypoints[w]), to = place(path.waypoints[w + 1]);
        int steps = std::max(1, int(std::ceil(Vec3::distance(from, to) / (0.01f * L))));
        for (int i = 0; i < steps; ++i) {
            Vec3 target = Vec3::lerp(from, to, float(i + 1) / float(steps));
            Vec3 b, m, t;
            Quat upper, lower;
            solve(target, b, m, t, upper, lower);
            ++f.frames;
            if (!std::isfinite(t.x + t.y + t.z + m.x + m.y + m.z + upper.w + lower.w)) {
                ++f.nan;
                continue;
            }
            f.worstLength = std::max({f.worstLength, std::fabs(Vec3::distance(b, m) - upperLength) / L,
                                      std::fabs(Vec3::distance(m, t) - (L - upperLength)) / L});
            float span = Vec3::distance(target, b);
            // Reachable: short of the soft last stretch, and not so near the shoulder that the arm, its
            // forearm shorter than its upper arm, would have to fold past itself.
            if (span <= 0.97f * L && span >= std::fabs(L - 2 * upperLength) + 0.1f * L)
                f.worstTip = std::max(f.worstTip, Vec3::distance(t, target) / L);
            Vec3 axis = (t - b).normalized();
            Vec3 side = (m - b) - axis * Vec3::dot(m - b, axis);
            bool bent = side.length() > 0.05f * L;
            side = side.normalized();
            // Away from the shoulder itself, where any turn is a small move, a step of 1% of the arm's
            // length turns no bone by 30 degrees (an exact two-bone reach opens fast as it leaves full
            // stretch) and never flips the elbow over.
            if (!first && span >= 0.3f * L && Vec3::distance(lastTarget, b) >= 0.3f * L) {
                if (Quat::angle(lastUpper, upper) > 30 || Quat::angle(lastLower, lower) > 30) ++f.jumps;
                if (bent && lastSide.lengthSquared() > 0 && Vec3::dot(side, lastSide) < 0.5f) ++f.flips;
            }
            lastSide = bent ? side : Vec3{};
            lastTarget = target;
            lastUpper = upper;
            lastLower = lower;
            first = false;
        }
    }
    return f;
}

// Right, up, ahead from the right shoulder, in arm lengths.
const AwkwardPath kAwkwardPaths[] = {
    {"out of reach by 10%",
     {{0.3f, -0.9f, 0.2f}, {0, -1.1f, 0}, {1.1f, 0, 0}, {0, 1.1f, 0}, {0, 0, 1.1f}, {0, 0, -1.1f}}},
    {"to the shoulder and out again", {{0.3f, -0.8f, 0.3f}, {0.02f, 0, 0.01f}, {0, 0, 0}, {0.3f, 0.3f, 0.6f}}},
    {"the hand across the midline",
     {{0.3f, -0.8f, 0.3f},
      {-0.3f, -0.3f, 0.6f},
      {-0.8f, 0.1f, 0.4f},
      {-0.9f, 0.3f, 0.1f},
      {-0.6f, 0.6f, 0.3f},
      {0.3f, -0.8f, 0.3f}}},
    // The natural hinge points the elbow out, down and back: through that direction and out.
    {"through its own bend direction",
     {{0.2f, -0.5f, 0.6f}, {0.2f, -0.6f, -0.5f}, {0.3f, 0.4f, -0.6f}, {0.2f, -0.5f, 0.6f}}},
    // Straight through the directions opposite the arm's rest direction (out to the side) and opposite
    // the side, a little ahead and below, that the natural hinge is carried from: across the chest,
    // a little back and up.
    {"through the opposite of its rest direction",
     {{-0.8f, 0.4f, 0}, {-0.8f, -0.3f, 0}, {-0.8f, 0, 0.4f}, {-0.8f, 0, -0.4f}}},
    {"through the opposite of its hinge reference",
     {{-0.77f, 0.5f, -0.154f}, {-0.77f, -0.2f, -0.154f}, {-0.77f, 0.154f, 0.3f}, {-0.77f, 0.154f, -0.5f}}},
    // Near those and round them.
    {"through the opposite of its references",
     {{-0.2f, 0.1f, 0.8f},
      {-0.8f, 0.2f, -0.2f},
      {-0.7f, 0.4f, -0.2f},
      {-0.8f, 0.3f, 0.3f},
      {-0.6f, -0.3f, 0.4f},
      {-0.2f, 0.1f, 0.8f}}},
};

class AwkwardPaths : public ::testing::TestWithParam<AwkwardPath> {};

TEST_P(AwkwardPaths, MotionCaptureSkeletonsRightArm) {
    CaptureBiped rig(readBvh(captureFile("01_01.bvh")));
    const int limb = 1;
    int b = P::limbBone(limb, 0), m = P::limbBone(limb, 1), t = P::limbBone(limb, 2);
    float L = rig.limbLength[limb], upper = Vec3::distance(rig.rest.position[size_t(b)], rig.rest.position[size_t(m)]);
    Vec3 shoulder = rig.rest.position[size_t(b)];
    {
        SCOPED_TRACE("full body");
        BipedBends bends;
        BipedGoals goals = CaptureBiped::pinned(rig.rest);
        for (int l = 0; l < kLimbCount; ++l)
            goals.effectors[size_t(limbTip(l))].positionWeight = l == limb ? 1.0f : 0.0f;
        PathFigures f =
            walk(GetParam(), shoulder, upper, L, [&](Vec3 target, Vec3& pb, Vec3& pm, Vec3& pt, Quat& qu, Quat& ql) {
                P pose = rig.rest;
                goals.effectors[size_t(limbTip(limb))].position = target;
                solveBiped(pose, goals, &bends);
                pb = pose.position[size_t(b)], pm = pose.position[size_t(m)], pt = pose.position[size_t(t)];
                qu = pose.rotation[size_t(b)], ql = pose.rotation[size_t(m)];
            });
        EXPECT_EQ(f.nan, 0);
        EXPECT_EQ(f.flips, 0);
        EXPECT_EQ(f.jumps, 0);
        EXPECT_LE(f.worstTip, 1e-3f);
        EXPECT_LE(f.worstLength, 1e-4f);
    }
    {
        SCOPED_TRACE("fabrik, from a straight arm with no bend goal");
        FabrikBend bend;
        PathFigures f =
            walk(GetParam(), shoulder, upper, L, [&](Vec3 target, Vec3& pb, Vec3& pm, Vec3& pt, Quat& qu, Quat& ql) {
                std::array<Vec3, 3> pos = {rig.rest.position[size_t(b)], rig.rest.position[size_t(m)],
                                           rig.rest.position[size_t(t)]};
                std::array<Quat, 3> rot = {rig.rest.rotation[size_t(b)], rig.rest.rotation[size_t(m)],
                                           rig.rest.rotation[size_t(t)]};
                solveFabrik(pos, rot, target, 1, {}, &bend);
                pb = pos[0], pm = pos[1], pt = pos[2], qu = rot[0], ql = rot[1];
            });
        EXPECT_EQ(f.nan, 0);
        EXPECT_EQ(f.flips, 0);
        EXPECT_EQ(f.jumps, 0);
        EXPECT_LE(f.worstTip, 1e-3f);
        EXPECT_LE(f.worstLength, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ik, AwkwardPaths, ::testing::ValuesIn(kAwkwardPaths), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace zel::testing
