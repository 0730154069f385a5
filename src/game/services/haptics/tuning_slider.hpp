#pragma once
// A horizontal slider for the developer tuning overlays: press or drag along
// its rectangle to pick a value between its two ends.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/scene/component.hpp"

namespace zel::game {

/// Sits on an object with a layout rectangle and a graphic that takes the pointer; its left edge is minValue.
class TuningSlider : public Script, public PointerDownHandler, public DragHandler {
public:
    static void describe(TypeBuilder<TuningSlider>& type);

    float minValue = 0;
    float maxValue = 1;
    Ref<Image> fill;            ///< Filled horizontally up to the value.
    Ref<RectTransform> handle;  ///< Anchored at the value along the slider.

    float value() const { return value_; }
    /// Clamped to the two ends; the fill and handle follow at once.
    void setValue(float v);
    /// Where the value sits between the ends, 0..1; 0 when both ends are equal.
    float normalizedValue() const;

private:
    void onCreate() override { setValue(value_); }
    void onPointerDown(const PointerEvent& e) override { follow(e.position); }
    void onDrag(const PointerEvent& e) override { follow(e.position); }
    void follow(Vec2 screenPoint);

    float value_ = 0;
};

}  // namespace zel::game
