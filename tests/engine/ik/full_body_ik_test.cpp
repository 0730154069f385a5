/*
 * Runs the full-body solver on generated bipeds and measures where the bones end up. A test
 * typically builds a figure, poses its bones as an animation would, sets positions and weights on
 * effectors, steps the world and then reads the transforms back. Targets have to be written before
 * the step that should meet them. The checks cover accuracy, steadiness from frame to frame, the
 * side to which elbows and knees bend, and leaving the pose alone when nothing is asked of the
 * solver.
 */
#include "biped_figure.hpp"
#include "support/world_test.hpp"

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/ik/ik_system.hpp"

#include <cmath>

namespace zel::testing {
namespace {

class FullBodyIKTest : public WorldTest {};

// Runs parallel to `kTipTypes`: the same index must name the same limb in both, since the loops
// pair a bone with its effector by index.
const char* kTips[] = {"rig:LeftHand", "rig:RightHand", "rig:LeftFoot", "rig:RightFoot"};
const BodyEffectorType kTipTypes[] = {BodyEffectorType::LeftHand, BodyEffectorType::RightHand,
                                      BodyEffectorType::LeftFoot, BodyEffectorType::RightFoot};

// The figure's limbs all hold a little bend, so the target pose is within reach by construction.
bool withinReach(const BipedFigure& f) {
    // Takes the tip's parent and grandparent as the middle and base joints, so a twist bone in
    // between would break it. For an arm of 0.28 + 0.26 = 0.54, a hand farther than about 0.524
    // from the shoulder joint is rejected.
    for (const char* tip : kTips) {
        Transform& t = f.bone(tip);
        Transform& mid = *t.parent();
        Transform& base = *mid.parent();
        float full = Vec3::distance(t.position(), mid.position()) + Vec3::distance(mid.position(), base.position());
        if (Vec3::distance(t.position(), base.position()) > 0.97f * full) return false;
    }
    return true;
}

TEST_F(FullBodyIKTest, RandomPosesAreMetExactlyOnEveryShape) {
    int shapeIndex = 0;
    for (const BipedShape& shape : bipedShapes()) {
        SCOPED_TRACE(shape.name);
        // Only the shape with random bone axes is also moved, turned and scaled, so a mix-up
        // between world space and the character's space shows up there.
        bool placed = shape.oddAxes;
        Vec3 place = placed ? Vec3{3, -1, 2} : Vec3{};
        Quat turn = placed ? Quat::euler(10, 130, -5) : Quat{};
        BipedFigure f = makeBiped(world, shape, place, turn, placed ? 1.7f : 1, 7 + uint64_t(shapeIndex));
        Random random(100 + uint64_t(shapeIndex++));
        float worst = 0, worstLength = 0, worstTurn = 0;
        for (int n = 0; n < 1000; ++n) {
            // Draws poses until the limbs are all bent enough. The effectors then copy this pose,
            // which proves that a solution exists for the same skeleton.
            do f.randomPose(random, 0.15f);
            while (!withinReach(f));
            BodyEffector& body = f.ik->effector(BodyEffectorType::Body);
            body.position = f.bone("rig:Hips").position();
            body.positionWeight = 1;
            std::array<Quat, 4> tipTurns;
            for (int l = 0; l < 4; ++l) {
                BodyEffector& e = f.ik->effector(kTipTypes[l]);
                e.position = f.bone(kTips[l]).position();
                e.rotation = tipTurns[size_t(l)] = f.bone(kTips[l]).rotation();
                e.positionWeight = e.rotationWeight = 1;
            }
            // A second, unrelated pose becomes the starting point, so the solver has to travel to
            // the recorded targets. It needs no reach check, because nothing is aimed at it.
            f.randomPose(random, 0.15f);
            step();
            worst = std::max(worst, Vec3::distance(f.bone("rig:Hips").position(), body.position));
            for (int l = 0; l < 4; ++l) {
                worst =
                    std::max(worst, Vec3::distance(f.bone(kTips[l]).position(), f.ik->effector(kTipTypes[l]).position));
                worstTurn = std::max(worstTurn, Quat::angle(f.bone(kTips[l]).rotation(), tipTurns[size_t(l)]));
            }
            // Starts at 1 because the hips have no parent in the list: their index of -1 would
            // become a huge subscript. The stored lengths are world distances, so they already
            // include the figure's scale.
            for (size_t i = 1; i < f.bones.size(); ++i) {
                float now = Vec3::distance(f.bones[i]->position(), f.bones[size_t(f.parents[i])]->position());
                worstLength = std::max(worstLength, std::fabs(now - f.lengths[i]));
            }
        }
        EXPECT_LT(worst, 0.001f);
        EXPECT_LT(worstLength, 1e-4f);
        EXPECT_LT(worstTurn, 0.05f);
        EXPECT_EQ(f.character->transform().position(), place);
        EXPECT_EQ(f.character->transform().rotation(), turn);
        world.destroyNow(*f.character);
    }
}

// Hinge axis of a limb's middle joint, and its bend in degrees.
float bendOf(const Transform& base, const Transform& mid, const Transform& tip, Vec3& hinge) {
    // The bend is 0 for a straight limb and grows as it folds. Near 0 the cross product almost
    // vanishes and the hinge's direction means little, so callers should look at the bend before
    // trusting the hinge.
    Vec3 upper = (mid.position() - base.position()).normalized(),
         lower = (tip.position() - mid.position()).normalized();
    hinge = Vec3::cross(upper, lower).normalized();
    return Vec3::angle(upper, lower);
}

struct Sweep {
    const char* tip;
    BodyEffectorType type;
    std::vector<Vec3> waypoints;  // from the limb's base, in the figure's space
};

TEST_F(FullBodyIKTest, SweepingAHandAndAFootKeepsElbowAndKneeSteady) {
    // Some waypoints are out of reach on purpose: (-1.5, 0, 0) for an arm 0.54 long, and (0, -2,
    // 0.3) for a leg 0.82 long. The limb must straighten toward them and fold again without a
    // jump.
    std::vector<Sweep> sweeps = {
        {"rig:LeftHand",
         BodyEffectorType::LeftHand,
         {{0, -0.3f, 0.35f},
          {0.45f, -0.1f, 0.25f},
          {0.1f, 0.5f, 0.1f},
          {-0.1f, 0.45f, -0.1f},
          {-0.15f, -0.2f, -0.35f},
          {-1.5f, 0, 0},
          {0, 1.5f, 0.2f},
          {0, -0.3f, 0.35f}}},
        {"rig:RightFoot",
         BodyEffectorType::RightFoot,
         {{0, -0.6f, 0.4f},
          {-0.25f, -0.7f, 0.1f},
          {0, -0.3f, 0.6f},
          {0.3f, -0.6f, 0},
          {0, -0.6f, -0.4f},
          {0, -2, 0.3f},
          {0, -0.6f, 0.4f}}},
    };
    for (Sweep& sweep : sweeps) {
        SCOPED_TRACE(sweep.tip);
        BipedFigure f = makeBiped(world, bipedShapes()[0]);
        BodyEffector& body = f.ik->effector(BodyEffectorType::Body);
        body.pinToBone(1, 1);
        Transform& tip = f.bone(sweep.tip);
        Transform& mid = *tip.parent();
        Transform& base = *mid.parent();
        // Read once, before the sweep: the targets stay relative to this point, while the pinned
        // body is there to keep the limb's base in place.
        Vec3 origin = base.position();
        // The sweep begins where the tip already is, so the first frame asks for no movement and a
        // jump there cannot be blamed on the path.
        sweep.waypoints.insert(sweep.waypoints.begin(), tip.position() - origin);
        Quat restUpper = base.rotation();
        Vec3 restAxis = (mid.position() - base.position()).normalized();
        BodyEffector& e = f.ik->effector(sweep.type);
        e.positionWeight = 1;
        Vec3 lastHinge;
        // A bend is never negative, so -1 marks that there is no earlier frame to compare with.
        float lastBend = -1, worstStep = 0, worstTwist = 0, worstTwistStep = 0;
        int flips = 0;
        Quat lastUpper = base.rotation();
        Vec3 lastAxis = restAxis;
        constexpr int kFrames = 360;
        for (size_t w = 0; w + 1 < sweep.waypoints.size(); ++w)
            for (int i = 0; i < kFrames; ++i) {
                // Stops one frame short of 1, because the next leg starts exactly on that
                // waypoint. The hand's eight legs make 8 * 360 = 2880 frames.
                float t = float(i) / kFrames;
                e.position = origin + Vec3::lerp(sweep.waypoints[w], sweep.waypoints[w + 1], t);
                step();
                Vec3 hinge;
                float bend = bendOf(base, mid, tip, hinge);
                if (lastBend >= 0) {
                    worstStep = std::max(worstStep, std::fabs(bend - lastBend));
                    // A dot product under 0.5 means the hinge turned more than 60 degrees in one
                    // frame. Both bends must exceed 10 degrees, as the hinge of a nearly straight
                    // limb can swing freely without the elbow visibly jumping.
                    if (bend > 10 && lastBend > 10 && Vec3::dot(hinge, lastHinge) < 0.5f) ++flips;
                }
                // Twist of the upper bone about its own axis, this frame and against the rest pose.
                Vec3 axis = (mid.position() - base.position()).normalized();
                // `change` is the bone's whole turn since the last frame and `swing` the shortest
                // turn that moves its axis the same way. The angle between the two is what the
                // bone rolled about itself: 0 if it only swung.
                Quat change = base.rotation() * lastUpper.inverse();
                Quat swing = Quat::fromToRotation(lastAxis, axis);
                worstTwistStep = std::max(worstTwistStep, Quat::angle(swing, change));
                lastAxis = axis;
                // Near the animated direction the arm keeps roughly its animated twist.
                if (Vec3::angle(restAxis, axis) < 60) {
                    Quat fromRest = Quat::fromToRotation(restAxis, axis) * restUpper;
                    worstTwist = std::max(worstTwist, Quat::angle(fromRest, base.rotation()));
                }
                lastUpper = base.rotation();
                lastBend = bend;
                lastHinge = hinge;
            }
        EXPECT_LT(worstStep, 4.0f);
        EXPECT_EQ(flips, 0);
        EXPECT_LT(worstTwistStep, 3.0f);
        EXPECT_LT(worstTwist, 75.0f);
        world.destroyNow(*f.character);
    }
}

TEST_F(FullBodyIKTest, KneesBendForwardAndElbowsKeepTheirAnimatedSide) {
    BipedFigure f = makeBiped(world, bipedShapes()[2]);  // straight limbs: no animated bend to copy
    f.ik->effector(BodyEffectorType::Body).pinToBone(1, 1);
    Transform& foot = f.bone("rig:LeftFoot");
    BodyEffector& e = f.ik->effector(BodyEffectorType::LeftFoot);
    // With the hips pinned, lifting the foot by 0.3 leaves 0.6 between hip and foot for a leg of
    // 0.9, so the knee has to move about 0.34 off the line, and forward is the side expected.
    e.position = foot.position() + Vec3{0, 0.3f, 0};
    e.positionWeight = 1;
    step();
    Transform& knee = *foot.parent();
    EXPECT_GT(knee.position().z, foot.position().z + 0.1f);
    EXPECT_LT(Vec3::distance(foot.position(), e.position), 0.001f);
}

// A limb that the animation holds straight bends as the skeleton's rest pose does, even where that is
// against the natural hinge: here a rest elbow raised above the arm, which the natural hinge would drop.
TEST_F(FullBodyIKTest, AStraightLimbBendsTheWayItsRestPoseDoes) {
    for (bool raisedAtRest : {false, true}) {
        SCOPED_TRACE(raisedAtRest ? "elbow raised at rest" : "straight at rest");
        BipedFigure f = makeBiped(world, bipedShapes()[2]);  // arms level and straight
        Transform& shoulder = f.bone("rig:LeftArm");
        Transform& elbow = f.bone("rig:LeftForeArm");
        Transform& hand = f.bone("rig:LeftHand");
        if (raisedAtRest) {
            // Turned about the figure's forward axis: the upper arm up, the forearm down past level.
            shoulder.setRotation(Quat::angleAxis(-25, Vec3::forward()) * shoulder.rotation());
            elbow.setRotation(Quat::angleAxis(50, Vec3::forward()) * elbow.rotation());
        }
        f.ik->effector(BodyEffectorType::Body).pinToBone(1, 1);
        step();  // the first pass takes the rest pose
        // Confirms the setup before the real check: turned up 25 degrees, a 0.3 upper arm lifts
        // the elbow about 0.13 above the hand.
        ASSERT_EQ(raisedAtRest, elbow.position().y > hand.position().y + 0.05f);
        f.restPose();  // the animation now holds the arm level and straight
        BodyEffector& e = f.ik->effector(BodyEffectorType::LeftHand);
        e.position = shoulder.position() + Vec3{-0.35f, 0, 0};  // drawn in along the arm to 60% of its reach
        e.positionWeight = 1;
        step();
        EXPECT_LT(Vec3::distance(hand.position(), e.position), 0.001f);
        // The bones are 0.3 each and the hand is 0.35 away, so the elbow stands about 0.24 off the
        // line. The 0.1 limit therefore tests the side, not the exact height.
        float lift = elbow.position().y - shoulder.position().y;
        if (raisedAtRest)
            EXPECT_GT(lift, 0.1f);
        else
            EXPECT_LT(lift, -0.1f);
        world.destroyNow(*f.character);
    }
}

TEST_F(FullBodyIKTest, WeightZeroLeavesTheAnimatedPoseAndHalfHoldsHalfway) {
    BipedFigure f = makeBiped(world, bipedShapes()[0]);
    Transform& hand = f.bone("rig:LeftHand");
    Vec3 animated = hand.position();
    std::vector<Quat> before;
    for (Transform* t : f.bones) before.push_back(t->localRotation());
    BodyEffector& e = f.ik->effector(BodyEffectorType::LeftHand);
    e.position = animated + Vec3{0.2f, 0.3f, 0.2f};
    e.positionWeight = 1;
    f.ik->effector(BodyEffectorType::Body).pinToBone(1, 1);
    f.ik->setWeight(0);
    step(3);
    for (size_t i = 0; i < f.bones.size(); ++i) {
        Quat q = f.bones[i]->localRotation();
        // Compared without tolerance: at weight zero the rotations must come through untouched,
        // and even an equal turn with its signs reversed would fail.
        EXPECT_TRUE(q.x == before[i].x && q.y == before[i].y && q.z == before[i].z && q.w == before[i].w) << i;
    }
    f.ik->setWeight(0.5f);
    Vec3 halfway = Vec3::lerp(animated, e.position, 0.5f);
    // Repeated frames catch a solver that starts from its own last result: the hand would go half
    // of the remaining way again, reaching three quarters on the second frame.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        ASSERT_LT(Vec3::distance(hand.position(), halfway), 0.001f) << frame;
    }
}

// The effectors pinned where the animation has the bones: nothing moves, also with limbs held
// straight or stretched past the comfortable reach, and also after many passes.
TEST_F(FullBodyIKTest, TargetsOnTheAnimatedPoseLeaveItAlone) {
    int shapeIndex = 0;
    for (const BipedShape& shape : bipedShapes()) {
        SCOPED_TRACE(shape.name);
        BipedFigure f = makeBiped(world, shape, {}, {}, 1, 3 + uint64_t(shapeIndex));
        Random random(40 + uint64_t(shapeIndex++));
        float worst = 0;
        for (int n = 0; n < 20; ++n) {
            BonePoseLedger::of(world).restore();    // as the animation phase does, before posing anew
            if (n > 0) f.randomPose(random, 0.1f);  // the first pose is the shape's own
            std::vector<Vec3> before;
            for (Transform* t : f.bones) before.push_back(t->position());
            for (int i = 0; i < kEffectorCount; ++i) f.ik->effector(BodyEffectorType(i)).pinToBone(1, i >= 5 ? 1 : 0);
            // The pins are not renewed between these steps, so a small error that grew from pass
            // to pass would add up in `worst`.
            for (int frame = 0; frame < 3; ++frame) {
                step();
                for (size_t i = 0; i < f.bones.size(); ++i) {
                    float d = Vec3::distance(f.bones[i]->position(), before[i]);
                    worst = std::max(worst, d);
                }
            }
        }
        EXPECT_LT(worst, 1e-4f);
        world.destroyNow(*f.character);
    }
}

TEST_F(FullBodyIKTest, BonesFedBackAsTargetsDoNotDrift) {
    BipedFigure f = makeBiped(world, bipedShapes()[3], {1, 0, 0}, Quat::euler(0, 40, 0), 1.3f);
    Transform& hand = f.bone("rig:RightHand");
    BodyEffector& e = f.ik->effector(BodyEffectorType::RightHand);
    e.position = hand.position() + Vec3{-0.1f, 0.25f, 0.15f};
    e.positionWeight = 1;
    step();
    Vec3 held = hand.position();
    for (int frame = 0; frame < 200; ++frame) {
        // The solved pose becomes the next target, so errors would pile up. Over 200 frames the
        // 0.001 limit allows a steady creep of only 0.000005 per frame.
        for (int i = 0; i < kEffectorCount; ++i) f.ik->effector(BodyEffectorType(i)).pinToBone(1, 0);
        step();
    }
    EXPECT_LT(Vec3::distance(hand.position(), held), 0.001f);
}

TEST_F(FullBodyIKTest, ARigWithAMissingBoneWarnsOnceAndDoesNothing) {
    BipedFigure f = makeBiped(world, bipedShapes()[0]);
    // Cleared after `makeBiped`, which has already detected the references, and before the first
    // step. The right arm is still complete, yet it must not move either: one missing bone stops
    // the whole solver.
    f.ik->leftForearm = nullptr;
    BodyEffector& e = f.ik->effector(BodyEffectorType::RightHand);
    Transform& hand = f.bone("rig:RightHand");
    Vec3 before = hand.position();
    e.position = before + Vec3{0, 0.3f, 0};
    e.positionWeight = 1;
    step(5);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("missing", LogLevel::Warning));
    EXPECT_EQ(hand.position(), before);
}

TEST_F(FullBodyIKTest, TargetTransformsAndTheHeadEffectorWorkFromData) {
    Types::get<FullBodyIK>();
    BipedFigure f = makeBiped(world, bipedShapes()[0]);
    Object& goal = world.createObject("Goal");
    Transform& hand = f.bone("rig:LeftHand");
    goal.transform().setPosition(hand.position() + Vec3{0.1f, 0.2f, 0.2f});
    BodyEffector& e = f.ik->effector(BodyEffectorType::LeftHand);
    // No position is given to the effector here. The step has to copy it from the goal's
    // transform, which the check on `e.position` confirms.
    e.target = &goal.transform();
    e.positionWeight = 1;
    Object& look = world.createObject("Look");
    Transform& head = f.bone("rig:Head");
    look.transform().setPosition(head.position() + Vec3{1, 0, 0.2f});
    auto& h = look.addComponent<HeadEffector>();
    h.ik = f.ik;
    step();
    EXPECT_LT(Vec3::distance(hand.position(), goal.transform().position()), 0.001f);
    EXPECT_EQ(e.position, goal.transform().position());
    Vec3 facing = head.rotation() * (f.restLocal.empty() ? Vec3::forward() : Vec3::forward());
    // More than 0.5 means the head faces within 60 degrees of the side. It started facing forward,
    // where this product is 0, and a full turn to the goal is not demanded.
    EXPECT_GT(Vec3::dot(facing, Vec3{1, 0, 0}), 0.5f);
    // Switching off the object that carries the head effector must release the head, so the turn
    // may not linger in the pose.
    look.setActive(false);
    step();
    EXPECT_LT(Vec3::dot(head.rotation() * Vec3::forward(), Vec3{1, 0, 0}), 0.2f);
}

}  // namespace
}  // namespace zel::testing
