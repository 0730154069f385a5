/*
 * Registers the boot scene's loader with the type registry.
 */
#include "game/game_types.hpp"
#include "game/services/boot/tavrolin_loader.hpp"

namespace zel::game {

void registerBootTypes() { Types::get<TavrolinLoader>(); }

}  // namespace zel::game
