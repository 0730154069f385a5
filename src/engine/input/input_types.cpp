#include "engine/engine_types.hpp"

namespace zel {

void registerInputTypes() {}

}  // namespace zel
