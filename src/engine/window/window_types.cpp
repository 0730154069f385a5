#include "engine/engine_types.hpp"

namespace zel {

void registerWindowTypes() {}

}  // namespace zel
