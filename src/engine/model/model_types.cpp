/*
 * Plugs the model loader into the engine's registration of types.
 */
#include "engine/engine_types.hpp"
#include "engine/model/model_import.hpp"

namespace zel {

void registerModelTypes() { registerModelLoader(); }

}  // namespace zel
