#pragma once
// The on-screen circle of one guide point, over its control point.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace zel::game {

class GuidePoint;

class GuidePointSprite : public Script {
public:
    static void describe(TypeBuilder<GuidePointSprite>& type);

    Ref<Transform> followedTransform;  ///< The guide point's control point.
    Ref<GuidePoint> guidePoint;

    /// Start of the finger hint: the circle's anchored position, z 0.
    Vec3 getHintFromPosition();
    /// End of the finger hint: an IK point's solved target on the canvas; zero for other points.
    Vec3 getHintToPosition();
};

}  // namespace zel::game
