/*
 * Keeps one process-wide table of 32 layer names, built on first use, and searches it by number or
 * by name.
 */
#include "engine/core/layers.hpp"

#include <array>

namespace zel {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

const std::string& Layers::name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[size_t(layer)] : none;
}

int Layers::find(std::string_view name) {
    // The lowest layer wins when two share a name. Unnamed layers hold empty strings, so an empty
    // name is never matched.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names()[size_t(i)] == name) return i;
    return -1;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[size_t(layer)] = std::move(name);
}

}  // namespace zel
