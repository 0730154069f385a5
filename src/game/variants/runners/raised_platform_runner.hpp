#pragma once
// The raised-platform swimmer: a row of platforms of different heights slides
// past a swimmer that stays put along the running axis. The swimmer's guide point
// hops to the height of each next platform; fish make it bigger and faster,
// obstacles stop it for 2 s, and the last platform ends the run and the step.

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

#include <memory>
#include <string>
#include <vector>

namespace zel {
class Animator;
}

namespace zel::game {

class MoveToTouchGuidePoint;

class RaisedPlatformRunnerManager : public Script {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    struct Movement {
        static void describe(TypeBuilder<Movement>& type);
        Axis axis = Axis::X;
        float speed = 5;  ///< Units a frame at 60 frames a second.
        bool forward = true;
        bool moving = false;
        float originalSpeed = 0;
        Vec3 direction;

        /// The base speed is the authored one; the direction is the axis, backward when not `forward`.
        void initialize();
    };

    /// One stretch of the run, linked to its neighbours; the manager owns every platform.
    struct Platform {
        Platform* prev = nullptr;
        Platform* next = nullptr;
        float startDistance = 0;
        float endDistance = 0;
        float length = 0;
        Ref<Transform> transform;

        bool isBeyond(float distance) const { return startDistance + length < distance; }
    };

    static void describe(TypeBuilder<RaisedPlatformRunnerManager>& type);

    Ref<Transform> platformContainer;  ///< Its active direct children are the platforms, in order.
    Ref<Transform> runner;
    float runnerVerticalOffset = 0;  ///< The guide point's height above a platform.
    Movement movement;
    float platformWidth = 5;
    std::string fishItemContainerName;
    std::string obstaclesItemContainerName;
    Ref<MoveToTouchGuidePoint> guidePoint;  ///< At or above `runner`, found on the first frame.
    Platform* currentPlatform = nullptr;
    Ref<Animator> runnerAnimator;
    int numberOfColletedFish = 0;  ///< Spelled so in content.
    Event<> fishPickupListeners;

    void setMoving(bool moving) { movement.moving = moving; }
    /// Builds the chain from the container's children; the first platform, or none without any.
    Platform* generatePlatforms();
    void generateFish();
    void generateObstacles();
    void initializeFish(Transform* fish);
    void initializeObstacle(Transform* obstacle);
    void handleFishCollision(Transform* fish);
    void handleObstacleCollision(Transform* obstacle);
    void updateRunnerSpeed();
    void advancePlatform();
    const std::vector<std::unique_ptr<Platform>>& platforms() const { return chain; }

private:
    void onFirstFrame() override;
    void onUpdate() override;

    void generateItems(const std::string& containerName, bool fish);
    /// A sensor on the item's first active collider that hands the item to `handler` at every touch.
    void watchItem(Transform* item, void (RaisedPlatformRunnerManager::*handler)(Transform*),
                   const char* withoutCollider);
    void trigger(const char* name);
    void complete(std::string triggerName, float delay);

    std::vector<std::unique_ptr<Platform>> chain;
};

}  // namespace zel::game
