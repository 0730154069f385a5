// The engine's measure of ceremony: a small component, written as briefly as
// the game's own scripts should be.

#include "engine/scene/routine.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

/// Enables another component some time after this one is enabled.
class DelayedEnable : public Script {
public:
    static void describe(TypeBuilder<DelayedEnable>& type);

    Ref<Component> component;
    float delay = 1;  ///< Seconds of game time.
    bool disableThisWhenFinished = false;

private:
    void onEnable() override { start(doEnable()); }
    Routine doEnable();
};

void DelayedEnable::describe(TypeBuilder<DelayedEnable>& type) {
    type.field("component", &DelayedEnable::component)
        .field("delay", &DelayedEnable::delay)
        .field("disableThisWhenFinished", &DelayedEnable::disableThisWhenFinished);
}

Routine DelayedEnable::doEnable() {
    co_await seconds(delay);
    component->setEnabled(true);
    if (disableThisWhenFinished) setEnabled(false);
}

class Sample : public WorldTest {
protected:
    Sample() { Types::get<DelayedEnable>(); }
};

TEST_F(Sample, DelayedEnableWorksFromData) {
    Object& o = spawn(R"(
name: Door
components:
  - DelayedEnable: {component: /Light:Idle, delay: 0.5, disableThisWhenFinished: true}
children:
  - name: Light
    components: [{Idle: {enabled: false}}]
)");
    auto* light = o.child(0).getComponent<Idle>();
    EXPECT_FALSE(light->enabled());
    step(29);
    EXPECT_FALSE(light->enabled());
    step(2);
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(o.getComponent<DelayedEnable>()->enabled());
}

TEST_F(Sample, AMissingTargetIsALogLineNotACrash) {
    Object& o = spawn("name: Lonely\ncomponents: [{DelayedEnable: {delay: 0}}]");
    step(2);
    ASSERT_EQ(errors(), 1);
    EXPECT_EQ(log.records().back().context, "Lonely (DelayedEnable)");
    EXPECT_TRUE(o.getComponent<DelayedEnable>()->enabled());
}

}  // namespace
}  // namespace zel::testing
