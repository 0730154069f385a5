#pragma once
// The physics layers every world knows by name, and what each of them meets until a scene says otherwise:
// a runner's character and the pickups only it may touch, things taken out of play, bouncy obstacles, slabs a
// vehicle falls through, and water that walkers stand on.

#include <cstdint>

namespace zel {

struct PhysicsLayers {
    static constexpr int Default = 0;
    static constexpr int Character = 8;
    static constexpr int Obstacle = 9;
    static constexpr int Water = 10;
    static constexpr int BouncyObstacle = 11;
    /// Meets the character's layer and nothing else.
    static constexpr int OnlyVisibleToCharacter = 12;
    /// Meets nothing: what lies on it is out of play, though it may still be drawn.
    static constexpr int InvisibleToEverything = 13;
    /// Meets everything but the character.
    static constexpr int InvisibleToCharacter = 14;
    /// Meets everything but the character, which drives the vehicle: a slab on it lets the vehicle fall through.
    static constexpr int InvisibleToCar = 15;

    /// Writes the names above into the layer table ("Character", "OnlyVisibleToCharacter"...).
    static void nameAll();
    /// The layers `layer` meets in a fresh world, one bit each.
    static std::uint32_t defaultMatrixRow(int layer);
};

}  // namespace zel
