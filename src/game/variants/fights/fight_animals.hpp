#pragma once
// Who fights whom. Each fight kind has its fighters and the match-ups a
// catalogue entry names; the match-ups resolve to a left and a right fighter
// through the tables in fight_levels.cpp. Saved in templates by name or number.

namespace zel::game {

enum class FightAnimal : int { None = 0, Deer = 1, Panther = 2, Cougar = 3, Elephant = 4, Bear = 5, Wolf = 6 };

enum class FightAnimalPair : int {
    DeerVsDeer = 0,
    PantherVsCougar = 1,
    DeerVsCougar = 2,
    ElephantVsDeer = 3,
    ElephantVsCougar = 4,
    BearVsElephant = 5,
    BearVsDeer = 6,
    BearVsPanther = 7,
    DeerVsWolf = 8,
    ElephantVsWolf = 9,
    WolfVsCougar = 10
};

enum class FightDinoAnimal : int {
    None = 0,
    TRex = 1,
    Brachiosaurus = 2,
    Pteranodon = 3,
    Triceratops = 4,
    Iguanodon = 5,
    Velociraptor = 6,
    Stegosaurus = 7
};

enum class FightDinoAnimalPair : int {
    TRexVsBrachiosaurus = 0,
    PteranodonVsTriceratops = 1,
    IguanodonVsVelociraptor = 2,
    TRexVsVelociraptor = 3,
    TRexVsStegosaurus = 4,
    BrachiosaurusVsTriceratops = 5,
    StegosaurusVsPteranodon = 6,
    TRexVsPteranodon = 7,
    IguanodonVsStegosaurus = 8,
    TRexVsIguanodon = 9
};

enum class FightMonsterAnimal : int { None = 0, Beholder = 1, Crab = 2, Warm = 3, Specter = 4, Chest = 5, Rat = 6 };

enum class FightMonsterAnimalPair : int {
    BeholderVsCrab = 0,
    SpecterVsCrab = 1,
    SpecterVsWarm = 2,
    RatVsWarm = 3,
    RatVsChest = 4,
    BeholderVsChest = 5,
    RatVsCrab = 6
};

}  // namespace zel::game
