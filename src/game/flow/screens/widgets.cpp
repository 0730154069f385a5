/*
 * Animates and updates small canvas components from their engine hooks. The tweened ones read
 * their resting scale, position or size first and then move between absolute targets, so repeated
 * cycles do not drift. The button text polls its button and the pointer listener polls its pressed
 * flag every frame, while the draggable image reacts to drag events, where the begin event must
 * record the offset that later ones apply. The selection box label passes localization calls on to
 * the text and binding on its own object.
 */
#include "game/flow/screens/widgets.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

void WiggleButton::describe(TypeBuilder<WiggleButton>& type) {
    type.field("wiggleScale", &WiggleButton::wiggleScale)
        .field("optionalTarget", &WiggleButton::optionalTarget)
        .operation("wiggleButton", &WiggleButton::wiggleButton)
        .operation("addWiggleScale", &WiggleButton::addWiggleScale);
}

// Each cycle ends by calling this method again, not by looping, so that the durations are drawn
// anew and a changed `wiggleScale` is picked up. With an original scale of 1 and 1.15 it grows to
// 1.15 and returns to 1. Killing the old tween first keeps a call from outside from running two
// wiggles on one target.
void WiggleButton::wiggleButton() {
    killExistingTween();
    Transform& target = getTarget();
    float up = RandomUtils::getRange(0.6f, 0.8f);
    float down = RandomUtils::getRange(0.85f, 1.0f);
    tween = Tweens::sequence(*this)
                .append(Tweens::scale(target, originalScale * wiggleScale, up).ease(Ease::OutSine))
                .append(Tweens::scale(target, originalScale, down).ease(Ease::InSine))
                .appendCallback(*this, [this] { wiggleButton(); });
}

void AlertWiggleButton::describe(TypeBuilder<AlertWiggleButton>& type) {
    type.field("upperScale", &AlertWiggleButton::upperScale)
        .operation("wiggleButton", &AlertWiggleButton::wiggleButton);
}

// One cycle takes 1.45 s and returns to scale 1, whatever scale was authored. No handle is stored,
// so `onDisable` style cleanup as in `WiggleButton` has nothing to kill.
void AlertWiggleButton::wiggleButton() {
    Tweens::sequence(*this)
        .append(Tweens::scale(transform(), upperScale, 0.6f).ease(Ease::OutSine))
        .append(Tweens::scale(transform(), 1.0f, 0.85f).ease(Ease::InSine))
        .loops(-1);
}

void ButtonText::describe(TypeBuilder<ButtonText>& type) {
    type.field("interactable", &ButtonText::interactable).operation("setInteractable", &ButtonText::setInteractable);
}

void ButtonText::onFirstFrame() {
    button = TransformUtils::findParent<Button>(&transform(), true);
    text = getComponent<Text>();
    // Taken before any dimming, as every later colour is computed from it.
    if (text) originalColor = text->color;
}

void ButtonText::onUpdate() {
    // `interactable` starts true, so a button that is off from the beginning dims its text at the
    // first update. After that the colour is written only on a change.
    if (button && button->interactable() != interactable) setInteractable(button->interactable());
}

void ButtonText::setInteractable(bool b) {
    // Stored before the text check; otherwise a component without a text would see a difference,
    // and call this again, every frame.
    interactable = b;
    if (!text) return;
    Color c = originalColor;
    // Works on a copy of the original colour, so repeated calls do not add up: alpha 0.8 gives 0.4
    // each time.
    if (!b) c.a *= 0.5f;
    text->color = c;
}

void PointArrowUIAnimatonEffect::describe(TypeBuilder<PointArrowUIAnimatonEffect>& type) {
    type.field("pointingDirection", &PointArrowUIAnimatonEffect::pointingDirection);
}

void PointArrowUIAnimatonEffect::onFirstFrame() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    Vec2 start = rect->anchoredPosition();
    Tweens::sequence(*this)
        .append(CanvasTweens::anchorMove(*rect, start + pointingDirection, 0.5f).ease(Ease::InSine))
        .append(CanvasTweens::anchorMove(*rect, start, 1).ease(Ease::OutSine))
        .loops(-1);
}

void RollInFromBottom::describe(TypeBuilder<RollInFromBottom>& type) {
    type.field("yOffset", &RollInFromBottom::yOffset)
        .field("delay", &RollInFromBottom::delay)
        .field("duration", &RollInFromBottom::duration)
        .field("ease", &RollInFromBottom::ease);
}

void RollInFromBottom::onFirstFrame() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    Vec2 authored = rect->anchoredPosition();
    // The jump happens before the delay, so the panel waits in its displaced place. With an
    // authored y of 100 and an offset of -300 it waits at -200, then moves to 100; only the y axis
    // is tweened.
    rect->setAnchoredPosition({authored.x, authored.y + yOffset});
    Tweens::sequence(*this).appendInterval(delay).append(
        CanvasTweens::anchorMoveAxis(*rect, 1, authored.y, duration).ease(ease));
}

void PointerListener::describe(TypeBuilder<PointerListener>& type) { type.field("pressed", &PointerListener::pressed); }

void PointerListener::onUpdate() {
    if (!pressed || !onTouchDown) return;
    // The copy keeps the callable alive during the call even if the handler replaces or clears
    // `onTouchDown`.
    auto call = onTouchDown;
    call();
}

void ExpandableTabButton::describe(TypeBuilder<ExpandableTabButton>& type) {
    type.field("closeEase", &ExpandableTabButton::closeEase)
        .field("openEase", &ExpandableTabButton::openEase)
        .operation("setExpanded", &ExpandableTabButton::setExpanded);
}

void ExpandableTabButton::onCreate() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    button = TransformUtils::find<Button>(&transform(), 5, false);
}

void ExpandableTabButton::setExpanded(bool b) {
    // A tab toggled halfway must drop its running tween, or two tweens would write the same size.
    // The height is read at the call and kept.
    tween.kill();
    if (!rectTransform) return;
    Vec2 size{b ? 300.0f : 115.0f, rectTransform->sizeDelta().y};
    tween = CanvasTweens::size(*rectTransform, size, 0.5f).ease(b ? openEase : closeEase);
}

void DraggableImage::describe(TypeBuilder<DraggableImage>& type) {
    type.field("followHoveredRect", &DraggableImage::followHoveredRect)
        .field("limitToRadius", &DraggableImage::limitToRadius)
        .field("inputEnabled", &DraggableImage::inputEnabled);
}

void DraggableImage::onBeginDrag(const PointerEvent& e) {
    if (!inputEnabled) return;
    touchDown = true;
    Canvas* canvas = findOnSelfOrAncestor<Canvas>(object());
    if (!canvas) return;
    // Chooses the rectangle whose plane the pointer is projected onto; it must be set before
    // `placeAtPointer`, which does nothing without one.
    dragRect = followHoveredRect ? dynamic_cast<RectTransform*>(&transform())
                                 : dynamic_cast<RectTransform*>(&canvas->transform());
    placeAtPointer(e, true);
}

void DraggableImage::onDrag(const PointerEvent& e) {
    if (inputEnabled) placeAtPointer(e, false);
}

void DraggableImage::placeAtPointer(const PointerEvent& e, bool begin) {
    // The plane follows the rectangle under the pointer. When nothing suitable is hovered, the
    // last one stays in use.
    if (followHoveredRect && e.hovered)
        if (auto* hovered = dynamic_cast<RectTransform*>(&e.hovered->transform())) dragRect = hovered;
    if (!dragRect) return;
    Vec3 point;
    if (!EventSystem::screenToWorld(*dragRect, e.position, point)) return;
    Transform& t = transform();
    if (begin) {
        // Remembers where the image was grabbed, in world units, so it does not jump to the
        // pointer: an image at x 5 grabbed at 3 stores 2, and a pointer at 7 later puts it at 9.
        offset = t.position() - point;
        return;
    }
    t.setPosition(point + offset);
    t.setRotation(dragRect->rotation());
    auto* rect = dynamic_cast<RectTransform*>(&t);
    if (!rect || limitToRadius <= 0) return;
    Vec2 anchored = rect->anchoredPosition();
    float length = anchored.length();
    // Shortens the vector and keeps its direction: (30, 40) has length 50, so a limit of 25 scales
    // it to (15, 20). The limit is positive here, so the length divided by is never zero. This has
    // to follow `setPosition`, which changes the anchored position being measured.
    if (length > limitToRadius) rect->setAnchoredPosition(anchored * (limitToRadius / length));
}

std::string UISelectionBoxButtonText::getLocalizationFallbackString() {
    Text* text = getComponent<Text>();
    return text ? text->text() : std::string();
}

// Without a binding the result is a default reference, and `getLocalizedStringKeyId` returns the
// id of that.
LocalizedString UISelectionBoxButtonText::getLocalizedString() {
    StringBinding* binding = getComponent<StringBinding>();
    return binding ? binding->reference() : LocalizedString{};
}

// Replaces the whole reference, leaving its third part empty; without a binding the call has no
// effect.
void UISelectionBoxButtonText::setLocalizedString(std::string tableName, std::int64_t keyId) {
    if (StringBinding* binding = getComponent<StringBinding>())
        binding->setReference(LocalizedString{std::move(tableName), keyId, {}});
}

}  // namespace zel::game
