#pragma once
// An IK foot that drops to the ground when the finger lets go and stamps on
// what it lands on.

#include "engine/math/layer_mask.hpp"
#include "game/guide/ik/ik_guide_point.hpp"

namespace zel::game {

class CrateFootKGuidePoint : public IKGuidePoint {
public:
    static void describe(TypeBuilder<CrateFootKGuidePoint>& type);

    float gravityRaycastLength = 0.25f;  ///< Closer to the ground than this (world units) counts as landed.
    float gravitySpeedMultiplier = 1;    ///< Fall speed, world units per second.
    LayerMask nonCharacterLayerMask;     ///< Every layer but the characters'; set on the first frame.
    bool hasLandedOnGroundSinceLastTouch = false;

    void handleTouchToggled(Vec3 worldPoint, bool down) override;

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Routine doFollowBone();
    void applyGravity();
};

}  // namespace zel::game
