/*
 * Registers the QA panel and the ad tuning overlay with the type system.
 */
#include "game/game_types.hpp"
#include "game/services/qa/ad_tuning_ui.hpp"
#include "game/services/qa/qa_panel.hpp"

namespace zel::game {

void registerQaTypes() {
    Types::get<ProductionDebugConsoleUI>();
    Types::get<AdManagerDebugUI>();
}

}  // namespace zel::game
