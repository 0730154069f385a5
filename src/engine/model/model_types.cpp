#include "engine/engine_types.hpp"

namespace zel {

void registerModelTypes() {}

}  // namespace zel
