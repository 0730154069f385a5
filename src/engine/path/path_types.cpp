#include "engine/engine_types.hpp"

namespace zel {

void registerPathTypes() {}

}  // namespace zel
