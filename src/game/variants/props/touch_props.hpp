#pragma once
// Props that answer the player's touches: wax that a swab picks out of an ear, a pimple that pops under a
// finger, and a hand that slides over a pet where a ray meets it.

#include "engine/math/color.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/progress/progress_provider.hpp"

#include <vector>

namespace zel::game {

class BlendShapeLevel;
class TouchPlane;
class TriggerEventOnRaycastCollisionBetweenTwoPoints;

/// Wax pieces in an ear. While the player holds a touch, the swab tip takes the pieces near it one at a time;
/// the measure falls from 1 to 0 as they go.
class EarWax : public ProgressProvider {
public:
    static void describe(TypeBuilder<EarWax>& type);

    std::vector<Ref<Transform>> pieces;  ///< Still in the ear.
    Ref<Transform> movedObject;          ///< The swab tip; its distance to a piece counts.
    Ref<Transform> swab;                 ///< Taken pieces hang on it.
    Ref<Transform> swabContainer;        ///< Slides in while a touch is held, out when it ends.
    float swabRadius = 0;
    FlagsVector3 ignoredAxis;  ///< The axes distances are measured on; the others are left out.
    Ref<BlendShapeLevel> level;
    float delayBetweenPickUps = 0.25f;  ///< Seconds between two pieces.
    float lastPickUpTime = 0;
    Tween tween;          ///< The swab's slide.
    int piecesCount = 0;  ///< Pieces at the start.

    /// Pieces left over pieces at the start; 1 before the first frame and for an ear that had none.
    float getProgress() override;

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void handleTouchToggled(bool down);
    void attach(Transform& piece);
};

/// Pops when a touch comes down on it: it swells and reddens for a second, then bursts into its effect.
class Pimple : public Script {
public:
    static void describe(TypeBuilder<Pimple>& type);

    bool activated = false;
    Ref<TouchPlane> touchPlane;
    float touchDistance = 0.1f;  ///< World units from the pimple, over x and y.
    Ref<Object> explosionEffect;
    Color color;  ///< What it turns before it bursts.

private:
    void onFirstFrame() override;
    void onDisable() override;
    void handleTouch(Vec3 point, bool down);
    Routine doPop();
};

/// A hand kept on a pet's fur: every frame a ray runs between two points, and the hand sits where it meets
/// the pet, turned along the fur. On a miss the hand stays where it was last.
class PettingHand : public Script {
public:
    static void describe(TypeBuilder<PettingHand>& type);

    Ref<Transform> raycastSource;
    Ref<Transform> raycastTarget;
    Ref<Transform> pinnedObject;  ///< The hand.
    Ref<TriggerEventOnRaycastCollisionBetweenTwoPoints> trigger;
    Ref<BlendShapeLevel> level;
    bool hitActive = false;
    Vec3 rotationOffset;  ///< Euler degrees on top of the surface's turn.
    Vec3 lastPosition;
    Quat lastRotation;

    /// The ray's answer, every physics step.
    void handleRaycast(bool active) { hitActive = active; }

private:
    void onFirstFrame() override;
    void onUpdate() override;

    bool posed_ = false;  // a hit has placed the hand at least once
};

}  // namespace zel::game
