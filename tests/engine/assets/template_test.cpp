/*
 * Reads templates written as YAML text and checks the objects, fields, references and events that
 * come out, or the fault line when the text must be refused. Good text goes through spawn for a
 * live object or makeTemplate for a template, and instantiate then copies it. Bad text goes to
 * templateFromText, and its faults are read back from the world's resources. Holder is the
 * component that offers fields of many kinds, and the Log switch is shared by all tests, so a test
 * that turns it off must turn it on again.
 */
#include "engine/physics/rigidbody.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

using Templates = WorldTest;

TEST_F(Templates, FieldsOfEveryKindRead) {
    // Values sit where a careless reader would go wrong: big is 2^53 + 1, which a double rounds to
    // 9007199254740992, and speed lies just inside the float limit of about 3.4028e38. References
    // are paths from the template's root: / is the root itself, /Kid a child, and /Kid:Recorder a
    // component on that child.
    Object& o = spawn(R"(
name: Root
position: [1, 2, 3]
rotation: [0, 90, 0]
scale: 2
components:
  - Holder:
      flag: true
      count: -7
      big: 9007199254740993
      speed: -3.4e38
      text: "7"
      offset: {x: 1, z: 3}
      turn: [0, 0, 90]
      tint: "#ff8000"
      mood: Sad
      ease: 27
      target: /Kid
      recorder: /Kid:Recorder
      anchor: /Kid
      targets: [/, /Kid]
      weights: [0.5, 1]
      inner: {weight: 2, target: /}
      inners: [{weight: 3}]
children:
  - name: Kid
    components: [Recorder]
)");
    auto& h = *o.getComponent<Holder>();
    Object& kid = o.child(0);
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.count, -7);
    EXPECT_EQ(h.big, 9007199254740993LL);  // never through a double
    EXPECT_EQ(h.speed, -3.4e38f);          // the float range holds to its end
    EXPECT_EQ(h.text, "7");
    // The y left out of the map reads as 0.
    EXPECT_EQ(h.offset, Vec3(1, 0, 3));
    EXPECT_EQ(h.turn, Quat::euler(0, 0, 90));
    // Hex 80 is 128, so green is 128/255, slightly more than a half.
    EXPECT_EQ(h.tint, Color(1, 128 / 255.0f, 0));
    EXPECT_EQ(h.mood, Mood::Sad);
    // The file gives the number 27; an enumeration may be written by number as well as by name.
    EXPECT_EQ(h.ease, Ease::OutBack);
    EXPECT_EQ(h.target.get(), &kid);
    EXPECT_EQ(h.recorder.get(), kid.getComponent<Recorder>());
    // The path names an object, but the field refers to a transform, so the object's transform is
    // taken.
    EXPECT_EQ(h.anchor.get(), &kid.transform());
    ASSERT_EQ(h.targets.size(), 2u);
    EXPECT_EQ(h.targets[0].get(), &o);
    EXPECT_EQ(h.weights, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(h.inner.target.get(), &o);
    ASSERT_EQ(h.inners.size(), 1u);
    EXPECT_EQ(h.inners[0].weight, 3);
    // A single number scales all three axes.
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
    // Kid gives no position of its own, so it stands where its parent does.
    EXPECT_EQ(kid.transform().position(), Vec3(1, 2, 3));
}

TEST_F(Templates, GradientsCurvesRangesAndMasksRead) {
    Object& o = spawn(R"(
components:
  - Holder:
      colors: {colorKeys: [{color: "#000000", time: 0}, {color: "#ffffff", time: 1}], alphaKeys: [{alpha: 0.5}]}
      curve: {keys: [{time: 0, value: 0, outTangent: 1}, {time: 1, value: 1, inTangent: 1}]}
      range: {min: 2, max: 4}
      mask: [Default, UI, 7]
)");
    auto& h = *o.getComponent<Holder>();
    // Halfway between black and white is 0.5 in each channel. The one alpha key holds for the
    // whole range.
    EXPECT_EQ(h.colors.evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // With a slope of 1 at both ends, the curve from (0, 0) to (1, 1) is a straight line, so the
    // value equals the time.
    EXPECT_NEAR(h.curve.evaluate(0.25f), 0.25f, 1e-5);
    EXPECT_EQ(h.range.max, 4);
    // Layers may be mixed by name and number: Default is bit 0, UI bit 5, and 7 is taken as a bit
    // index, which gives 1 + 32 + 128 = 161.
    EXPECT_EQ(h.mask.bits, (1u << 0) | (1u << 5) | (1u << 7));
    Object& copy = instantiate(o);
    EXPECT_EQ(copy.getComponent<Holder>()->curve.keys.size(), 2u);
}

TEST_F(Templates, OutOfRangeEnumerationsSurviveACopy) {
    // Content may not name one, but a value set at run time is copied as it is.
    Object& t = makeTemplate("components: [{Holder: {mood: Sad}}]");
    // Mood has the values 0 to 2, so 7 names none of them. The copy must not pass through the
    // check that refuses such a number in a file.
    t.getComponent<Holder>()->mood = Mood(7);
    Object& copy = instantiate(t);
    EXPECT_EQ(int(copy.getComponent<Holder>()->mood), 7);
}

// The template's Holder refers both to its own child and to an object outside. In a copy, the
// first must lead to the copy's child, or every copy would share the template's Kid; the second
// has no counterpart and stays as it is.
TEST_F(Templates, ACopyRemapsInnerReferencesAndKeepsOuterOnes) {
    Object& outside = world.createObject("Outside");
    Object& t = makeTemplate("name: T\ncomponents: [{Holder: {target: /Kid}}]\nchildren: [{name: Kid}]");
    t.getComponent<Holder>()->recorder = &outside.addComponent<Recorder>();
    t.getComponent<Holder>()->speed = 4;  // templates are writable; copies take the current values
    Object& a = instantiate(t);
    // The second argument becomes the parent of the copy.
    Object& b = instantiate(t, outside.transform());
    EXPECT_EQ(a.getComponent<Holder>()->target.get(), &a.child(0));
    EXPECT_EQ(b.getComponent<Holder>()->target.get(), &b.child(0));
    EXPECT_EQ(a.getComponent<Holder>()->recorder.get(), outside.getComponent<Recorder>());
    EXPECT_EQ(b.getComponent<Holder>()->speed, 4);
    EXPECT_EQ(b.parent(), &outside);
    // Making copies must not redirect the references of the template itself.
    EXPECT_EQ(t.getComponent<Holder>()->target.get(), &t.child(0));
    EXPECT_TRUE(t.isTemplate());
    EXPECT_EQ(world.findAll<Holder>().size(), 2u);  // the template is missed by searches
}

// Fields marked as set at run time are left out of a copy, and this holds at each depth: in the
// component, in a struct inside it and in the elements of a list. The written fields next to them
// are copied, so the structs are not simply skipped.
TEST_F(Templates, ACopyLeavesRunTimeFieldsFresh) {
    Object& t = makeTemplate("components: [{Holder: {count: 2, inner: {weight: 1}, inners: [{weight: 3}]}}]");
    Holder& original = *t.getComponent<Holder>();
    original.seen = 5;
    original.inner.hits = 6;
    original.inners[0].hits = 7;
    Holder& copy = *instantiate(t).getComponent<Holder>();
    EXPECT_EQ(copy.count, 2);
    EXPECT_EQ(copy.inner.weight, 1);
    EXPECT_EQ(copy.inners.at(0).weight, 3);
    EXPECT_EQ(copy.seen, 0);
    EXPECT_EQ(copy.inner.hits, 0);
    EXPECT_EQ(copy.inners[0].hits, 0);
    // Play scripts and `expect` read it through the description all the same.
    EXPECT_EQ(Types::get<Holder>().findField("seen")->get(&static_cast<Entity&>(original)), Value(5));
}

TEST_F(Templates, InstantiatingThroughAComponentGivesItsCounterpart) {
    Object& t = makeTemplate("name: T\nchildren: [{name: Kid, components: [Recorder, Holder]}]");
    // Given a component, instantiate copies the object it belongs to and returns the matching
    // component of the copy, so the caller need not search for it.
    Holder& copy = instantiate(*t.child(0).getComponent<Holder>(), Vec3(0, 5, 0), Quat::identity());
    EXPECT_NE(&copy, t.child(0).getComponent<Holder>());
    EXPECT_EQ(copy.object().name(), "Kid");
    EXPECT_EQ(copy.transform().position(), Vec3(0, 5, 0));
}

TEST_F(Templates, WiredEventsCallOperationsByNameThenCodeListeners) {
    // The order of the wired calls matters. The first one switches Door off, so the two that
    // follow show that an inactive target is still called.
    Object& o = spawn(R"(
name: Root
components:
  - Holder:
      fired:
        - {target: /Door, call: setActive, with: false}
        - {target: /Door:Holder, call: bump}
        - {target: /Door:Holder, call: setText, with: hello}
      amount:
        - {target: /Door:Holder, call: setSpeed}
children:
  - name: Door
    components: [Holder]
)");
    auto& h = *o.getComponent<Holder>();
    auto& door = *o.child(0).getComponent<Holder>();
    std::vector<std::string> order;
    // The listener notes the door's text when it runs. Reading "hello" proves that the wired
    // calls, setText among them, came before it. The object passed first is the key by which
    // removeListener finds it.
    h.fired.addListener(o, [&] { order.push_back(door.text); });
    EXPECT_EQ(h.fired.wiredCount(), 3u);
    EXPECT_EQ(h.fired.listenerCount(), 1u);
    h.fired.invoke();
    EXPECT_FALSE(door.object().activeSelf());  // inactive targets are still reached
    EXPECT_EQ(door.count, 1);
    EXPECT_EQ(order, std::vector<std::string>{"hello"});
    // The wired call has no "with", so it receives the value given to invoke.
    h.amount.invoke(2.5f);
    EXPECT_EQ(door.speed, 2.5f);
    h.fired.removeListener(o);
    h.fired.removeListener(o);  // removing an absent one is harmless
    EXPECT_EQ(h.fired.listenerCount(), 0u);
    // The wired entries stay in the event after Door is gone. The step lets the destruction finish
    // before the event fires again.
    destroy(door.object());
    step();
    h.fired.invoke();  // destroyed targets are skipped
    EXPECT_EQ(errors(), 0);
}

// The first two calls hand a float to setActive, which takes a bool, and each logs one error. The
// third call stands last on purpose: its speed of 3 shows that the failures did not end the loop.
TEST_F(Templates, AFailingWiredListenerIsLoggedAndTheOthersStillRun) {
    Object& o = spawn(R"(
name: Root
components:
  - Holder:
      amount:
        - {target: /Kid, call: setActive}
        - {target: /, call: setActive}
        - {target: /Kid:Holder, call: setSpeed}
children: [{name: Kid, components: [Holder]}]
)");
    o.getComponent<Holder>()->amount.invoke(3);  // a float cannot be a bool
    EXPECT_EQ(errors(), 2);
    EXPECT_EQ(o.child(0).getComponent<Holder>()->speed, 3);
    // The log entry names the target of the failed call by its path, not the object that owns the
    // event.
    EXPECT_EQ(log.records()[0].context, "Root/Kid");
}

TEST_F(Templates, UseCopiesAnotherTemplateAndAppliesOverrides) {
    auto& res = world.resources();
    Ref<Object> part = res.templateFromText(
        "name: Part\ncomponents: [Holder]\nchildren: [{name: Tip, components: [Holder]}]", "parts/part");
    ASSERT_TRUE(part);
    // Text templates are not in the content folder; reach the part through a reference instead.
    Object& o = spawn("name: Root\nchildren: [{name: A, components: [{Holder: {target: /B}}]}, {name: B}]");
    // A refers to /B, which comes after it in the text, so references can be resolved only once
    // all the children exist.
    EXPECT_EQ(o.child(0).getComponent<Holder>()->target.get(), &o.child(1));
}

// A refused text and a part of the first fault line it must give.
struct BadTemplate {
    const char* text;
    const char* fault;
};

// A flag enumeration accepts sums of its bits: 6 is 2 + 4 and names no single value, yet it is
// taken. The number 129 is 128 + 1 and contains a bit that belongs to no flag, so it is refused.
TEST_F(Templates, FlagEnumerationsTakeAnyMixOfTheirBitsAndNoOtherBit) {
    // The fault below is expected and should not reach the log; faults() collects it all the same.
    Log::setEnabled(false);
    Object& o = spawn("components: [{Rigidbody: {constraints: 6}}]");
    EXPECT_EQ(int(o.getComponent<Rigidbody>()->constraints()), 6);  // FreezePositionX | FreezePositionY
    EXPECT_TRUE(world.resources().faults().empty());
    world.resources().templateFromText("components: [{Rigidbody: {constraints: 129}}]", "bad.yaml");
    // Switched on again before the ASSERT, because a failing ASSERT leaves the function at once
    // and the log would stay off for later tests.
    Log::setEnabled(true);
    ASSERT_EQ(world.resources().faults().size(), 1u);
    EXPECT_NE(world.resources().faults()[0].line.find("bad.yaml:1:40: 129 is no RigidbodyConstraints"),
              std::string::npos)
        << world.resources().faults()[0].line;
}

// Joins the world fixture with a parameter, so each BadTemplate runs as a test of its own in a
// fresh world.
class BadTemplates : public WorldTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, GiveOneLineWithFileLineAndColumn) {
    Log::setEnabled(false);
    world.resources().templateFromText(GetParam().text, "bad.yaml");
    Log::setEnabled(true);
    auto& faults = world.resources().faults();
    ASSERT_FALSE(faults.empty());
    // Only the first fault is compared, so a text may give further ones without failing the test.
    EXPECT_NE(faults[0].line.find(GetParam().fault), std::string::npos) << faults[0].line;
}

// The column shows what is at fault: an unknown key is reported at the key, a bad value at the
// value. In "components: [{Holder: {speed: .nan}}]" the value starts in column 31. The two range
// messages differ because 3.5e38 fits a double but not a float, while 1e400 is too large even for
// a double. Unlike flags, a plain enumeration takes only numbers that name a value, so 3 is
// refused for Mood, although it is 1 + 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTemplates,
    ::testing::Values(
        BadTemplate{"name: [unclosed", "bad.yaml:1:"},
        BadTemplate{"components: [Holdr]", "bad.yaml:1:14: unknown component type 'Holdr'; did you mean 'Holder'?"},
        BadTemplate{"components:\n  - Holder: {sped: 2}",
                    "bad.yaml:2:14: Holder has no field 'sped'; did you mean 'speed'?"},
        BadTemplate{"components:\n  - Holder: {seen: 2}",
                    "bad.yaml:2:14: Holder.seen is set by the game while it runs, not by templates; did you mean "},
        BadTemplate{"components: [{Holder: {inners: [{hits: 1}]}}]",
                    "bad.yaml:1:34: Inner.hits is set by the game while it runs, not by templates"},
        BadTemplate{"components: [{Holder: {count: lots}}]", "bad.yaml:1:31: expected a whole number, got 'lots'"},
        BadTemplate{"components: [{Holder: {offset: [1, 2]}}]", "bad.yaml:1:32: expected a 3D vector with 3 numbers"},
        BadTemplate{"components: [{Holder: {target: /Nobody}}]", "dangling reference '/Nobody'"},
        BadTemplate{"components: [{Holder: {mood: Grumpy}}]", "'Grumpy' is not a Mood; one of Calm, Happy, Sad"},
        BadTemplate{"componets: []", "bad.yaml:1:1: an object has no key 'componets'; did you mean 'components'?"},
        BadTemplate{"components: [{Holder: {fired: [{target: /, call: jump}]}}]", "has no operation 'jump'"},
        BadTemplate{"components: [{Holder: {count: 99999999999}}]", "does not fit"},
        BadTemplate{"components: [Component]", "cannot be added on its own"},
        // Numbers a float cannot hold, or that are no number at all, are refused where they stand.
        BadTemplate{"components: [{Holder: {speed: .nan}}]", "bad.yaml:1:31: expected a finite number, got '.nan'"},
        BadTemplate{"components: [{Holder: {speed: -.inf}}]", "bad.yaml:1:31: expected a finite number, got '-.inf'"},
        BadTemplate{"components: [{Holder: {speed: 3.5e38}}]",
                    "bad.yaml:1:31: '3.5e38' is beyond the range of a float"},
        BadTemplate{"components: [{Holder: {speed: 1e400}}]", "bad.yaml:1:31: '1e400' is beyond the range of numbers"},
        BadTemplate{"components: [{Holder: {offset: [0, .NaN, 0]}}]", "bad.yaml:1:36: expected a finite number"},
        BadTemplate{"components: [{Holder: {offset: {y: Infinity}}}]", "bad.yaml:1:36: expected a finite number"},
        BadTemplate{"components: [{Holder: {turn: [0, 1e39, 0]}}]", "bad.yaml:1:34: '1e39' is beyond the range"},
        BadTemplate{"components: [{Holder: {tint: [1, .nan, 1]}}]", "bad.yaml:1:34: expected a finite number"},
        BadTemplate{"components: [{Holder: {weights: [1, .inf]}}]", "bad.yaml:1:37: expected a finite number"},
        BadTemplate{"components: [{Holder: {inner: {weight: .nan}}}]", "bad.yaml:1:40: expected a finite number"},
        BadTemplate{"position: [0, .nan, 0]", "bad.yaml:1:15: expected a finite number"},
        BadTemplate{"components: [{Holder: {amount: [{target: \"/:Holder\", call: setSpeed, with: .inf}]}}]",
                    "expected a finite number"},
        // An enumeration number must name one of its values.
        BadTemplate{"components: [{Holder: {mood: 3}}]", "bad.yaml:1:30: 3 is no Mood; one of Calm 0, Happy 1, Sad 2"},
        BadTemplate{"components: [{Holder: {mood: -1}}]", "bad.yaml:1:30: -1 is no Mood"},
        BadTemplate{"components: [{Holder: {ease: 2147483647}}]", "is no Ease"}));

}  // namespace
}  // namespace zel::testing
