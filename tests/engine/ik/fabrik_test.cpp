/*
 * Checks the FABRIK solver twice: on bare arrays of positions and rotations, then through the
 * component that drives scene transforms. The solver tests build a straight chain of unit bones at
 * the origin, solve it in place, and measure the tip's miss and the bone lengths. The component
 * test spawns a small hierarchy, steps the world, and checks that the bones turn without shifting
 * and that the rest pose comes back at weight zero.
 */
#include "support/world_test.hpp"

#include "engine/ik/fabrik_chain.hpp"
#include "engine/ik/fabrik_solver.hpp"
#include "engine/scene/object.hpp"

#include <vector>

namespace zel::testing {
namespace {

struct Chain {
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
};

// Joints along `dir` from the origin, one unit apart, each turned by `turn`.
Chain straight(int joints, Vec3 dir, Quat turn = {}) {
    Chain c;
    for (int i = 0; i < joints; ++i) {
        c.positions.push_back(dir.normalized() * float(i));
        c.rotations.push_back(turn);
    }
    return c;
}

// Fits only chains from `straight`, whose bones are one unit long and whose base is the origin. A
// solver that stretched a bone or dragged the base to reach its target would fail here.
void expectLengthsKept(const Chain& c) {
    for (size_t i = 0; i + 1 < c.positions.size(); ++i)
        EXPECT_NEAR(Vec3::distance(c.positions[i], c.positions[i + 1]), 1, 1e-4) << i;
    EXPECT_EQ(c.positions[0], Vec3{});
}

TEST(FabrikSolver, ReachesNearTargetsStraightensTowardFarOnes) {
    struct Case {
        const char* name;
        Vec3 target;
    } cases[] = {
        {"to the side", {2, 2, 0}},
        {"on its own axis", {0, 2.5f, 0}},
        {"behind its base", {0.5f, -1, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chain c = straight(5, Vec3::up(), Quat::euler(0, 30, 0));
        solveFabrik(c.positions, c.rotations, k.target, 1);
        EXPECT_LT(Vec3::distance(c.positions.back(), k.target), 1e-3f);
        expectLengthsKept(c);
    }
    // Three units of bone cannot reach ten units away, so the joints must lie in a line toward the
    // target, at x = 0, 1, 2 and 3.
    Chain far = straight(4, Vec3::up());
    Vec3 target{10, 0, 0};
    solveFabrik(far.positions, far.rotations, target, 1);
    for (size_t i = 0; i < far.positions.size(); ++i) EXPECT_EQ(far.positions[i], Vec3(float(i), 0, 0));
    // The rotations carry the bones: each turned the base's way.
    EXPECT_EQ(far.rotations[0] * Vec3::up(), Vec3::right());
}

TEST(FabrikSolver, WeightBlendsFromTheTip) {
    Chain c = straight(4, Vec3::up());
    Vec3 target{1.5f, 1.5f, 0};
    // Half weight moves the tip's goal halfway from its start: between (0, 3, 0) and (1.5, 1.5, 0)
    // that is (0.75, 2.25, 0).
    solveFabrik(c.positions, c.rotations, target, 0.5f);
    EXPECT_LT(Vec3::distance(c.positions.back(), Vec3::lerp({0, 3, 0}, target, 0.5f)), 1e-3f);
    Chain untouched = straight(4, Vec3::up());
    solveFabrik(untouched.positions, untouched.rotations, target, 0);
    EXPECT_EQ(untouched.positions.back(), Vec3(0, 3, 0));
}

TEST(FabrikSolver, SettingsBoundThePassAndTheBendGoalPicksTheSide) {
    Vec3 target{1.5f, 2, 0};
    auto missAfter = [&](int iterations, float tolerance) {
        Chain c = straight(5, Vec3::up());
        FabrikSettings settings;
        settings.iterations = iterations;
        settings.tolerance = tolerance;
        solveFabrik(c.positions, c.rotations, target, 1, settings);
        expectLengthsKept(c);
        return Vec3::distance(c.positions.back(), target);
    };
    // Each limit is tried alone: thirty passes with a fine tolerance arrive, one pass falls short,
    // and a coarse tolerance stops early, with a miss of at most 0.05 * 4 = 0.2.
    EXPECT_LT(missAfter(30, 1e-5f), 1e-3f);
    EXPECT_GT(missAfter(1, 1e-5f), 1e-3f);
    EXPECT_GT(missAfter(30, 0.05f), 1e-3f);
    EXPECT_LE(missAfter(30, 0.05f), 0.05f * 4);
    // A straight chain folds toward its bend goal, on either side, and a kept bend holds that side
    // when the goal is gone.
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        FabrikBend kept;
        FabrikSettings settings;
        settings.hasBendGoal = true;
        settings.bendGoal = {0, 1.5f, side * 2};
        for (int pass = 0; pass < 2; ++pass) {
            // The chain starts straight again in both passes, so in the second, with the goal
            // switched off, `kept` alone carries the side. With the tip at 1.2 the middle joint
            // sits 0.8 off the axis, well past the 0.5 asked for.
            Chain c = straight(3, Vec3::up());
            solveFabrik(c.positions, c.rotations, {0, 1.2f, 0}, 1, settings, &kept);
            EXPECT_GT(c.positions[1].z * side, 0.5f);
            EXPECT_LT(Vec3::distance(c.positions.back(), {0, 1.2f, 0}), 1e-4f);
            settings.hasBendGoal = false;
        }
    }
}

class FabrikChainTest : public WorldTest {};

TEST_F(FabrikChainTest, BendsFromTheAnimatedPoseEachFrameAndOnlyTurns) {
    Object& tail = spawn(R"(
name: Tail
position: [5, 0, 0]
rotation: [0, 45, 0]
components: [{FabrikChain: {bones: [/A, /A/B, /A/B/C, /A/B/C/D]}}]
children:
  - name: A
    children:
      - name: B
        position: [0, 1, 0]
        children:
          - name: C
            position: [0, 1, 0]
            children: [{name: D, position: [0, 1, 0]}]
)");
    auto& chain = *tail.getComponent<FabrikChain>();
    Transform& tip = *tail.transform().find("A/B/C/D");
    Vec3 rest = tip.position();
    // Before any target is set, it is the tip's own position, so the first step moves nothing.
    EXPECT_EQ(chain.target(), rest);
    step();
    EXPECT_EQ(tip.position(), rest);
    Vec3 target = tail.transform().find("A")->position() + Vec3{1, 1.5f, 0.5f};
    chain.setTarget(target);
    for (int frame = 0; frame < 10; ++frame) {
        step();
        ASSERT_LT(Vec3::distance(tip.position(), target), 1e-3f) << frame;
    }
    EXPECT_EQ(tail.transform().find("A/B")->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(tail.transform().position(), Vec3(5, 0, 0));
    chain.setWeight(0);
    // Returning to rest shows that the ten bent frames were not baked into the pose.
    step();
    EXPECT_EQ(tip.position(), rest);
}

}  // namespace
}  // namespace zel::testing
