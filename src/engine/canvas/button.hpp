#pragma once
// A button: a click on it fires `onClick`. While not interactable, pointer
// clicks do nothing and the target graphic takes the disabled look; code can
// always fire the event, or replace its listeners. While pressed the target
// graphic takes the pressed look.

#include "engine/canvas/event_system.hpp"
#include "engine/canvas/graphic.hpp"
#include "engine/scene/event.hpp"

namespace zel {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    static void describe(TypeBuilder<Button>& type);

    Event<> onClick;
    /// Takes the looks; the graphic on the button's own object when unset.
    Ref<Graphic> targetGraphic;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// Fires `onClick` as a press would, interactable or not.
    void click() { onClick.invoke(); }
    bool pressed() const { return pressed_; }

private:
    void onEnable() override { showLook(); }
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    Graphic* target() const;
    void showLook();

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace zel
