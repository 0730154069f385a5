#pragma once
// The typed designer events of the kit, beside the value events of flow/util.

#include "engine/scene/event.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/util/value_events.hpp"

namespace zel::game {

using BoolEvent = Event<bool>;
using ToggleBooleanEvent = Event<bool>;
using TransformEvent = Event<Ref<Transform>>;

}  // namespace zel::game
