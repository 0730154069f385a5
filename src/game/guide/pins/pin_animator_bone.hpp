#pragma once
// Holds an animated bone where its pin object is: after the animation has
// posed the bone, the pin's local position, rotation and scale are copied onto
// it, blended by a weight. The pin lives in the bone's parent space, so a pin
// meant to follow local values sits under the bone's parent.

#include "engine/scene/component.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

class PinAnimatorBone : public Script {
public:
    static void describe(TypeBuilder<PinAnimatorBone>& type);

    Ref<Transform> bone;
    bool position = false;  ///< Copies the position, whatever the weight above 0.
    bool rotation = false;
    bool scale = false;
    float weight = 1;          ///< 0 frees the bone, 1 holds it fully.
    FlagsVector3 ignoredAxis;  ///< Rotation axes left to the animation.
    bool snapToBone = false;   ///< Starts the pin where the bone is.

    void setWeight(float w) { weight = w; }
    /// The write itself; the bone's animated pose is the blend's start.
    void applyToBone();

private:
    void onFirstFrame() override;
    void onAfterUpdate() override { applyToBone(); }
};

}  // namespace zel::game
