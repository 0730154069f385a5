/*
 * Turns a press or drag into a value, and the value into the look of the fill and handle, with
 * setValue as the one place that stores it.
 */
#include "game/services/haptics/tuning_slider.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"

#include <algorithm>

namespace zel::game {

void TuningSlider::describe(TypeBuilder<TuningSlider>& type) {
    type.field("minValue", &TuningSlider::minValue)
        .field("maxValue", &TuningSlider::maxValue)
        .field("fill", &TuningSlider::fill)
        .field("handle", &TuningSlider::handle)
        .property("value", &TuningSlider::value, &TuningSlider::setValue);
}

void TuningSlider::setValue(float v) {
    // std::clamp needs its lower bound first, so reversed ends are sorted here.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    float t = normalizedValue();
    if (fill) fill->fillAmount = t;
    if (handle) {
        handle->setAnchorMin({t, handle->anchorMin().y});
        handle->setAnchorMax({t, handle->anchorMax().y});
    }
}

float TuningSlider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed ends work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void TuningSlider::follow(Vec2 screenPoint) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    Vec2 local;
    if (!rect || !EventSystem::screenToLocal(*rect, screenPoint, local)) return;
    Rect r = rect->rect();
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75.
    float t = r.width > 0 ? std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) : 0;
    setValue(minValue + t * (maxValue - minValue));
}

}  // namespace zel::game
