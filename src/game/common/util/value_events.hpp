#pragma once
// Designer events that carry one value, and two small adapters between them.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace zel::game {

using ProgressEvent = Event<bool>;
using ProgressListenerEvent = Event<float>;
using FloatEaseValueEvent = Event<float>;
using EventVector3 = Event<Vec3>;
using EventColor = Event<Color>;

/// Passes a value on, clamped.
class ClampFloatEvent : public Script {
public:
    static void describe(TypeBuilder<ClampFloatEvent>& type);
    ProgressListenerEvent listeners;
    float minValue = 0;
    float maxValue = 1;
    void trigger(float value);
};

/// Turns a bool into one of two events.
class BreakDownBoolEvent : public Script {
public:
    static void describe(TypeBuilder<BreakDownBoolEvent>& type);
    Event<> onTrue;
    Event<> onFalse;
    void handleBool(bool value) { value ? onTrue.invoke() : onFalse.invoke(); }
};

}  // namespace zel::game
