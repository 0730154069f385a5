/*
 * One call that requests the Types entry of each script class declared in the two pin headers.
 */
#include "game/game_types.hpp"
#include "game/guide/pins/pin_animator_bone.hpp"
#include "game/guide/pins/pin_guide_points.hpp"

namespace zel::game {

void registerPinsTypes() {
    Types::get<PinAnimatorBone>();
    Types::get<PositionPinGuidePoint>();
    Types::get<AnimatorBonePinRotationGuidePoint>();
}

}  // namespace zel::game
