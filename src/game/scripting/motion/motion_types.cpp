/*
 * Calls Types::get once for every script type in the move, pose and turn headers, then for a
 * second group that comes from the continuous motion header.
 */
#include "game/game_types.hpp"
#include "game/scripting/motion/continuous_motion.hpp"
#include "game/scripting/motion/move_actions.hpp"
#include "game/scripting/motion/pose_actions.hpp"
#include "game/scripting/motion/turn_actions.hpp"

namespace zel::game {

void registerMotionTypes() {
    // The bases MarkerMove and OffsetMove are listed as well, ahead of the types derived from
    // them, because a derived describe names only the fields it adds itself.
    Types::get<MarkerMove>();
    Types::get<MoveTo>();
    Types::get<MoveFrom>();
    Types::get<OffsetMove>();
    Types::get<MoveBy>();
    Types::get<MoveAnchoredBy>();
    Types::get<MoveAxisTo>();
    Types::get<MoveToUiCanvasObject>();
    Types::get<RotateTo>();
    Types::get<RotateBy>();
    Types::get<RotateToFaceTarget>();
    Types::get<RotateRandomly>();
    Types::get<ScaleTo>();
    Types::get<SetPosition>();
    Types::get<SetTransformation>();
    Types::get<SetTransformScale>();
    Types::get<TransferOrientationToParent>();
    Types::get<ResetChildPositionAndMoveParent>();
    Types::get<PickUpObjectWhenClose>();

    Types::get<MoveConstantly>();
    Types::get<MoveConstantlyAroundCircle>();
    Types::get<MoveHandAround>();
    Types::get<RotateConstantly>();
    Types::get<RotateYawConstantly>();
    Types::get<Rotator>();
    Types::get<RotatingItem>();
}

}  // namespace zel::game
