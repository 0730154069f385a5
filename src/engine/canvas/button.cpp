/*
 * Turns pointer events into a pressed state, a tint on the target graphic and the click event.
 * State changes go through showLook(), which derives the tint afresh, while disabling the
 * component puts the tint back to white.
 */
#include "engine/canvas/button.hpp"

#include "engine/scene/object.hpp"

namespace zel {

void Button::describe(TypeBuilder<Button>& type) {
    type.field("onClick", &Button::onClick)
        .field("targetGraphic", &Button::targetGraphic)
        .field("pressedTint", &Button::pressedTint)
        .field("disabledTint", &Button::disabledTint)
        .property("interactable", &Button::interactable, &Button::setInteractable)
        .operation("click", &Button::click);
}

// May be null when the object has no graphic; callers check.
Graphic* Button::target() const { return targetGraphic ? targetGraphic.get() : getComponent<Graphic>(); }

void Button::setInteractable(bool on) {
    interactable_ = on;
    // Otherwise a button switched off mid-press would look pressed when switched on again.
    if (!on) pressed_ = false;
    showLook();
}

void Button::showLook() {
    // The disabled look wins over the pressed one.
    if (Graphic* g = target()) g->tint = !interactable_ ? disabledTint : pressed_ ? pressedTint : Color::white();
}

void Button::onDisable() {
    pressed_ = false;
    if (Graphic* g = target()) g->tint = Color::white();
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    showLook();
}

void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    showLook();
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable_) onClick.invoke();
}

}  // namespace zel
