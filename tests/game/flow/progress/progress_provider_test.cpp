/*
 * Checks how composite measures gather and combine others, and how condition measures turn an
 * object's or component's state into 0 or 1. The trees are written as YAML, with FixedProgress
 * supplying known values. A composite fills its provider list from its own object and its direct
 * children, unless a children setter gives it a list, which the two then share.
 */
#include "game/flow/progress/progress_provider.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

/// A measure that reads what the test sets.
class FixedProgress : public ProgressProvider {
public:
    // Makes `value` a field that the YAML in these tests can set.
    static void describe(TypeBuilder<FixedProgress>& type) { type.field("value", &FixedProgress::value); }
    float value = 1;
    float getProgress() override { return value; }
};

class Progress : public zel::testing::WorldTest {
protected:
    // Asks for the type before any test spawns YAML that names FixedProgress, since this class
    // exists only here.
    Progress() { Types::get<FixedProgress>(); }
};

// The composite averages its own object's 0.2 and A's 0.6 to 0.4. Providers that are flagged as
// ignored, inactive or deeper than a direct child stay out. Those hold 0, so a single one slipping
// in would pull the average down to about 0.27.
TEST_F(Progress, CompositesCollectTheirObjectAndDirectChildrenOnce) {
    Object& o = spawn(R"(
name: Step
components: [AndProgressProvider, {FixedProgress: {value: 0.2}}]
children:
  - {name: A, components: [{FixedProgress: {value: 0.6}}]}
  - {name: Ignored, components: [{FixedProgress: {value: 0, ignoredByParentCompositeProgressProvider: true}}]}
  - {name: Off, active: false, components: [{FixedProgress: {value: 0}}]}
  - {name: Grandparent, children: [{name: Deep, components: [{FixedProgress: {value: 0}}]}]}
)");
    auto& all = *o.getComponent<AndProgressProvider>();
    EXPECT_EQ(all.providers->size(), 2u);
    EXPECT_FLOAT_EQ(all.getProgress(), 0.4f);
    EXPECT_FLOAT_EQ(all.lastProgress, 0.4f);
    all.addProvider(*o.child(0).getComponent<FixedProgress>());  // listed twice, counted twice
    EXPECT_FLOAT_EQ(all.getProgress(), (0.2f + 0.6f + 0.6f) / 3);
}

// The Or rule takes the lowest value, starting from 1, and subtracts 0.1: no children give 0.9,
// and 0 with 0.5 gives -0.1. The additive rule takes the finished part of each child from 1, so
// two children at 0.4 give 1 - 0.6 - 0.6 = -0.2. Neither result is clamped.
TEST_F(Progress, CompositeRulesWithNoneOrSeveralChildren) {
    struct Case {
        const char* type;
        std::vector<float> values;
        float expected;
    } cases[] = {
        {"AndProgressProvider", {}, 1},
        {"AdditiveProgressProvider", {}, 1},
        {"OrProgressProvider", {}, 0.9f},
        {"OrProgressProvider", {0, 0.5f}, -0.1f},
        {"AdditiveProgressProvider", {0.4f, 0.4f}, -0.2f},
    };
    for (auto& c : cases) {
        std::string yaml = std::string("name: C\ncomponents: [") + c.type + "]\nchildren:\n";
        for (float v : c.values) yaml += "  - {components: [{FixedProgress: {value: " + std::to_string(v) + "}}]}\n";
        // Without values the key needs an explicit empty list, or it would stand there with no
        // value.
        if (c.values.empty()) yaml += "  []\n";
        Object& o = spawn(yaml);
        EXPECT_NEAR(o.getComponent<ProgressProvider>()->getProgress(), c.expected, 1e-6) << c.type;
    }
}

// A condition answers 0 while it holds and 1 otherwise. The object condition needs the main object
// and the additional ones to be active, so switching off the Lid alone breaks it.
TEST_F(Progress, ConditionsReadTheObjectsOwnFlagsAndTheComponentSwitch) {
    Object& o = spawn(R"(
name: Root
components:
  - ActiveSceneObjectConditionProgressProvider: {obj: /Door, additionalSceneObjects: [/Door, /Lid]}
  - EnabledComponentConditionProgressProvider: {component: /Lid:FixedProgress}
  - ActiveSceneObjectConditionProgressProvider: {}
children:
  - {name: Door}
  - {name: Lid, components: [{FixedProgress: {enabled: false}}]}
)");
    auto conditions = o.getComponents<ConditionProgressProvider>();
    EXPECT_EQ(conditions[0]->getProgress(), 0);
    EXPECT_EQ(conditions[1]->getProgress(), 1);
    EXPECT_EQ(conditions[2]->getProgress(), 1);  // no object: never holds
    o.setActive(false);
    EXPECT_EQ(conditions[0]->getProgress(), 0);  // their own flags, whatever the parents
    o.find("Lid")->setActive(false);
    EXPECT_EQ(conditions[0]->getProgress(), 1);
    // Forcing makes the condition hold although the component is disabled and its object is
    // inactive.
    static_cast<EnabledComponentConditionProgressProvider*>(conditions[1])->setForceEnabled(true);
    EXPECT_EQ(conditions[1]->getProgress(), 0);
}

// Composite and setter hold the same list, not copies, so an entry added through the setter counts
// at the next question.
TEST_F(Progress, TheChildrenSetterSharesItsVeryList) {
    Object& o = spawn(R"(
name: Root
components:
  - OrProgressProvider
  - CompositeProgressProviderChildrenSetter: {progressProviders: [/A:FixedProgress]}
children:
  - {name: A, components: [{FixedProgress: {value: 0.5}}]}
  - {name: B, components: [{FixedProgress: {value: 0.3}}]}
)");
    auto& any = *o.getComponent<OrProgressProvider>();
    auto& setter = *o.getComponent<CompositeProgressProviderChildrenSetter>();
    EXPECT_EQ(any.providers, setter.progressProviders);
    // Only A is listed: 0.5 - 0.1 = 0.4. Had the composite also collected its child B by itself,
    // the answer would already be 0.3 - 0.1 = 0.2.
    EXPECT_FLOAT_EQ(any.getProgress(), 0.4f);
    setter.progressProviders->push_back(o.find("B")->getComponent<FixedProgress>());
    EXPECT_FLOAT_EQ(any.getProgress(), 0.2f);
}

}  // namespace
}  // namespace zel::game
