#include "game/guide/points/control_point_transformation.hpp"

#include "engine/scene/transform.hpp"

namespace zel::game {

void ControlPointTransformation::describe(TypeBuilder<ControlPointTransformation>& type) {
    type.field("transformedControlPoint", &ControlPointTransformation::transformedControlPoint);
}

}  // namespace zel::game
