/*
 * Checks components that move objects to another parent, create or destroy them, or carry them
 * over a scene unload. Most do their work when enabled or activated, so tests often keep them
 * switched off at first and then turn them on at a chosen moment. Results are read by path:
 * finding an object under its new parent, or no longer finding it at all, shows what happened, and
 * positions tell whether the world or the local pose was kept.
 */
#include "game/scripting/hierarchy/lifecycle.hpp"
#include "game/scripting/hierarchy/reparenting.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

namespace zel::game {
namespace {

class Hierarchy : public kit_testing::KitTest {
protected:
    Transform& at(Object& root, const char* path) { return root.find(path)->transform(); }
    // This is a printf format: stage puts the fields under test in place of %s, so any other
    // percent sign would have to be doubled. Move is inactive so that the reparenting waits for
    // the test.
    static constexpr const char* shelfAndHand = R"(
name: Root
children:
  - {name: Shelf, position: [5, 0, 0], children: [{name: Cup, position: [0, 1, 0], active: false}]}
  - {name: Hand, position: [0, 0, 3], rotation: [0, 90, 0]}
  - name: Move
    active: false
    components: [{SetParent: {parent: /Hand, child: /Shelf/Cup, %s}}]
)";
    Object& stage(const char* fields) {
        char yaml[1024];
        // The filled text has to fit in the buffer, as snprintf cuts off what is too long and the
        // YAML would then be incomplete.
        std::snprintf(yaml, sizeof yaml, shelfAndHand, fields);
        return spawn(yaml);
    }
};

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseOrTheOldLocalPosition) {
    Object& kept = stage("enableSceneObjectWhenMoved: true");
    kept.find("Move")->setActive(true);
    Object* cup = kept.find("Hand/Cup");
    ASSERT_TRUE(cup);
    // The shelf's (5, 0, 0) plus the cup's (0, 1, 0). Hand's own position and its quarter turn
    // must not show in the world position.
    EXPECT_EQ(cup->transform().position(), Vec3(5, 1, 0));
    EXPECT_TRUE(cup->activeSelf());

    Object& local = stage("keepSameLocalPosition: true");
    local.find("Move")->setActive(true);
    EXPECT_EQ(local.find("Hand/Cup")->transform().localPosition(), Vec3(0, 1, 0));
    // Without enableSceneObjectWhenMoved the cup stays inactive, as it was on the shelf.
    EXPECT_FALSE(local.find("Hand/Cup")->activeSelf());
}

TEST_F(Hierarchy, AnEndOfFrameReparentSurvivesDisablingButNotDeactivation) {
    Object& disabled = stage("waitForEndOfFrame: true");
    disabled.find("Move")->setActive(true);
    // The move is already pending at this point. Disabling the component does not cancel it, but
    // deactivating the whole object, as below, does.
    disabled.find("Move")->getComponent<SetParent>()->setEnabled(false);
    EXPECT_TRUE(disabled.find("Shelf/Cup"));
    step();
    EXPECT_TRUE(disabled.find("Hand/Cup"));

    Object& deactivated = stage("waitForEndOfFrame: true");
    deactivated.find("Move")->setActive(true);
    deactivated.find("Move")->setActive(false);
    step();
    EXPECT_TRUE(deactivated.find("Shelf/Cup"));
}

TEST_F(Hierarchy, ReparentingWithOrientationAndUpTheAncestors) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Hand, position: [0, 0, 3]}
  - {name: Grip, position: [0, 0.5, 0], rotation: [0, 0, 90]}
  - {name: Cup, components: [{SetParentWithOrientation: {parent: /Hand, child: /Cup, orientation: /Grip}}]}
  - name: A
    position: [1, 0, 0]
    children:
      - name: B
        position: [1, 0, 0]
        children:
          - {name: Lone, components: [{SetGrandparentAsParent: {enabled: false}}]}
          - {name: Deep, position: [1, 0, 0], components: [{SetGrandparentAsParent: {grandCount: 2}}]}
)");
    Transform& cup = at(o, "Hand/Cup");
    // The cup takes Grip's position and rotation as its local pose under Hand.
    EXPECT_EQ(cup.localPosition(), Vec3(0, 0.5f, 0));
    EXPECT_NEAR(cup.localEulerAngles().z, 90, 1e-3);
    Transform& deep = at(o, "Deep");  // two levels past its grandparent: the root
    // Offsets of 1 from A, B and Deep itself add up to 3, and the world position is kept although
    // the parent is now the root.
    EXPECT_EQ(deep.position(), Vec3(3, 0, 0));

    auto* lone = o.find("A/B/Lone")->getComponent<SetGrandparentAsParent>();
    lone->setEnabled(true);
    EXPECT_EQ(lone->transform().parent(), &at(o, "A"));  // its grandparent
    Object& only = spawn("name: Only\nchildren: [{name: Kid, components: [SetGrandparentAsParent]}]");
    EXPECT_TRUE(only.find("Kid"));  // with only a parent nothing changes
}

TEST_F(Hierarchy, SetSceneParentLiftsAnObjectOutOfItsLevel) {
    Object& o = spawn(R"(
name: Holder
children:
  - name: Level
    components: [Level]
    children: [{name: Prop, position: [1, 2, 3], active: false, components: [SetSceneParent]}]
)");
    o.find("Level/Prop")->setActive(true);
    // The path no longer contains Level, so Prop is found directly under Holder, the parent of the
    // level.
    Object* prop = o.find("Prop");
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->transform().position(), Vec3(1, 2, 3));

    spawn("name: Stray\ncomponents: [SetSceneParent]");  // no level above: a logged fault
    EXPECT_EQ(errors(), 1);
}

TEST_F(Hierarchy, ObjectsAreMadePlacedAndDestroyed) {
    Object& o = spawn(R"(
name: Root
components:
  - {DestroySceneObject: {enabled: false, objectToDelete: /Doomed}}
children:
  - {name: Prototype, active: false, children: [{name: Part}]}
  - {name: Parent, position: [10, 0, 0], rotation: [0, 90, 0]}
  - {name: Marker, position: [1, 0, 0], components: [{InstantiateTemplate: {template: /Prototype, parent: /Parent}}]}
  - {name: Doomed}
  - {name: Timed, components: [DestroyObj]}
)");
    auto* make = o.find("Marker")->getComponent<InstantiateTemplate>();
    step();
    EXPECT_EQ(o.find("Parent")->childCount(), 0u);  // nothing by itself
    make->instantiate();
    ASSERT_EQ(o.find("Parent")->childCount(), 1u);
    Transform& copy = o.find("Parent")->child(0).transform();
    EXPECT_EQ(copy.localPosition(), Vec3(1, 0, 0));  // the marker's local pose, taken relative to the parent
    // The parent's 90 degree yaw turns local +x into world -z, so the marker's offset of 1 is
    // taken off z.
    EXPECT_EQ(copy.position(), Vec3(10, 0, -1));
    EXPECT_TRUE(copy.find("Part"));

    o.getComponent<DestroySceneObject>()->setEnabled(true);
    // Together with the step above, 29 frames have run and Timed is still there. Two more remove
    // it, which puts its default lifetime at about half a second.
    step(28);
    EXPECT_FALSE(o.find("Doomed"));
    EXPECT_TRUE(o.find("Timed"));
    step(2);
    EXPECT_FALSE(o.find("Timed"));
}

TEST_F(Hierarchy, AKeptObjectSurvivesTheNextSceneLoad) {
    Object& kept = spawn("name: Kept\ncomponents: [DoNotDestroyObject]");
    Object& lost = spawn("name: Lost");
    // These references turn false once their object is destroyed, so they can be tested after the
    // unload, when the plain reference to Lost must no longer be used.
    Ref<Object> keptRef(&kept), lostRef(&lost);
    world.unloadScene(world.activeScene());
    step();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
}

}  // namespace
}  // namespace zel::game
