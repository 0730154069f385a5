/*
 * Names the path enums, PathSpace in its declared order, and asks Types for PathComponent.
 */
#include "engine/engine_types.hpp"
#include "engine/path/path_component.hpp"

namespace zel {

void registerPathTypes() {
    Types::enumeration<PathSpace>({"XYZ", "XY", "XZ"});
    Types::enumeration<EndOfPath>({"Loop", "Reverse", "Stop"});
    Types::get<PathComponent>();
}

}  // namespace zel
