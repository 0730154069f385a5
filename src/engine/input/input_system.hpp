#pragma once
// Samples input in the frame's first phase, before any hook reads the touch list.

#include "engine/scene/world.hpp"

namespace zel {

class InputSystem : public WorldSystem {
public:
    void beginFrame(World&) override;
};

}  // namespace zel
