#include "biped_figure.hpp"
#include "support/world_test.hpp"

#include "engine/ik/ik_system.hpp"

#include <cmath>
#include <cstdio>

namespace zel::testing {
namespace {

class FullBodyIKTest : public WorldTest {};

const char* kTips[] = {"rig:LeftHand", "rig:RightHand", "rig:LeftFoot", "rig:RightFoot"};
const BodyEffectorType kTipTypes[] = {BodyEffectorType::LeftHand, BodyEffectorType::RightHand,
                                      BodyEffectorType::LeftFoot, BodyEffectorType::RightFoot};

// The figure's limbs all hold a little bend, so the target pose is within reach by construction.
bool withinReach(const BipedFigure& f) {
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
        bool placed = shape.oddAxes;
        Vec3 place = placed ? Vec3{3, -1, 2} : Vec3{};
        Quat turn = placed ? Quat::euler(10, 130, -5) : Quat{};
        BipedFigure f = makeBiped(world, shape, place, turn, placed ? 1.7f : 1, 7 + uint64_t(shapeIndex));
        Random random(100 + uint64_t(shapeIndex++));
        float worst = 0, worstLength = 0, worstTurn = 0;
        for (int n = 0; n < 1000; ++n) {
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
            f.randomPose(random, 0.15f);
            step();
            worst = std::max(worst, Vec3::distance(f.bone("rig:Hips").position(), body.position));
            for (int l = 0; l < 4; ++l) {
                worst = std::max(worst, Vec3::distance(f.bone(kTips[l]).position(), f.ik->effector(kTipTypes[l]).position));
                worstTurn = std::max(worstTurn, Quat::angle(f.bone(kTips[l]).rotation(), tipTurns[size_t(l)]));
            }
            for (size_t i = 1; i < f.bones.size(); ++i) {
                float now = Vec3::distance(f.bones[i]->position(), f.bones[size_t(f.parents[i])]->position());
                worstLength = std::max(worstLength, std::fabs(now - f.lengths[i]));
            }
        }
        std::printf("%s worst %g length %g turn %g\n", shape.name, worst, worstLength, worstTurn);
        EXPECT_LT(worst, 0.001f);
        EXPECT_LT(worstLength, 1e-4f);
        EXPECT_LT(worstTurn, 0.05f);
        EXPECT_EQ(f.character->transform().position(), place);
        EXPECT_EQ(f.character->transform().rotation(), turn);
        world.destroyNow(*f.character);
    }
}

}  // namespace
}  // namespace zel::testing
