// The rules every kit component shares, each tested once through one member of its family.

#include "engine/scene/clock.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/actions/timed_actions.hpp"
#include "game/scripting/kit/first_frame_override.hpp"
#include "game/scripting/kit/kept_tweens.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "support/test_types.hpp"

namespace zel::game {
namespace {

using kit_testing::KitTest;

/// Slides its object to x = 1 over a second when enabled, keeping the tween.
class Slide : public TweenKeeper {
public:
    static void describe(TypeBuilder<Slide>& type) {
        type.field("killTweenOnDisable", &Slide::killTweenOnDisable)
            .field("disableThisRightAway", &Slide::disableThisRightAway);
    }
    bool killTweenOnDisable = false;
    bool disableThisRightAway = false;

private:
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
    void onEnable() override {
        keep(Tweens::move(transform(), Vec3(1, 0, 0), 1));
        if (disableThisRightAway) setEnabled(false);
    }
};

/// Stands for a scene-wide value that a component overrides on its first frame.
class Override : public FirstFrameOverride {
public:
    static void describe(TypeBuilder<Override>& type) { type.field("restoreOnDisable", &Override::restoreOnDisable); }
    static inline int sceneValue = 1;
    bool restoreOnDisable = true;

private:
    int remembered = 0;
    void apply() override { remembered = std::exchange(sceneValue, 5); }
    void restore() override { sceneValue = remembered; }
    bool restoresOnDisable() const override { return restoreOnDisable; }
};

class Kit : public KitTest {
protected:
    Kit() {
        Types::get<Slide>();
        Types::get<Override>();
        Override::sceneValue = 1;
    }
    ~Kit() override { Clock::setTimeScale(1); }

    /// A frame wait started from inside the first frame's per-frame pass; the frame in which its target came on.
    int frameOfAction(const char* kind, int count) {
        Object& o = spawn(std::string(R"(
name: Root
components:
  - StartInUpdate: {target: /:EnableOnFrameUpdate}
  - EnableOnFrameUpdate: {enabled: false, component: /T:EmptyComponent, type: )") +
                          kind + ", frameCountToWait: " + std::to_string(count) + R"(}
children:
  - {name: T, components: [{EmptyComponent: {enabled: false}}]}
)");
        auto* target = o.find("T")->getComponent<EmptyComponent>();
        for (int frame = 1; frame <= 5; ++frame) {
            step();
            if (target->enabled()) return frame;
        }
        return 0;
    }
};

TEST_F(Kit, FrameWaitsActInThePhaseTheirKindNames) {
    struct Case {
        const char* kind;
        int count;
        int frame;
    } cases[] = {
        {"Update", 1, 2},    {"Update", 2, 3},     {"PhysicsUpdate", 1, 2}, {"EndOFrame", 1, 1},
        {"EndOFrame", 3, 3}, {"PostUpdate", 1, 1}, {"PostUpdate", 3, 1},  // the after-update pass of the same frame,
                                                                          // whatever the count
    };
    for (auto& c : cases) EXPECT_EQ(frameOfAction(c.kind, c.count), c.frame) << c.kind << " " << c.count;
    EXPECT_EQ(errors(), 0);
}

TEST_F(Kit, NoFramesToWaitActsInsideTheEnablingWhateverTheKind) {
    Object& o = spawn(R"(
name: Root
components:
  - {EnableOnFrameUpdate: {enabled: false, component: /A:EmptyComponent, type: PostUpdate, frameCountToWait: 0}}
  - {EnableOnFrameUpdate: {enabled: false, component: /B:EmptyComponent, type: 7, frameCountToWait: 0}}
  - {EnableOnFrameUpdate: {enabled: false, component: /C:EmptyComponent, type: 7}}
children:
  - {name: A, components: [{EmptyComponent: {enabled: false}}]}
  - {name: B, components: [{EmptyComponent: {enabled: false}}]}
  - {name: C, components: [{EmptyComponent: {enabled: false}}]}
)");
    // A kind with no name is legal content here: it loads without a fault and is answered when the wait starts.
    EXPECT_EQ(errors(), 0);
    auto waits = o.getComponents<EnableOnFrameUpdate>();
    EXPECT_EQ(int(waits[2]->type), 7);
    for (auto* w : waits) w->setEnabled(true);
    EXPECT_TRUE(o.find("A")->getComponent<EmptyComponent>()->enabled());
    EXPECT_TRUE(o.find("B")->getComponent<EmptyComponent>()->enabled());
    EXPECT_FALSE(o.find("C")->getComponent<EmptyComponent>()->enabled());  // out of range: fails, acts never
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("out of range"));
    step(3);
    EXPECT_FALSE(o.find("C")->getComponent<EmptyComponent>()->enabled());
    EXPECT_FALSE(waits[2]->isWaitingForPostUpdate());
}

TEST_F(Kit, DelaysSurviveDisablingAndEndWithTheObject) {
    // Each enabling of the delayed switch fires the trigger once more, through a self-disabling trigger.
    Object& o = spawn(R"(
name: Root
children:
  - name: Delay
    components: [{DelayedEnable: {enabled: false, component: /Fire:TriggerEvent}}]
  - name: Fire
    components: [{TriggerEvent: {enabled: false, disableThisRightAway: true, listener: [{target: /Tally:Tally, call: hit}]}}]
  - {name: Tally, components: [Tally]}
)");
    auto* delay = o.find("Delay")->getComponent<DelayedEnable>();
    delay->setEnabled(true);
    delay->setEnabled(false);  // does not cancel
    delay->setEnabled(true);   // a second wait beside the first
    step(29);
    EXPECT_EQ(tally(o).count, 0);
    step(2);
    EXPECT_EQ(tally(o).count, 2);

    delay->setEnabled(false);
    delay->setEnabled(true);
    o.find("Delay")->setActive(false);  // deactivating ends the wait
    o.find("Delay")->setActive(true);   // and the enabling that comes with activation starts a new one
    Clock::setTimeScale(0);
    step(120);
    EXPECT_EQ(tally(o).count, 2);
    Clock::setTimeScale(1);
    step(31);
    EXPECT_EQ(tally(o).count, 3);
}

TEST_F(Kit, KeptTweensDieOnDisablingOnlyWhenTheirFlagSaysSo) {
    struct Case {
        bool kill, selfDisable;
        float x;
    } cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
    for (auto& c : cases) {
        Object& o =
            spawn(std::string("name: Mover\ncomponents: [{Slide: {killTweenOnDisable: ") + (c.kill ? "true" : "false") +
                  ", disableThisRightAway: " + (c.selfDisable ? "true" : "false") + "}}]");
        step(70);
        EXPECT_NEAR(o.transform().position().x, c.x, 1e-4) << c.kill << c.selfDisable;
        EXPECT_EQ(o.getComponent<Slide>()->tween.alive(), false);
    }
    Object& o = spawn("name: Mover\ncomponents: [Slide]");
    step(30);
    o.getComponent<Slide>()->killTween();  // now, whatever the flag
    step(40);
    EXPECT_NEAR(o.transform().position().x, 0.75f, 0.01f);  // half way through an out-quad ease
}

TEST_F(Kit, FirstFrameOverridesRestoreAtMostOnce) {
    Object& o = spawn("name: Sky\ncomponents: [Override]");
    auto* sky = o.getComponent<Override>();
    step();
    EXPECT_EQ(Override::sceneValue, 5);
    sky->setEnabled(false);
    EXPECT_EQ(Override::sceneValue, 1);
    Override::sceneValue = 9;
    sky->setEnabled(true);
    step();
    sky->setEnabled(false);
    EXPECT_EQ(Override::sceneValue, 9);  // neither applied again nor restored again

    Object& early = spawn("name: Early\ncomponents: [Override]");
    early.getComponent<Override>()->setEnabled(false);  // before its first frame
    step();
    EXPECT_EQ(Override::sceneValue, 9);
    Object& kept = spawn("name: Kept\ncomponents: [{Override: {restoreOnDisable: false}}]");
    step();
    kept.getComponent<Override>()->setEnabled(false);
    EXPECT_EQ(Override::sceneValue, 5);
}

TEST_F(Kit, TargetsGoPrimaryFirstThenTheListInOrder) {
    zel::testing::journal().clear();
    Object& o = spawn(R"(
name: Root
components:
  - {EnableComponent: {enabled: false, component: /A:Recorder, additionalComponents: [/C:Recorder, /B:Recorder]}}
children:
  - {name: A, components: [{Recorder: {enabled: false}}]}
  - {name: B, components: [{Recorder: {enabled: false}}]}
  - {name: C, components: [{Recorder: {enabled: false}}]}
)");
    zel::testing::journal().clear();
    o.getComponent<EnableComponent>()->setEnabled(true);
    EXPECT_EQ(zel::testing::journalText(), "enable:A enable:C enable:B");
}

}  // namespace
}  // namespace zel::game
