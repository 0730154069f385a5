#include "engine/engine_types.hpp"

namespace zel {

void registerPhysicsTypes() {}

}  // namespace zel
