#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace zel {

void registerInputTypes() {
    Types::enumeration<TouchPhase>({"Began", "Moved", "Stationary", "Ended", "Canceled"});
    // The touch list is a static the game reads: it starts empty with every world.
    World::onReset(&Input::reset);
}

}  // namespace zel
