#pragma once
// A rule beside a guide point that corrects where a drag may put its control
// point (above a height, inside a sphere, away from an object...).

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace zel::game {

class IKGuidePointSnapper : public Script {
public:
    static void describe(TypeBuilder<IKGuidePointSnapper>&) {}

    /// True when the rule corrected the move, with the corrected point in `snappedPosition`; false when that
    /// equals `newPosition`. `snappedPosition` may be the very vector passed as `newPosition`.
    virtual bool snapPosition(Vec3 oldPosition, Vec3 newPosition, Vec3& snappedPosition) = 0;
};

}  // namespace zel::game
