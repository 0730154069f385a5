/*
 * Packs one bit per layer into a 32-bit word. Every shift by a layer number is guarded by valid(),
 * because shifting by a negative amount or by 32 and more is undefined; with() and without()
 * return an unchanged copy for such layers.
 */
#pragma once
// A set of the 32 layers (0..31) that casts, cameras and contacts filter by.

#include <cstdint>
#include <initializer_list>

namespace zel {

struct LayerMask {
    // A default mask holds every layer, so an empty one has to come from none().
    uint32_t bits = 0xffffffff;

    static constexpr int kLayerCount = 32;

    static constexpr LayerMask none() { return {0}; }
    static constexpr LayerMask everything() { return {0xffffffff}; }
    /// Layers outside 0..31 are left out.
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        // of({0, 3, 40}) sets bits 0 and 3, giving 9, and drops 40.
        LayerMask m{0};
        for (int layer : layers)
            if (valid(layer)) m.bits |= 1u << layer;
        return m;
    }

    /// False for layers outside 0..31.
    constexpr bool contains(int layer) const { return valid(layer) && (bits >> layer & 1u) != 0; }
    constexpr LayerMask with(int layer) const { return {valid(layer) ? bits | 1u << layer : bits}; }
    constexpr LayerMask without(int layer) const { return {valid(layer) ? bits & ~(1u << layer) : bits}; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }
};

}  // namespace zel
