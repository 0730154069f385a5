#include "game/game_types.hpp"
#include "game/variants/generation/generator.hpp"

namespace zel::game {

void registerVariantsTypes() {
    Types::get<Generator>();
    Types::get<Validatable>();
}

}  // namespace zel::game
