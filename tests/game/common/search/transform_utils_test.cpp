/*
 * Runs component searches over small object trees spawned from YAML, then checks bounds, path and
 * angle helpers and the chained transform editor. Tests on the Search fixture need its world for
 * spawning, while the maths test is a plain TEST without one. Search results are compared by
 * pointer with components looked up directly on the spawned objects. Result vectors are cleared
 * before reuse, so a count belongs to one search.
 */
#include "game/common/search/transform_utils.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using zel::testing::Holder;
using zel::testing::Idle;

class Search : public zel::testing::WorldTest {};

// The number passed to find is a depth: 0 looks at the root alone, 1 adds its children, 2 its
// grandchildren. The last flag admits disabled components and those under inactive objects.
TEST_F(Search, FindTestsOnlyTheFirstOfAnObjectAndDescendsThroughInactiveChildren) {
    Object& root = spawn(R"(
name: Root
components: [{Idle: {enabled: false}}, Idle]
children:
  - name: Off
    active: false
    children: [{name: Deep, components: [Idle]}]
  - name: On
    children: [{name: Deeper, components: [Idle]}]
)");
    Transform* t = &root.transform();
    EXPECT_EQ(TransformUtils::find<Idle>(t, 0, false), nullptr);  // the first Idle is disabled: no hit here
    EXPECT_EQ(TransformUtils::find<Idle>(t, 0, true), root.getComponent<Idle>());
    // Depth 1 reaches Off and On, and neither carries an Idle.
    EXPECT_EQ(TransformUtils::find<Idle>(t, 1, false), nullptr);
    // Deep is also at this depth, but it sits under the inactive Off and is passed over.
    EXPECT_EQ(TransformUtils::find<Idle>(t, 2, false), root.find("On/Deeper")->getComponent<Idle>());
    EXPECT_EQ(TransformUtils::find<Idle>(t, 2, true), root.getComponent<Idle>());
    // No flag is given here, and the search by name still goes through the inactive Off.
    EXPECT_EQ(TransformUtils::find<Idle>(t, "Deep", 2), root.find("Off/Deep")->getComponent<Idle>());
    EXPECT_EQ(TransformUtils::find<Idle>(nullptr), nullptr);
    std::vector<Idle*> all;
    TransformUtils::findAll<Idle>(t, all, 5, false);
    // Unlike find, findAll goes past a disabled first component, so the root's second Idle counts.
    // Parents come before their descendants in the result.
    EXPECT_EQ(all, (std::vector<Idle*>{root.getComponents<Idle>()[1], root.find("On/Deeper")->getComponent<Idle>()}));
    all.clear();
    TransformUtils::findAll<Idle>(t, all, 0, true);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(Search, EngineComponentsCountAsActiveWhateverTheirSwitch) {
    Object& o = world.createObject("O");
    auto& t = o.transform();
    EXPECT_TRUE(TransformUtils::isActive(t));
    o.setActive(false);
    // Only the object's switch changed between the two checks; the transform has to follow it.
    EXPECT_FALSE(TransformUtils::isActive(t));
}

TEST_F(Search, ByNameTagParentAndScene) {
    Object& root = spawn(R"(
name: Level
components: [Holder]
children:
  - {name: Star, tag: Pick, components: [Idle]}
  - {name: Box, children: [{name: Star, tag: Pick, components: [Idle]}]}
)");
    std::vector<Idle*> stars;
    // A depth of -1 sets no limit, so the Star inside Box is found along with the direct child.
    TransformUtils::findAllByName<Idle>(&root.transform(), stars, "Star", -1);
    EXPECT_EQ(stars.size(), 2u);
    stars.clear();
    TransformUtils::findAllByTag<Idle>(&root.transform(), stars, "Pick", 1);
    EXPECT_EQ(stars.size(), 1u);
    Transform& deep = root.find("Box/Star")->transform();
    // With false the climb starts above the given transform, so the root asked about itself in the
    // next check finds nothing.
    EXPECT_EQ(TransformUtils::findParent<Holder>(&deep, false), root.getComponent<Holder>());
    EXPECT_EQ(TransformUtils::findParent<Holder>(&root.transform(), false), nullptr);
    EXPECT_EQ(TransformUtils::findParent<Holder>(&root.transform(), true), root.getComponent<Holder>());
    EXPECT_EQ(TransformUtils::findInScene<Holder>(1, false), root.getComponent<Holder>());
    EXPECT_EQ(TransformUtils::findInScene<Idle>(1, false), nullptr);  // depth 1: roots only
    std::vector<Idle*> perRoot;
    TransformUtils::findAllInScene<Idle>(perRoot, 3);
    EXPECT_EQ(perRoot.size(), 1u);  // one per root at most
}

TEST(TransformUtilsMaths, BoundsAndPaths) {
    Bounds b = Bounds::fromMinMax({1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(TransformUtils::encapsulateBounds({b}).center, b.center);
    // A box without size must not take part: if it did, the maximum would become 5 instead of 2.
    Bounds zero{{5, 5, 5}, {0, 0, 0}};
    Bounds got = TransformUtils::encapsulateBounds({zero, b});
    EXPECT_EQ(got.min(), b.min());
    EXPECT_EQ(got.max(), b.max());
    EXPECT_THROW(TransformUtils::encapsulateBounds({}), std::invalid_argument);
    auto steps = TransformUtils::pathAsSteps({{0, 0}, {1, 0}, {1, 1}}, 1.5f);
    ASSERT_EQ(steps.size(), 2u);
    // The path is 2 long. The second point lies 1.5 along it: 1 on the first leg and 0.5 up the
    // second.
    EXPECT_EQ(steps[1], Vec2(1, 0.5f));
    EXPECT_EQ(TransformUtils::pathAsSteps({{0, 0}, {0.5f, 0}}, 1).size(), 1u);
    EXPECT_THROW(TransformUtils::pathAsSteps({{0, 0}}, 0), std::invalid_argument);
    EXPECT_EQ(TransformUtils::getEvenDistributionAroundCenter(1, 0, 3), (std::vector<float>{-1, 0, 1}));
    EXPECT_TRUE(TransformUtils::getEvenDistributionAroundCenter(1, 0, 0).empty());
    // The short way round crosses 360, which gives 20 and not -340.
    EXPECT_EQ(TransformUtils::deltaAngle(350, 10), 20);
    EXPECT_TRUE(TransformUtils::sameSign(0, -3));
    EXPECT_FALSE(TransformUtils::sameSign(2, -3));
    EXPECT_TRUE(TransformUtils::Approximately(1, 1.2f, 0.25f));
    EXPECT_FALSE(TransformUtils::Approximately(1, 1.2f, 0));
    Bounds m = b;
    // The margins are left, right, bottom, top: x runs from 1-1 to 2+2, y from 1-3 to 2+4, and z
    // keeps its size.
    TransformUtils::addMargin(m, 1, 2, 3, 4);
    EXPECT_EQ(m.min(), Vec3(0, -2, 1));
    EXPECT_EQ(m.max(), Vec3(4, 6, 2));
    EXPECT_THROW(TransformUtils::getBounds({}), std::invalid_argument);
}

TEST_F(Search, TheFluentEditorChains) {
    Transform& t = world.createObject("T").transform();
    // Order matters: scale(2) sets all three axes, then localScaleX(5) replaces x alone.
    TransformUtils::set(t).x(1).addY(2).localZ(3).scale(2).localScaleX(5).rotY(90);
    EXPECT_EQ(t.position(), Vec3(1, 2, 3));
    EXPECT_EQ(t.localScale(), Vec3(5, 2, 2));
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace zel::game
