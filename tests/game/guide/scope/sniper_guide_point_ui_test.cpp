/*
 * Runs SniperGuidePointUI on a canvas and checks where it puts its sight and mask, how its aiming
 * circle fills, and how it shoots and reloads. The fixture builds a level with a guide point, two
 * targets and the scope, then fills in the scope's fields by hand. A shot goes from the focused
 * Body up to the TriggerEvent on its parent, whose listener calls hit on the ScopeHits child, so
 * the counts there tell which target was shot. Time advances by counted frames of 1/60 s.
 */
#include "game/guide/scope/sniper_guide_point_ui.hpp"
#include "../points/guide_points.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/screens/progress_hud.hpp"

namespace zel::game {
namespace {

/// Stands in for the scripting kit's trigger where the game has none described: fired on enable and on demand.
class TriggerEvent : public Script {
public:
    static void describe(TypeBuilder<TriggerEvent>& type) {
        // The YAML of the targets refers to the field by this name, so the two must stay equal.
        type.field("listener", &TriggerEvent::listener).operation("triggerEvent", &TriggerEvent::triggerEvent);
    }
    Event<> listener;
    void triggerEvent() { listener.invoke(); }

private:
    void onEnable() override { listener.invoke(); }
};

class ScopeHits : public Script {
public:
    static void describe(TypeBuilder<ScopeHits>& type) { type.operation("hit", &ScopeHits::hit); }
    int count = 0;
    void hit() { ++count; }
};

/// A scope over a guide point, and two targets whose triggers count their hits.
class SniperScope : public testing::GuidePoints {
protected:
    SniperScope() {
        // Registered only when no type of that name is known, so a described TriggerEvent keeps
        // its place and the YAML below works with either.
        if (!Types::find("TriggerEvent")) Types::get<TriggerEvent>();
        Types::get<ScopeHits>();
        Object& root = build();
        aimed = &point(root);
        // The trigger sits on the target's root and Body has none of its own, so aiming at Body
        // makes the scope search upwards.
        for (const char* name : {"A", "B"})
            spawn(std::string("name: ") + name +
                  "\ncomponents: [{TriggerEvent: {listener: [{target: /ScopeHits:ScopeHits, call: hit}]}}]\n"
                  "children: [{name: Body}, {name: ScopeHits, components: [ScopeHits]}]");
        circleTemplate = &makeTemplate(R"(
name: Circle
active: false
components: [RectTransform, {Image: {}}, {LoadingProgressCircle: {image: /}}]
)");
        scope = &spawn(R"(
name: Scope
components: [RectTransform, Canvas, SniperGuidePointUI]
children:
  - {name: Mask, components: [RectTransform, {Image: {color: [0, 0, 0, 0.8]}}]}
  - {name: Sight, components: [RectTransform, Image]}
)");
        ui = scope->getComponent<SniperGuidePointUI>();
        // The guide point and the circle template live outside the scope's own YAML, so the
        // references are set here, before a frame runs with them.
        ui->guidePoint = aimed;
        ui->maskBg = scope->find("Mask")->getComponent<Image>();
        ui->sight = scope->find("Sight")->getComponent<Image>();
        ui->loadingProgressCircleTemplate = circleTemplate->getComponent<LoadingProgressCircle>();
        step();
        hits("A").count = hits("B").count = 0;  // the triggers fire when enabled
    }
    ScopeHits& hits(const char* target) { return *world.find(target)->find("ScopeHits")->getComponent<ScopeHits>(); }
    Transform& body(const char* target) { return world.find(target)->find("Body")->transform(); }
    // The cast is unchecked: pass only objects that carry a RectTransform.
    static Vec2 anchored(Object& o) { return static_cast<RectTransform&>(o.transform()).anchoredPosition(); }

    GuidePoint* aimed = nullptr;
    Object* circleTemplate = nullptr;
    Object* scope = nullptr;
    SniperGuidePointUI* ui = nullptr;
};

TEST_F(SniperScope, TheSightFollowsTheControlPointAndTheMaskStaysPut) {
    Transform& handle = *aimed->controlPoint;
    handle.setPosition({2, -1, 0});
    step();
    Vec2 expected = UIUtils::WorldToCanvasPosition(*ui->canvasRectTransform, *Camera::main(), {2, -1, 0});
    EXPECT_EQ(anchored(*scope->find("Sight")), expected);
    EXPECT_EQ(anchored(*scope->find("Mask")), -expected);
    EXPECT_EQ(ui->lastPosition, Vec3(2, -1, 0));
    // The aiming circle sits over the sight, not mirrored to the mask's side.
    ui->focusOnTarget(&body("A"));
    step(2);
    ASSERT_TRUE(ui->currentLoadingProgressCircleRt);
    EXPECT_LT(Vec2::distance(ui->currentLoadingProgressCircleRt->anchoredPosition(), expected), 1e-3f);
}

TEST_F(SniperScope, AimingFillsForTheShootingTimeThenFiresAndReloads) {
    ui->focusOnTarget(&body("A"));
    step();
    // A Ref turns false once its object is destroyed, which later shows that changing targets
    // removed this circle.
    Ref<LoadingProgressCircle> first = ui->currentLoadingProgressCircle;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->duration, 1.5f);
    EXPECT_TRUE(first->object().activeSelf());
    step(30);
    ui->focusOnTarget(&body("A"));  // the same target again: the circle keeps filling
    EXPECT_EQ(ui->currentLoadingProgressCircle.get(), first.get());
    ui->focusOnTarget(&body("B"));  // moving on starts afresh
    step();
    EXPECT_FALSE(first);
    Ref<LoadingProgressCircle> second = ui->currentLoadingProgressCircle;
    ASSERT_TRUE(second);
    // With the step above this makes 86 frames, about 1.43 s of the 1.5 s; the next ten pass the
    // limit. The 30 frames spent on A do not count for B.
    step(85);
    EXPECT_EQ(hits("B").count, 0);
    step(10);
    EXPECT_EQ(hits("B").count, 1);
    EXPECT_EQ(hits("A").count, 0);
    EXPECT_TRUE(ui->reloading);
    EXPECT_FALSE(ui->focusedTarget);
    ui->focusOnTarget(&body("A"));  // refused while reloading
    EXPECT_FALSE(ui->focusedTarget);
    step(30);
    EXPECT_NEAR(ui->maskBg->color.a, 0, 1e-4f);
    // Together with the few frames since the shot this is about 1.25 s, when the mask is already
    // clear but the reload is not over.
    step(40);
    EXPECT_TRUE(ui->reloading);
    step(40);  // 1.75 s in all: 0.5 out, a wait to the reload time, 0.25 back in
    EXPECT_FALSE(ui->reloading);
    EXPECT_NEAR(ui->maskBg->color.a, 0.8f, 1e-4f);
    ui->focusOnTarget(&body("A"));
    EXPECT_TRUE(ui->focusedTarget);
    EXPECT_EQ(errors(), 0);
}

TEST_F(SniperScope, LosingTheTargetOrAimingAtNothingFiresNothing) {
    ui->focusOnTarget(&body("A"));
    step();
    Ref<LoadingProgressCircle> circle = ui->currentLoadingProgressCircle;
    ui->loseFocusFromTarget();
    step();
    EXPECT_FALSE(circle);
    EXPECT_FALSE(ui->focusedTarget);
    ui->focusOnTarget(&scope->transform());  // no trigger on or above it
    ui->focusOnTarget(nullptr);
    EXPECT_FALSE(ui->focusedTarget);
    // With no focused target this must neither hit A nor start a reload. The 120 frames, 2 s, are
    // longer than A's 1.5 s fill, so a fill that was still running would show.
    ui->shootTarget();
    step(120);
    EXPECT_EQ(hits("A").count, 0);
    EXPECT_FALSE(ui->reloading);
}

}  // namespace
}  // namespace zel::game
