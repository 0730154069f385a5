#pragma once
// A crate that reacts once to being stepped on: a puff where the foot landed,
// a thud in the hand and the next placement sound.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace zel::game {

class Crate : public Script {
public:
    static void describe(TypeBuilder<Crate>& type);

    Ref<Object> crateStepEffectTemplate;  ///< Made under the crate where the foot landed.
    bool hasBeenSteppedOn = false;

    /// Only the first call acts; `collisionPoint` is in world space.
    void handleSteppedOn(Vec3 collisionPoint);
};

}  // namespace zel::game
