/*
 * Reshapes values before passing them on: trigger() limits a float before its listeners see it,
 * and the describe functions register fields and operations by name.
 */
#include "game/common/util/value_events.hpp"

#include "engine/math/scalar.hpp"

namespace zel::game {

void ClampFloatEvent::describe(TypeBuilder<ClampFloatEvent>& type) {
    type.field("listeners", &ClampFloatEvent::listeners)
        .field("minValue", &ClampFloatEvent::minValue)
        .field("maxValue", &ClampFloatEvent::maxValue)
        .operation("trigger", &ClampFloatEvent::trigger);
}

// With limits 0 and 1, a value of 1.7 reaches the listeners as 1.
void ClampFloatEvent::trigger(float value) { listeners.invoke(math::clamp(value, minValue, maxValue)); }

void BreakDownBoolEvent::describe(TypeBuilder<BreakDownBoolEvent>& type) {
    type.field("onTrue", &BreakDownBoolEvent::onTrue)
        .field("onFalse", &BreakDownBoolEvent::onFalse)
        .operation("handleBool", &BreakDownBoolEvent::handleBool);
}

}  // namespace zel::game
