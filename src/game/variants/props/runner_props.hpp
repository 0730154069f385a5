#pragma once
// Small props of runner levels and single levels: an endless row of scenery, a
// brick wall that tumbles when the runner hits it, a wall whose top can be asked,
// a bouncy-obstacle marker, a pulsing danger sphere, a coin toss between two
// behaviours, helpers taken away for players who should get an easier level, and
// two markers that only carry data.

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "game/meta/progression/animal_type.hpp"
#include "game/variants/generation/generator.hpp"

#include <vector>

namespace zel {
class Animator;
class Collider;
}  // namespace zel

namespace zel::game {

class PullAnimatorUsingHeldIKGuidePoint;

/// Its direct children scroll along local x and wrap round, so the row never ends.
class PerpetuallyMovingObjects : public Script {
public:
    static void describe(TypeBuilder<PerpetuallyMovingObjects>& type);

    float localStartX = 0;  ///< Both 0: taken from the row itself on the first frame.
    float localEndX = 0;
    float originalStartX = 0;              ///< Where the first child stands once the row slides home.
    std::vector<Ref<Transform>> children;  ///< Every direct child, active or not, in child order.
    float localDistanceBeforeMovingBack = 4;
    float speed = 5;  ///< Local units a second.
    bool stopped = false;

    /// Stops the row and slides it back over half a second until its first child stands at `originalStartX`.
    void moveToOrigin();

private:
    void onFirstFrame() override;
    void onUpdate() override;

    bool usable = false;  ///< A row needs two children to know its spacing.
};

/// A wall of bricks (its children) that tumble under physics when `targetCollider` runs into one.
class BrickWall : public Generator {
public:
    static void describe(TypeBuilder<BrickWall>& type);

    IntVec2 dimensions;
    Vec3 brickSize;
    float alternateHorizontalOffset = 0;
    std::vector<Ref<Object>> brickTemplates;
    bool brickCollided = false;
    Ref<Collider> targetCollider;
    Ref<Collider> triggerCollider;  ///< Its object is switched off when the wall breaks.

    /// The bricks are laid by hand: there is nothing to make.
    void generate() override {}
    /// Once: the bricks become solid bodies that fall, and the wall goes 8 s later.
    void handleBrickCollided();

private:
    void onFirstFrame() override;
};

/// A wall whose top height can be asked.
class Wall : public Script {
public:
    static void describe(TypeBuilder<Wall>& type);

    Ref<Collider> collider;  ///< The first active collider at or below, found on the first frame.

    /// The top of the collider's world box; 0 with no collider.
    float getTopY() const;

private:
    void onFirstFrame() override;
};

/// Puts itself and everything below it on the "BouncyObstacle" layer.
class BouncyObstacle : public Script {
public:
    static void describe(TypeBuilder<BouncyObstacle>& type);

    bool bounceBack = true;
    bool stop = false;
    bool bounceBackOnlyOnce = true;

private:
    void onFirstFrame() override;
};

/// Swells to 1.25 times its size and back, for ever, made uniform from its x scale.
class HurtSphere : public Script {
public:
    static void describe(TypeBuilder<HurtSphere>& type);

    float pulseDuration = 1;  ///< Seconds each way.

private:
    void onFirstFrame() override;
};

/// Each time it is enabled, enables `head` or `tails` at even odds.
class TossACoin : public Script {
public:
    static void describe(TypeBuilder<TossACoin>& type);

    Ref<Component> head;
    Ref<Component> tails;

private:
    void onEnable() override;
};

/// When enabled, switches the listed objects off for a player who should get an easier level.
class DisableSceneObjectsIfLevelShouldBeEasy : public Script {
public:
    static void describe(TypeBuilder<DisableSceneObjectsIfLevelShouldBeEasy>& type);

    std::vector<Ref<Object>> objects;

private:
    void onEnable() override;
};

/// An animal that attacks, the pull that holds it and what shows while it is pulled; data for templates.
class AttackingAnimal : public Script {
public:
    static void describe(TypeBuilder<AttackingAnimal>& type);

    Ref<Animator> animal;
    Ref<PullAnimatorUsingHeldIKGuidePoint> pull;
    Ref<Object> sceneObjectWhenPulled;
};

/// Says which animal an object is; data for templates.
class AnimalTag : public Script {
public:
    static void describe(TypeBuilder<AnimalTag>& type);

    AnimalType animal = AnimalType::Unknown;
};

}  // namespace zel::game
