#pragma once
// The framing camera on the main camera: every component that steers the
// camera writes its public fields or its targets.

#include "engine/scene/component.hpp"

#include <vector>

namespace zel::game {

class FramingCamera : public Script {
public:
    enum class UpdateType : int { Update = 0, PhysicsUpdate = 1, EndOfFrame = 2 };
    static void describe(TypeBuilder<FramingCamera>& type);

    std::vector<Ref<Transform>> targets;
    float PaddingLeft = 0;   ///< Margin left of the targets, world units on the projection plane.
    float PaddingRight = 0;  ///< Margin right of the targets.
    void clearTargets() { targets.clear(); }
};

}  // namespace zel::game
