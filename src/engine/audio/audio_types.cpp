#include "engine/engine_types.hpp"

namespace zel {

void registerAudioTypes() {}

}  // namespace zel
