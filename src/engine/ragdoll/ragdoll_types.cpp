#include "engine/engine_types.hpp"

namespace zel {

void registerRagdollTypes() {}

}  // namespace zel
