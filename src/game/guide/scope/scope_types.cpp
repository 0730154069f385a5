/*
 * Makes the scope screen's type known by asking Types for it.
 */
#include "game/game_types.hpp"
#include "game/guide/scope/sniper_guide_point_ui.hpp"

namespace zel::game {

void registerScopeTypes() { Types::get<SniperGuidePointUI>(); }

}  // namespace zel::game
