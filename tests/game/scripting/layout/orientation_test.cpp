/*
 * Spawns single objects from scene text and checks their layout components through the base types:
 * one maps distance straight onto z, the other hands out the transform it was pointed at.
 */
#include "game/scripting/layout/orientation.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using Orientation = zel::testing::WorldTest;

TEST_F(Orientation, TheIdentityTransformerKeepsTheStraightLayout) {
    Object& o = spawn("name: Track\nposition: [10, 0, 3]\ncomponents: [IdentitiyOrientationTransformer]");
    auto& t = *o.getComponent<OrientationTransformer>();
    // The object stands at x = 10 and the limit is strict: 1.9 across is inside, 2 is not. The gap
    // of 3 in z does not count.
    EXPECT_TRUE(t.isWithinAffinity({11.9f, 0, 0}));
    EXPECT_FALSE(t.isWithinAffinity({12, 0, 0}));
    EXPECT_EQ(t.getPositionAtDistance(5), Vec3(0, 0, 5));
    EXPECT_EQ(t.getDistance({1, 2, 7}), 7);
    EXPECT_EQ(Vec3::cross(t.getTangent({}), t.getNormal({})), Vec3::up());
}

TEST_F(Orientation, AProviderWithoutATargetGivesNothing) {
    Object& o = spawn("name: P\ncomponents: [SpecificTransformProvider]\nchildren: [{name: Kid}]");
    auto& p = *o.getComponent<TransformProvider>();
    EXPECT_EQ(p.getTransform(), nullptr);
    o.getComponent<SpecificTransformProvider>()->target = &o.child(0).transform();
    EXPECT_EQ(p.getTransform(), &o.child(0).transform());
}

}  // namespace
}  // namespace zel::game
