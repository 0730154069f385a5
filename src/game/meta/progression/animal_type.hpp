#pragma once
// The animals the game knows by kind, shared by unlockable items, fight levels
// and props. Saved in templates by name or number.

namespace zel::game {

enum class AnimalType : int {
    Unknown = 0,
    Dog = 1,
    Cat = 2,
    Deer = 3,
    Wolf = 4,
    Bear = 5,
    Elephant = 6,
    Mouse = 7,
    Bird = 8,
    Insect = 9,
    Crocodile = 10,
    Giraffe = 11,
    Horse = 12,
    Monkey = 13,
    Rabbit = 14,
    Raccoon = 15,
    WildCat = 16,
    Goat = 17,
    Cow = 18
};

}  // namespace zel::game
