/*
 * Turns touches into events that level content can hook up, and drives two touch hints on the
 * canvas. The triggers for general touches find the level's reader on the first frame, connect to
 * one of its signals and leave on disable. The guide point triggers have no subscription and
 * compare the point's state on each update. The fading hint polls the device directly, while the
 * hand hint takes its reader from the game manager's level and follows the finger in a routine.
 */
#include "game/guide/touch/touch_triggers.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"

namespace zel::game {
namespace {

/// The reader of the level above `t`; none on the level's own root or outside a level.
InputManager* levelReader(const Transform& t) {
    Level* level = TransformExtensions::findLevelParent(t);
    return level ? level->inputManager.get() : nullptr;
}

/// The reader may be gone first when the level is torn down.
void leave(Ref<InputManager>& reader, const Entity& owner) {
    if (!reader) return;
    // Leaves both signals, so one helper serves owners that joined either or both.
    reader->touchToggleListeners.disconnect(owner);
    reader->touchMovementListeners.disconnect(owner);
}

}  // namespace

void TriggerEventOnTouch::describe(TypeBuilder<TriggerEventOnTouch>& type) {
    type.field("listeners", &TriggerEventOnTouch::listeners)
        .field("notifyOfTouchDown", &TriggerEventOnTouch::notifyOfTouchDown)
        .field("notifyOfTouchUp", &TriggerEventOnTouch::notifyOfTouchUp)
        .field("tryTriggerEventOnEnable", &TriggerEventOnTouch::tryTriggerEventOnEnable);
}

void TriggerEventOnTouch::onFirstFrame() {
    inputManager = levelReader(transform());
    if (!inputManager) return;
    inputManager->touchToggleListeners.connect(*this, [this](bool down) { handleTouchToggled(down); });
    bool held = inputManager->touchDown;
    // Makes up for a state reached before the connection. With both notify flags on it fires
    // whether or not a finger is down. The test belongs to the first frame, not to each enable.
    if (tryTriggerEventOnEnable && ((notifyOfTouchDown && held) || (notifyOfTouchUp && !held))) listeners.invoke();
}

void TriggerEventOnTouch::onDisable() { leave(inputManager, *this); }

void TriggerEventOnTouch::handleTouchToggled(bool down) {
    if ((down && notifyOfTouchDown) || (!down && notifyOfTouchUp)) listeners.invoke();
}

void TriggerEventOnHoldTouch::describe(TypeBuilder<TriggerEventOnHoldTouch>& type) {
    type.field("listeners", &TriggerEventOnHoldTouch::listeners)
        .runTimeField("isTouchDown", &TriggerEventOnHoldTouch::isTouchDown)
        .field("timeScale", &TriggerEventOnHoldTouch::timeScale);
}

void TriggerEventOnHoldTouch::onFirstFrame() {
    inputManager = levelReader(transform());
    // Only changes are heard: a touch already held at this point does not count until it is
    // released and pressed again.
    if (inputManager) inputManager->touchToggleListeners.connect(*this, [this](bool down) { isTouchDown = down; });
}

void TriggerEventOnHoldTouch::onUpdate() {
    // The values passed add up to the time held: half a second at timeScale 2 totals about 1.
    if (isTouchDown) listeners.invoke(Clock::deltaTime() * timeScale);
}

void TriggerEventOnHoldTouch::onDisable() {
    leave(inputManager, *this);
    // No longer told of the release: a touch held now would fire for ever once enabled again.
    isTouchDown = false;
}

void TriggerEventOnTouchAxisMoved::describe(TypeBuilder<TriggerEventOnTouchAxisMoved>& type) {
    type.field("listeners", &TriggerEventOnTouchAxisMoved::listeners)
        .field("scale", &TriggerEventOnTouchAxisMoved::scale)
        .field("axisNormal", &TriggerEventOnTouchAxisMoved::axisNormal)
        .field("requireAboveZero", &TriggerEventOnTouchAxisMoved::requireAboveZero);
}

void TriggerEventOnTouchAxisMoved::onFirstFrame() {
    inputManager = levelReader(transform());
    if (inputManager) inputManager->touchMovementListeners.connect(*this, [this](Vec2 d) { handleTouchMoved(d); });
}

void TriggerEventOnTouchAxisMoved::onDisable() { leave(inputManager, *this); }

void TriggerEventOnTouchAxisMoved::handleTouchMoved(Vec2 d) {
    // This is the movement along axisNormal. With (0, 1), a move of (30, -12) gives -12; a longer
    // axis vector enlarges the result in proportion.
    float v = d.x * axisNormal.x + d.y * axisNormal.y;
    // The sign is tested before scaling, so a negative scale changes what listeners receive but
    // not which moves pass.
    if (!requireAboveZero || v > 0) listeners.invoke(v * scale);
}

void TriggerEventOnGuidePointTouch::describe(TypeBuilder<TriggerEventOnGuidePointTouch>& type) {
    type.field("listeners", &TriggerEventOnGuidePointTouch::listeners)
        .field("notifyOnTouchDown", &TriggerEventOnGuidePointTouch::notifyOnTouchDown)
        .field("notifyOnTouchUp", &TriggerEventOnGuidePointTouch::notifyOnTouchUp)
        .field("guidePoint", &TriggerEventOnGuidePointTouch::guidePoint)
        .runTimeField("lastTouchDownState", &TriggerEventOnGuidePointTouch::lastTouchDownState)
        .field("delayToEnsureItWasntCancelled", &TriggerEventOnGuidePointTouch::delayToEnsureItWasntCancelled);
}

void TriggerEventOnGuidePointTouch::onUpdate() {
    if (!guidePoint || guidePoint->isTouchDown == lastTouchDownState) return;
    // Until a delayed call runs, the states still differ and each update queues another. The first
    // to run records the new state and the rest then find no difference, so one change fires once.
    // A touch cancelled within the quarter second matches the old state again and fires nothing.
    if (delayToEnsureItWasntCancelled)
        callAfter(0.25f, [this] { updateTouchState(); });
    else
        updateTouchState();
}

void TriggerEventOnGuidePointTouch::updateTouchState() {
    if (!guidePoint || guidePoint->isTouchDown == lastTouchDownState) return;
    // Recorded even when this direction is not notified, or the opposite change would later go
    // unnoticed.
    lastTouchDownState = guidePoint->isTouchDown;
    if ((lastTouchDownState && notifyOnTouchDown) || (!lastTouchDownState && notifyOnTouchUp)) listeners.invoke();
}

void TriggerEventOnGuidePointAutocompleted::describe(TypeBuilder<TriggerEventOnGuidePointAutocompleted>& type) {
    type.field("listeners", &TriggerEventOnGuidePointAutocompleted::listeners)
        .field("guidePoint", &TriggerEventOnGuidePointAutocompleted::guidePoint)
        .field("notified", &TriggerEventOnGuidePointAutocompleted::notified);
}

void TriggerEventOnGuidePointAutocompleted::onUpdate() {
    if (notified || !guidePoint || !guidePoint->autocompleted) return;
    // Set before the listeners run, so they already see it as notified. A point that was
    // autocompleted earlier fires on the first update.
    notified = true;
    listeners.invoke();
}

void FadeOutAfterFirstTouch::describe(TypeBuilder<FadeOutAfterFirstTouch>& type) {
    type.field("delay", &FadeOutAfterFirstTouch::delay)
        .field("fadingOut", &FadeOutAfterFirstTouch::fadingOut)
        .operation("handleTouch", &FadeOutAfterFirstTouch::handleTouch);
}

void FadeOutAfterFirstTouch::onUpdate() {
    const auto& touches = Input::touches();
    // Several touches in one frame amount to one, since calls after the first return at the
    // fadingOut test.
    for (size_t i = 0; i < touches.size(); ++i) handleTouch();
    // Covers a primary press that has no entry in the touch list.
    if (touches.empty() && Input::primaryDown()) handleTouch();
}

void FadeOutAfterFirstTouch::handleTouch() {
    if (fadingOut) return;
    // Latched at the first touch; without it, each further frame of contact would queue the fade
    // and the switch-off again.
    fadingOut = true;
    callAfter(delay, [this] { fadeAllImages(transform(), 0, 0.25f); });
    // The extra 0.25 s equals the fade's length, so change both together. With a delay of 1, the
    // fade starts at 1 s and the object goes inactive at 1.25 s.
    callAfter(delay + 0.25f, [this] { object().setActive(false); });
}

void FadeOutAfterFirstTouch::fadeAllImages(Transform& t, float targetAlpha, float duration) {
    UIUtils::fadeAllGraphics(t, targetAlpha, duration);
}

void HandGuideUI::describe(TypeBuilder<HandGuideUI>& type) {
    type.field("handImage", &HandGuideUI::handImage)
        .field("rectTransform", &HandGuideUI::rectTransform)
        .field("camera", &HandGuideUI::camera)
        .field("handRectTransform", &HandGuideUI::handRectTransform)
        .field("inputManager", &HandGuideUI::inputManager);
}

Routine HandGuideUI::doFollow() {
    co_await endOfFrame();
    camera = TransformUtils::find<Camera>(&transform(), 5, false);
    if (handImage) {
        handRectTransform = dynamic_cast<RectTransform*>(&handImage->transform());
        // The hand's parent supplies the local space in which placeHand positions it. If either
        // cast gives null, placeHand does nothing.
        rectTransform = dynamic_cast<RectTransform*>(handImage->transform().parent());
    }
    GameManager* manager = GameManager::Instance.get();
    // Disabled meanwhile, it must not subscribe: nothing would ever leave again.
    if (manager && manager->level && enabled()) {
        inputManager = manager->level->inputManager;
        if (inputManager) {
            // A release hides the hand, but a press alone does not show it; only movement does.
            inputManager->touchToggleListeners.connect(*this, [this](bool down) {
                if (!down && handImage) handImage->object().setActive(false);
            });
            inputManager->touchMovementListeners.connect(*this, [this](Vec2) {
                if (handImage) handImage->object().setActive(true);
            });
        }
    }
    // Ends for good once the script is disabled or its object inactive; the routine has to be
    // started again to resume following.
    while (enabled() && object().activeInHierarchy()) {
        // Runs at the end of the frame, after the reader's update, so the hand uses this frame's
        // finger position.
        placeHand();
        co_await endOfFrame();
    }
}

void HandGuideUI::placeHand() {
    if (!inputManager || !handRectTransform || !rectTransform) return;
    Vec2 local;
    // If the conversion fails, the hand keeps its last place.
    if (EventSystem::screenToLocal(*rectTransform, inputManager->endTouch, local))
        handRectTransform->setAnchoredPosition(local);
    // Repeated each frame, so siblings added later do not end up drawn over the hand.
    handRectTransform->setAsLastSibling();
}

void HandGuideUI::onDisable() { leave(inputManager, *this); }

}  // namespace zel::game
