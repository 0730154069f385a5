#include "engine/engine_types.hpp"

namespace zel {

void registerIkTypes() {}

}  // namespace zel
