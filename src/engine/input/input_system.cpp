/*
 * Forwards the world's beginFrame hook to the static Input class.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/input.hpp"

namespace zel {

void InputSystem::beginFrame(World&) { Input::beginFrame(); }

}  // namespace zel
