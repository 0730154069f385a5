/*
 * Loads a figure from the real content folder, gives its right-hand effector a full-weight goal,
 * and checks that the solver has brought the hand there after two steps without logging an error.
 */
#include "engine/assets/content_folder.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

class ToyIk : public WorldTest {
protected:
    ToyIk() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }
};

TEST_F(ToyIk, TheShippedFigureReachesARaisedHandTarget) {
    Ref<Object> t = world.resources().loadTemplate("figures/toy_ik");
    ASSERT_TRUE(t);
    EXPECT_TRUE(world.resources().faults().empty()) << world.resources().faults().front().line;
    Object& toy = instantiate(*t);
    auto* ik = toy.find("Model")->getComponent<FullBodyIK>();
    ASSERT_NE(ik, nullptr);
    ASSERT_TRUE(ik->rightHand);
    Transform& hand = *ik->rightHand;
    // The goal is measured from the hand before stepping. The offset is about 0.26 long, far above
    // the 0.001 tolerance, so a hand that does not move fails.
    Vec3 goal = hand.position() + Vec3(0.05f, 0.25f, 0.05f);
    BodyEffector& e = ik->effector(BodyEffectorType::RightHand);
    e.position = goal;
    e.positionWeight = 1;
    step(2);
    EXPECT_LT(Vec3::distance(hand.position(), goal), 0.001f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::testing
