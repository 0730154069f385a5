#include "engine/engine_types.hpp"

namespace zel {

void registerCanvasTypes() {}

}  // namespace zel
