/*
 * Registers the progression types with the engine's type registry; the values returned by
 * `Types::get` are ignored, so the calls matter only for their effect.
 */
#include "engine/canvas/sprite.hpp"
#include "engine/scene/object.hpp"
#include "game/game_types.hpp"
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/progression/unlock_progression.hpp"

namespace zel::game {

void registerProgressionTypes() {
    // The list holds names without numbers, so position alone ties a name to its value: "Unknown"
    // is 0, "Dog" is 1.
    Types::enumeration<AnimalType>({"Unknown", "Dog", "Cat", "Deer", "Wolf", "Bear", "Elephant", "Mouse", "Bird",
                                    "Insect", "Crocodile", "Giraffe", "Horse", "Monkey", "Rabbit", "Raccoon", "WildCat",
                                    "Goat", "Cow"});
    Types::get<SpecialAdProgressionItemModel>();
    Types::get<SpecialAdProgressionItemLevel>();
    Types::get<CareCenterSpecialAdProgressionItemLevel>();
    Types::get<UnlockableItemModel>();
    Types::get<AnimalUnlockableItemModel>();
    Types::get<UnlockableItemLevel>();
    Types::get<AnimalUnlockableGenerator>();
    Types::get<SpecialLevelAdProgressionUI>();
    Types::get<ProgressionCircle>();
    Types::get<ProgressionPanel>();
    Types::get<UnlockableItemPanel>();
}

}  // namespace zel::game
