/*
 * Touches the registry entry of each script class declared in the two included script headers, so
 * one call to registerGuideScriptingTypes covers them all; a script added to either header needs
 * its own line here as well.
 */
#include "game/game_types.hpp"
#include "game/guide/scripting/control_point_movers.hpp"
#include "game/guide/scripting/guide_setters.hpp"

namespace zel::game {

void registerGuideScriptingTypes() {
    Types::get<AutocompleteGuidePoint>();
    Types::get<MakeEasyGuidePointAfterDelay>();
    Types::get<SetAllowAutocomleteGuidePoint>();
    Types::get<SetCancelOverlapingGuidePoints>();
    Types::get<SetGuidePointTouchPaused>();
    Types::get<CancelGuidePointTouch>();
    Types::get<SetTouchPlaneMovementScale>();
    Types::get<SetTouchScaleForAllGuidePoints>();
    Types::get<SetMultiTouchEnabled>();
    Types::get<ChangeGuidePointRotation>();
    Types::get<MoveGuideControlPointConstantly>();
    Types::get<MoveGuideControlPointOnTouch>();
}

}  // namespace zel::game
