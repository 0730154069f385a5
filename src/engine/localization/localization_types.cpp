#include "engine/engine_types.hpp"

namespace zel {

void registerLocalizationTypes() {}

}  // namespace zel
