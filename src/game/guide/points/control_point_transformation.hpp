#pragma once
// Reshapes the point that a guide point's effect follows: the finger moves the
// control point, the effect follows `transformedControlPoint`.

#include "engine/scene/component.hpp"

namespace zel::game {

class ControlPointTransformation : public Script {
public:
    static void describe(TypeBuilder<ControlPointTransformation>& type);

    Ref<Transform> transformedControlPoint;

    /// Brings `transformedControlPoint` up to date with the control point.
    virtual void applyTransformation() = 0;
};

}  // namespace zel::game
