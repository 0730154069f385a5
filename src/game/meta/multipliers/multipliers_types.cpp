/*
 * Registers the multiplier bar, the bonus dial, the wheel screen, the rotator and OstrelButton in
 * one call. Each type is requested once through Types::get, and the function keeps no state of its
 * own.
 */
#include "engine/canvas/button.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "game/flow/progress/other_progress.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/game_types.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/multipliers/auto_continue.hpp"
#include "game/meta/multipliers/currency_multipliers.hpp"
#include "game/services/audio/sound_components.hpp"

namespace zel::game {

void registerMultipliersTypes() {
    Types::get<CurrencyMultiplier>();
    Types::get<RoundCurrencyMultiplier>();
    Types::get<FortuneWheelUI>();
    Types::get<WheelController>();
    Types::get<OstrelButton>();
}

}  // namespace zel::game
