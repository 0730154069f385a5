// The engine's measure of ceremony: a small component, written as briefly as
// the game's own scripts should be.

#include "engine/scene/routine.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

/// Enables another component some time after this one is enabled.
class SampleDelayedEnable : public Script {
public:
    static void describe(TypeBuilder<SampleDelayedEnable>& type);

    Ref<Component> component;
    float delay = 1;  ///< Seconds of game time.
    bool disableThisWhenFinished = false;

private:
    // Each enabling starts a fresh wait, since the routine is made anew here.
    void onEnable() override { start(doEnable()); }
    Routine doEnable();
};

void SampleDelayedEnable::describe(TypeBuilder<SampleDelayedEnable>& type) {
    type.field("component", &SampleDelayedEnable::component)
        .field("delay", &SampleDelayedEnable::delay)
        .field("disableThisWhenFinished", &SampleDelayedEnable::disableThisWhenFinished);
}

Routine SampleDelayedEnable::doEnable() {
    co_await seconds(delay);
    // With no target this line fails and ends the routine, so the step after it is not reached.
    component->setEnabled(true);
    if (disableThisWhenFinished) setEnabled(false);
}

class Sample : public WorldTest {
protected:
    // Runs before each test body, so the type is known by the time a template names it.
    Sample() { Types::get<SampleDelayedEnable>(); }
};

TEST_F(Sample, SampleDelayedEnableWorksFromData) {
    Object& o = spawn(R"(
name: Door
components:
  - SampleDelayedEnable: {component: /Light:Idle, delay: 0.5, disableThisWhenFinished: true}
children:
  - name: Light
    components: [{Idle: {enabled: false}}]
)");
    auto* light = o.child(0).getComponent<Idle>();
    EXPECT_FALSE(light->enabled());
    // At 60 steps a second the 0.5 second delay takes 30 steps: after 29 the light is still off,
    // and after 31 it is on.
    step(29);
    EXPECT_FALSE(light->enabled());
    step(2);
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(o.getComponent<SampleDelayedEnable>()->enabled());
}

// The template leaves the reference empty. The routine's failure is logged once under the object
// and component names, and the component itself stays enabled.
TEST_F(Sample, AMissingTargetIsALogLineNotACrash) {
    Object& o = spawn("name: Lonely\ncomponents: [{SampleDelayedEnable: {delay: 0}}]");
    step(2);
    ASSERT_EQ(errors(), 1);
    EXPECT_EQ(log.records().back().context, "Lonely (SampleDelayedEnable)");
    EXPECT_TRUE(o.getComponent<SampleDelayedEnable>()->enabled());
}

}  // namespace
}  // namespace zel::testing
