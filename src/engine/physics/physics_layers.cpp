/*
 * Works out which layers meet in a fresh world and writes the layer names into the shared table.
 * Each layer's rule is a one-sided bit mask, and a row keeps a bit only where both layers' rules
 * agree. Rows are computed on each call and not stored.
 */
#include "engine/physics/physics_layers.hpp"

#include "engine/core/layers.hpp"

namespace zel {

namespace {

constexpr std::uint32_t bit(int layer) { return 1u << layer; }
constexpr std::uint32_t kAll = 0xffffffffu;

// One side of each rule; the matrix is symmetric, so a layer's row is also what every other layer says of it.
constexpr std::uint32_t ownRule(int layer) {
    switch (layer) {
    case PhysicsLayers::OnlyVisibleToCharacter: return bit(PhysicsLayers::Character);
    case PhysicsLayers::InvisibleToEverything: return 0;
    case PhysicsLayers::InvisibleToCharacter:
    case PhysicsLayers::InvisibleToCar: return kAll & ~bit(PhysicsLayers::Character);
    default: return kAll;
    }
}

}  // namespace

void PhysicsLayers::nameAll() {
    Layers::setName(Character, "Character");
    Layers::setName(Obstacle, "Obstacle");
    Layers::setName(Water, "Water");
    Layers::setName(BouncyObstacle, "BouncyObstacle");
    Layers::setName(OnlyVisibleToCharacter, "OnlyVisibleToCharacter");
    Layers::setName(InvisibleToEverything, "InvisibleToEverything");
    Layers::setName(InvisibleToCharacter, "InvisibleToCharacter");
    Layers::setName(InvisibleToCar, "InvisibleToCar");
}

// Layer 0 accepts all, but 12 accepts only 8 and 13 accepts none, so row 0 lacks bits 12 and 13.
// Layers outside 0 to 31 meet nothing, which also keeps the shifts valid.
std::uint32_t PhysicsLayers::defaultMatrixRow(int layer) {
    if (layer < 0 || layer > 31) return 0;
    std::uint32_t row = 0;
    for (int other = 0; other < 32; ++other)
        if ((ownRule(layer) & bit(other)) && (ownRule(other) & bit(layer))) row |= bit(other);
    return row;
}

}  // namespace zel
