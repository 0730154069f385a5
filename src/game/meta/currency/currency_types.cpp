/*
 * Asks the type registry for the three currency scripts and the affordability asset, one after the
 * other.
 */
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "game/game_types.hpp"
#include "game/meta/currency/currency_manager.hpp"

namespace zel::game {

void registerCurrencyTypes() {
    Types::get<CurrencyManager>();
    Types::get<CurrencyController>();
    Types::get<CurrencyPanel>();
    Types::get<CurrencyAnimation>();
}

}  // namespace zel::game
