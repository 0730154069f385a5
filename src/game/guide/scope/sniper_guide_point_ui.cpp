/*
 * Drives a sniper scope on a canvas, projecting the followed world point to canvas coordinates on
 * each update and placing the sight there. Aiming runs through focusedTarget, the current circle
 * and the reloading flag: focusOnTarget picks a trigger and starts a circle, the circle's
 * completion calls shootTarget, and that clears the focus and calls reload, which bars new targets
 * until its fades are over. loseFocusFromTarget is the way out without a shot. The trigger and the
 * guide point's durations are reached by name through type descriptions, so this code does not
 * depend on their classes.
 */
#include "game/guide/scope/sniper_guide_point_ui.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {
namespace {

constexpr const char* kTriggerType = "TriggerEvent";

}  // namespace

void SniperGuidePointUI::describe(TypeBuilder<SniperGuidePointUI>& type) {
    type.field("guidePoint", &SniperGuidePointUI::guidePoint)
        .field("maskBg", &SniperGuidePointUI::maskBg)
        .field("sight", &SniperGuidePointUI::sight)
        .field("followedTransform", &SniperGuidePointUI::followedTransform)
        .runTimeField("lastPosition", &SniperGuidePointUI::lastPosition)
        .field("loadingProgressCircleTemplate", &SniperGuidePointUI::loadingProgressCircleTemplate)
        .runTimeField("currentLoadingProgressCircle", &SniperGuidePointUI::currentLoadingProgressCircle)
        .field("focusedTarget", &SniperGuidePointUI::focusedTarget)
        .field("reloading", &SniperGuidePointUI::reloading)
        .operation("focusOnTarget", &SniperGuidePointUI::focusOnTarget)
        .operation("loseFocusFromTarget", &SniperGuidePointUI::loseFocusFromTarget)
        .operation("shootTarget", &SniperGuidePointUI::shootTarget)
        .operation("reload", &SniperGuidePointUI::reload);
}

void SniperGuidePointUI::onFirstFrame() {
    // A guide point replaces any authored followedTransform; without one the authored transform
    // stays. The casts below give null for a transform that is not a RectTransform, and onUpdate
    // then does nothing without the sight's but merely skips the mask's.
    if (guidePoint) followedTransform = guidePoint->controlPoint;
    if (sight) rectTransform = dynamic_cast<RectTransform*>(&sight->transform());
    if (maskBg) bgRectTransform = dynamic_cast<RectTransform*>(&maskBg->transform());
    if (Canvas* canvas = TransformUtils::find<Canvas>(&transform(), 5, false))
        canvasRectTransform = &canvas->rectTransform();
    UIManager::onFirstFrame();
}

void SniperGuidePointUI::onUpdate() {
    Camera* camera = Camera::main();
    if (!followedTransform || !camera || !canvasRectTransform || !rectTransform) return;
    lastPosition = followedTransform->position();
    Vec2 at = UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, lastPosition);
    // With the sight at (120, -40), the mask below gets (-120, 40).
    rectTransform->setAnchoredPosition(at);
    // The mask moves against the sight, so that it stays in place on screen.
    if (bgRectTransform) bgRectTransform->setAnchoredPosition(-at);
    // The aiming circle places itself over the followed point; writing it here too would mirror it.
}

void SniperGuidePointUI::focusOnTarget(Ref<Transform> target) {
    const TypeInfo* kind = Types::find(kTriggerType);
    if (!target || !kind) return;
    Component* trigger = nullptr;
    // Climbs from the object hit to the root and stops at the first trigger, so hitting a child
    // part counts for the target that owns it.
    for (Transform* at = target.get(); at && !trigger; at = at->parent()) trigger = at->object().getComponent(*kind);
    // Coming here again with the same target leaves its circle filling instead of restarting it.
    // An object without a trigger does not end the present focus either; that takes a call to
    // loseFocusFromTarget.
    if (!trigger || reloading || focusedTarget.get() == trigger) return;
    // The earlier circle has to go first: its completion also calls shootTarget, which fires
    // whatever is focused by then, so it would shoot the new target too early.
    if (focusedTarget) loseFocusFromTarget();
    focusedTarget = trigger;
    if (loadingProgressCircleTemplate && sight) {
        Transform& place = sight->transform();
        Object& made =
            instantiate(loadingProgressCircleTemplate->object(), place.position(), place.rotation(), place.parent());
        // Duration, followed point and listener are all set before setActive below starts the
        // circle, so it never runs on the template's own settings.
        if (auto* circle = made.getComponent<LoadingProgressCircle>()) {
            circle->duration = guidePointSeconds("shootingDuration");
            circle->followedTransform = followedTransform;
            currentLoadingProgressCircle = circle;
            circle->completionListeners.addListener(*this, [this] { shootTarget(); });
        }
        made.setActive(true);
        if (currentLoadingProgressCircle) currentLoadingProgressCircleRt = currentLoadingProgressCircle->rectTransform;
    }
    VibrationManager::vibrateGuidePointBrushedImpact();
}

// With nothing in focus this just writes the nulls again. It does not touch reloading, so a reload
// under way continues.
void SniperGuidePointUI::loseFocusFromTarget() {
    if (currentLoadingProgressCircle) destroy(currentLoadingProgressCircle->object());
    currentLoadingProgressCircle = nullptr;
    currentLoadingProgressCircleRt = nullptr;
    focusedTarget = nullptr;
}

void SniperGuidePointUI::shootTarget() {
    if (!focusedTarget) return;
    Component* target = focusedTarget.get();
    // A trigger type without this operation is not fired, but the scope still drops the target and
    // reloads.
    if (const OperationInfo* fire = target->typeInfo() ? target->typeInfo()->findOperation("triggerEvent") : nullptr)
        fire->invoke(static_cast<Entity*>(target), Value());
    // The filled circle fades and goes by itself.
    currentLoadingProgressCircle = nullptr;
    // With the references dropped, a loseFocusFromTarget right after the shot cannot destroy the
    // circle in the middle of its fade.
    currentLoadingProgressCircleRt = nullptr;
    focusedTarget = nullptr;
    reload();
    VibrationManager::vibrateGuidePointImpact();
}

void SniperGuidePointUI::reload() {
    // A second pass during the fade would read a half-faded alpha below and bring the mask back to
    // that instead of its full value.
    if (reloading) return;
    reloading = true;
    float alpha = maskBg ? maskBg->color.a : 1;
    Sequence fade = Tweens::sequence(*this);
    if (maskBg) fade.append(CanvasTweens::fade(*maskBg, 0, 0.5f));
    // The reload duration spans from the start of the fade out to the start of the fade in. At 1.5
    // s the mask takes 0.5 s to fade out, stays away for 1 s and takes 0.25 s to return, so
    // reloading clears after 1.75 s.
    fade.appendInterval(guidePointSeconds("reloadDuration") - 0.5f);
    if (maskBg) fade.append(CanvasTweens::fade(*maskBg, alpha, 0.25f));
    fade.appendCallback(*this, [this] { reloading = false; });
}

// The fallback covers a missing guide point, a missing field and a value that does not convert to
// a number. A field that holds 0 is returned as 0.
float SniperGuidePointUI::guidePointSeconds(const char* field) const {
    const TypeInfo* type = guidePoint ? guidePoint->typeInfo() : nullptr;
    const FieldInfo* info = type ? type->findField(field) : nullptr;
    double seconds = 0;
    if (info && info->get(static_cast<const Entity*>(guidePoint.get())).toDouble(seconds)) return float(seconds);
    return 1.5f;
}

}  // namespace zel::game
