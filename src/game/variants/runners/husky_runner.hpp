#pragma once
// The husky runner: a person runs along a scrolling course, gathers the huskies
// waiting on it into a line behind them, loses the husky nearest to each obstacle
// hit, and is caught by the bear once the line is empty. The igloo ends the run.

#include "engine/scene/component.hpp"

#include <vector>

namespace zel {
class Animator;
}

namespace zel::game {

class Level;
class MoveConstantly;

class HuskyRunner : public Script {
public:
    static void describe(TypeBuilder<HuskyRunner>& type);

    Ref<Object> colliderTemplate;  ///< Made on the runner, on each husky and on each obstacle.
    Ref<Transform> human;
    std::vector<Ref<Transform>> allHuskies;
    std::vector<Ref<Transform>> allObstacles;
    Ref<MoveConstantly> movingEnvironment;        ///< Scrolls the course; faster with every husky in the line.
    std::vector<Ref<Transform>> pickedUpHuskies;  ///< The line, first picked first.
    Ref<Level> level;                             ///< The enclosing level, found on the first frame.
    float ratio = 0;                              ///< How strongly the first husky follows the person sideways.
    float ratioScale = 0;                         ///< Each husky further back follows by this much less...
    float minRatio = 0;                           ///< ...but never less than this.
    float huskySpeedMultiplier = 0;               ///< Scrolling speed added per husky in the line.
    Ref<Animator> bear;
    Ref<Transform> igloo;
    Ref<Object> pickUpHuskySequence;
    Ref<Object> huskyHitObstacleSequence;
    Ref<Object> killSequence;
    std::vector<Ref<Transform>> killedHuskies;

    /// A waiting husky joins the end of the line; one already in it is ignored.
    void pickUpHusky(Transform* husky);
    /// A husky of the line drops out; an empty line means the person is caught.
    void killHusky(Transform* husky);
    /// The person falls, the bear comes, and the level fails 3 s later.
    void killHuman();
    /// The line and then the person run into the igloo.
    void finishWithSuccess();
    /// The nearest husky that is not killed, waiting ones included; none when all are.
    Transform* findClosestHusky(Vec3 position) const;
    /// The last husky of the line, or the person when it is empty.
    Transform* getTail() const;
    void refreshMovingSpeed();
    void refreshHuskies();
    /// A copy of the collider template at the parent's position, carried by the parent.
    Transform* instantiateCollider(Transform* parent);
    void handleCharacterWithHuskyCollision(Transform* husky) { pickUpHusky(husky); }
    void handleCharacterWithObstacleCollision(Transform* obstacle);

private:
    void onFirstFrame() override;
    void onPhysicsStep() override;

    bool inLine(const Transform* husky) const;
    bool killed(const Transform* husky) const;
    Transform* levelTransform() const;
};

}  // namespace zel::game
