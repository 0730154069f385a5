/*
 * Pins down when component hooks run and in what order as objects are spawned, enabled, activated,
 * destroyed and torn down, and how transforms carry poses through a hierarchy. Most lifecycle
 * tests act on a small tree, step frames where needed, and compare the shared journal as one
 * string, which checks order and count together. The Transform tests build a World of their own
 * and read poses back without stepping it.
 */
#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include <cmath>

namespace zel::testing {
namespace {

using Lifecycle = WorldTest;

struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
class Unmarked : public Component {};
/// Its component part lies after the marker: a cast must move the pointer.
class Marked : public Marker, public Component {};
class MarkedMore : public Marked {};

TEST(ComponentCast, AnswersAsTheRuntimeDoesAndKeepsAnsweringSo) {
    Unmarked unmarked;
    Marked marked;
    MarkedMore more;
    // Converting a Marked to a Component pointer already moves past its Marker part, so the cast
    // back to Marker has to undo that shift. The plain Unmarked supplies the misses.
    Component* all[] = {&unmarked, &marked, &more};
    // The first round learns each type, the second answers from what it learnt.
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            EXPECT_EQ(componentCast<Marker>(c), dynamic_cast<Marker*>(c));
            EXPECT_EQ(componentCast<const Marked>(c), dynamic_cast<const Marked*>(c));
            EXPECT_EQ(componentCast<MarkedMore>(c), dynamic_cast<MarkedMore*>(c));
            EXPECT_EQ(componentCast<Unmarked>(c), dynamic_cast<Unmarked*>(c));
        }
    EXPECT_EQ(componentCast<Marker>(&more)->mark, 7);
    EXPECT_EQ(componentCast<Marker>(nullptr), nullptr);
}

TEST_F(Lifecycle, InstantiateRunsCreationAndEnableInsideTheCallParentsFirst) {
    Object& root = spawn(R"(
name: A
components: [Recorder, {Recorder: {label: A2}}]
children:
  - name: B
    components: [Recorder]
)");
    EXPECT_EQ(journalText(), "create:A enable:A create:A2 enable:A2 create:B enable:B");
    journal().clear();
    // First-frame hooks are held back until the next frame, and the first update follows in that
    // same frame.
    step();
    EXPECT_EQ(journalText(), "first:A first:A2 first:B");
    EXPECT_EQ(root.getComponent<Recorder>()->updates, 1);
}

TEST_F(Lifecycle, FirstFrameWaitsForTheCallerAndForEnabling) {
    Object& o = world.createObject("O");
    auto& r = o.addComponent<Recorder>();
    // Created and enabled but switched off before any frame has run, the recorder is still owed
    // its first-frame hook, and two frames pass without it.
    r.setEnabled(false);
    step(2);
    EXPECT_EQ(journalText(), "create:O enable:O disable:O");
    EXPECT_EQ(r.updates, 0);
    journal().clear();
    r.setEnabled(true);
    step();
    EXPECT_EQ(journalText(), "enable:O first:O");
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, InactiveObjectsRunNothingUntilActivated) {
    Object& root =
        spawn("name: Root\nactive: false\ncomponents: [Recorder]\nchildren: [{name: Kid, components: [Recorder]}]");
    step();
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(root.child(0).activeInHierarchy());
    EXPECT_TRUE(root.child(0).activeSelf());
    // Creation was held back while Root was inactive, so activation runs it along with enabling.
    // Kid was active itself all along and only waited for its parent.
    root.setActive(true);
    EXPECT_EQ(journalText(), "create:Root enable:Root create:Kid enable:Kid");
    journal().clear();
    root.setActive(false);
    root.setActive(false);
    EXPECT_EQ(journalText(), "disable:Root disable:Kid");
}

TEST_F(Lifecycle, HooksMayChangeTheTreeWithoutRunningAnyHookTwice) {
    Object& root = world.createObject("Root");
    Object& kid = world.createObject("Kid", &root.transform());
    auto& r = kid.addComponent<Recorder>();
    r.onDisableDo = [&](Recorder&) { root.setActive(true); };  // undo from inside the walk
    r.onEnableDo = [](Recorder& self) { self.object().setActive(false); };
    journal().clear();
    // Root goes off and disables Kid, whose hook turns Root on again; that enables Kid, whose hook
    // turns Kid itself off. Kid's second disable asks for Root on once more, which changes nothing
    // as Root is on already, and the outer call below finds the same. If repeated requests ran
    // hooks, the two would call each other without end.
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(journalText(), "disable:Kid enable:Kid disable:Kid");
    EXPECT_FALSE(kid.activeSelf());
    EXPECT_TRUE(root.activeInHierarchy());
}

TEST_F(Lifecycle, AChildThatLeavesItsParentWhenEnabledSkipsNoSibling) {
    Object& root = world.createObject("Root");
    Object& arm = world.createObject("Arm", &root.transform());
    Object& first = world.createObject("First", &arm.transform());
    Object& second = world.createObject("Second", &arm.transform());
    first.addComponent<Recorder>().onEnableDo = [&](Recorder& self) { self.transform().setParent(&root.transform()); };
    second.addComponent<Recorder>();
    root.setActive(false);
    journal().clear();
    // The walk is among Arm's children, First and Second, when First leaves. A walk by live index
    // would go on to slot 1 and miss Second, which has moved to slot 0. First, now under Root,
    // must not be enabled again there.
    root.setActive(true);
    EXPECT_EQ(journalText(), "enable:First enable:Second");
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
    Object& o = spawn("name: Doomed\ncomponents: [Recorder]\nchildren: [{name: Kid, components: [Recorder]}]");
    Ref<Object> ref(&o);
    step();
    destroy(o);
    // Asking twice counts once: the journal below has one disable and one destroy per object.
    // Until the frame ends the object can still be found by name.
    destroy(o);
    EXPECT_TRUE(o.pendingDestruction());
    EXPECT_EQ(world.find("Doomed"), &o);
    journal().clear();
    step();
    EXPECT_EQ(journalText(), "disable:Doomed destroy:Doomed disable:Kid destroy:Kid");
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.find("Doomed"), nullptr);
    EXPECT_THROW((void)ref->name(), RefError);
}

TEST_F(Lifecycle, DelayedDestructionFollowsGameTime) {
    Object& o = world.createObject("Later");
    Ref<Object> ref(&o);
    destroy(o, 0.5f);
    // At 60 frames a second, 29 frames are about 0.483 s, short of the delay, and 31 are about
    // 0.517 s, past it. Neither count sits on the boundary, where rounding could decide.
    step(29);
    EXPECT_TRUE(ref);
    step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, AnErrorInAHookIsLoggedWithThePathAndEndsOnlyThatCall) {
    Object& o = spawn("name: P\nchildren: [{name: Q, components: [Recorder, {Recorder: {label: Next}}]}]");
    auto recorders = o.child(0).getComponents<Recorder>();
    recorders[0]->onUpdateDo = [](Recorder&) { throw std::runtime_error("boom"); };
    // The throwing recorder is called anew each frame, hence three errors, and its neighbour still
    // gets all three updates.
    step(3);
    EXPECT_EQ(recorders[1]->updates, 3);
    ASSERT_EQ(errors(), 3);
    EXPECT_EQ(log.records().back().context, "P/Q (Recorder)");
    EXPECT_NE(log.records().back().text.find("boom"), std::string::npos);
}

TEST_F(Lifecycle, TeardownRunsEveryHookBeforeFreeingAnything) {
    auto inner = std::make_unique<World>();
    Object& a = inner->createObject("A");
    Object& b = inner->createObject("B");
    // Reads B from A's destroy hook, which works only if B is not freed until the hooks are done.
    // The journal lives outside the inner world, so it can be read after the reset.
    a.addComponent<Recorder>().onDestroyDo = [&b](Recorder&) { journal().push_back("saw:" + b.name()); };
    b.addComponent<Recorder>();
    journal().clear();
    inner.reset();
    EXPECT_EQ(journalText(), "disable:A destroy:A saw:B disable:B destroy:B");
}

TEST_F(Lifecycle, LookUpsFindDisabledComponentsAndBaseTypes) {
    Object& o = spawn("name: O\ncomponents: [Idle, Recorder, Recorder]");
    o.getComponent<Recorder>()->setEnabled(false);
    EXPECT_NE(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.getComponents<Script>().size(), 3u);
    EXPECT_EQ(o.getComponent<Transform>(), &o.transform());
    // The world-wide search leaves out the disabled recorder, while look-ups on the object include
    // it.
    EXPECT_EQ(world.findAll<Recorder>().size(), 1u);
    Ref<Component> c(o.getComponent<Recorder>());
    EXPECT_TRUE(c.as<Recorder>());
    EXPECT_FALSE(c.as<Idle>());
}

TEST(Transform, WorldAndLocalPoseAgreeThroughTheHierarchy) {
    World world;
    Object& parent = world.createObject("P");
    Object& child = world.createObject("C", &parent.transform());
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    // Scale gives (2, 0, 0), the 90 degree turn about y takes that to (0, 0, -2), and adding (1,
    // 2, 3) gives (1, 2, 1).
    child.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(child.transform().position(), Vec3(1, 2, 1));
    EXPECT_EQ(child.transform().forward(), Vec3(1, 0, 0));
    EXPECT_EQ(child.transform().inverseTransformPoint(Vec3(1, 2, 1)), Vec3(0, 0, 0));
    child.transform().setPosition({5, 5, 5});
    EXPECT_EQ(child.transform().position(), Vec3(5, 5, 5));
    EXPECT_EQ(parent.transform().transformPoint(child.transform().localPosition()), Vec3(5, 5, 5));
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    World world;
    Object& a = world.createObject("A");
    Object& b = world.createObject("B", &a.transform());
    Object& c = world.createObject("C");
    c.transform().setLocalPosition({0, 4, 0});
    c.transform().setLocalRotation(Quat::euler(0, 0, 45));
    b.transform().setLocalPosition({3, 0, 0});
    Vec3 before = b.transform().position();
    EXPECT_TRUE(b.transform().setParent(&c.transform()));
    EXPECT_EQ(b.transform().position(), before);
    // An object can't hang below itself, and C can't go under B because B is now C's child. A
    // refused call returns false and leaves the parents as they were.
    EXPECT_FALSE(a.transform().setParent(&a.transform()));
    EXPECT_FALSE(c.transform().setParent(&b.transform()));
    EXPECT_EQ(b.parent(), &c);
    b.transform().setAsFirstSibling();
    EXPECT_EQ(b.transform().siblingIndex(), 0);
}

/// Counts the pose changes it is told of.
class CountingTransform : public Transform {
public:
    int changes = 0;

private:
    void onPoseChanged() override { ++changes; }
};

TEST(Transform, EveryWriteReachesTheDescendantsAgainOnceTheyHaveBeenRead) {
    World world;
    Object& parent = world.createObject("P");
    Object& child = world.createObject("C", &parent.transform());
    auto& counter = child.addComponent<CountingTransform>();
    // Adding a transform type replaces the object's own transform, so the counter is told of the
    // object's real pose changes.
    ASSERT_EQ(&child.transform(), &counter);
    (void)counter.position();
    // The read above matters: a write tells a descendant only if it has been read since the last
    // change. Three rounds of write and read give 3 changes, then two writes with no read between
    // them give 1, so 4 in all.
    int base = counter.changes;
    for (int i = 1; i <= 3; ++i) {
        parent.transform().setLocalPosition({float(i), 0, 0});
        EXPECT_EQ(child.transform().position().x, float(i));
    }
    EXPECT_EQ(counter.changes - base, 3);
    parent.transform().setLocalPosition({9, 0, 0});
    parent.transform().setLocalPosition({8, 0, 0});  // unread in between: one change is enough
    EXPECT_EQ(counter.changes - base, 4);
}

TEST(Transform, AZeroScaleBreaksNoInverse) {
    World world;
    Object& a = world.createObject("A");
    Object& b = world.createObject("B", &a.transform());
    a.transform().setLocalScale({0, 1, 1});
    b.transform().setLocalPosition({1, 1, 1});
    // With scale 0 on x the inverse has no true answer, and dividing by it would give infinity or
    // NaN. Only finiteness is checked, not a value.
    Vec3 p = b.transform().inverseTransformPoint({3, 3, 3});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    b.transform().setPosition({2, 2, 2});
    EXPECT_TRUE(std::isfinite(b.transform().localPosition().x));
}

}  // namespace
}  // namespace zel::testing
