/*
 * Slides a container of platforms past a swimmer and ends the step after the last one. The first
 * frame links the active platforms into a chain and puts sensors on their fish and obstacles. Each
 * update moves the container, measures the swimmer's distance from it and advances the chain when
 * the current platform's end is passed; reaching the last platform starts the closing calls. Fish
 * and obstacles share the movement's two speeds: the current one may drop to 0, while
 * originalSpeed keeps the value to return to.
 */
#include "game/variants/runners/raised_platform_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/guide/points/move_to_touch_guide_point.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/events/sensor_triggers.hpp"

namespace zel::game {

namespace {

constexpr float kFramesPerSecond = 60;  // the speed is authored per frame at this rate

float along(Vec3 v, RaisedPlatformRunnerManager::Axis axis) {
    switch (axis) {
    case RaisedPlatformRunnerManager::Axis::X: return v.x;
    case RaisedPlatformRunnerManager::Axis::Y: return v.y;
    case RaisedPlatformRunnerManager::Axis::Z: return v.z;
    }
    // Reached only with an axis value outside the enum; Movement::initialize gives such a value a
    // zero direction, so the container stays where it is.
    return 0;
}

}  // namespace

void RaisedPlatformRunnerManager::Movement::describe(TypeBuilder<Movement>& type) {
    type.field("axis", &Movement::axis)
        .field("speed", &Movement::speed)
        .field("forward", &Movement::forward)
        .field("moving", &Movement::moving)
        .field("originalSpeed", &Movement::originalSpeed)
        .field("direction", &Movement::direction);
}

void RaisedPlatformRunnerManager::Movement::initialize() {
    // Must run before anything changes the speed: during an obstacle's stop it would store 0 as
    // the speed to return to.
    originalSpeed = speed;
    switch (axis) {
    case Axis::X: direction = Vec3(1, 0, 0); break;
    case Axis::Y: direction = Vec3(0, 1, 0); break;
    case Axis::Z: direction = Vec3(0, 0, 1); break;
    default: direction = Vec3::zero(); break;
    }
    if (!forward) direction = -direction;
}

void RaisedPlatformRunnerManager::describe(TypeBuilder<RaisedPlatformRunnerManager>& type) {
    using T = RaisedPlatformRunnerManager;
    type.field("platformContainer", &T::platformContainer)
        .field("runner", &T::runner)
        .field("runnerVerticalOffset", &T::runnerVerticalOffset)
        .field("movement", &T::movement)
        .field("platformWidth", &T::platformWidth)
        .field("fishItemContainerName", &T::fishItemContainerName)
        .field("obstaclesItemContainerName", &T::obstaclesItemContainerName)
        .runTimeField("guidePoint", &T::guidePoint)
        .runTimeField("runnerAnimator", &T::runnerAnimator)
        .runTimeField("numberOfColletedFish", &T::numberOfColletedFish)
        .field("fishPickupListeners", &T::fishPickupListeners)
        .operation("setMoving", &T::setMoving)
        .operation("updateRunnerSpeed", &T::updateRunnerSpeed)
        .operation("advancePlatform", &T::advancePlatform);
}

void RaisedPlatformRunnerManager::onFirstFrame() {
    movement.initialize();
    runnerAnimator = runner ? TransformUtils::find<Animator>(runner.get(), 5) : nullptr;
    guidePoint = runner ? TransformUtils::findParent<MoveToTouchGuidePoint>(runner.get(), true) : nullptr;
    // The chain has to exist before the fish and obstacles are looked for, since both searches
    // walk its platforms.
    currentPlatform = generatePlatforms();
    if (!currentPlatform) logError("{}: no active platform to swim over; the run stands still", object().path());
    generateFish();
    generateObstacles();
}

RaisedPlatformRunnerManager::Platform* RaisedPlatformRunnerManager::generatePlatforms() {
    // This frees the earlier platforms, so a caller must replace currentPlatform with the result,
    // as onFirstFrame does.
    chain.clear();
    if (!platformContainer) return nullptr;
    Platform* previous = nullptr;
    for (size_t i = 0; i < platformContainer->childCount(); ++i) {
        Transform& child = platformContainer->child(i);
        if (!child.object().activeSelf()) continue;
        // Each platform has its own allocation, so the prev, next and currentPlatform pointers
        // stay valid while the vector grows.
        auto& p = chain.emplace_back(std::make_unique<Platform>());
        float v = along(child.position(), movement.axis);
        float s = previous ? previous->startDistance + previous->length : 0;
        // A platform starts where the one before ends and is taken to be centred on its position,
        // so half its length is position minus start. Positions 5, 15 and 30 give lengths 10, 10
        // and 20, with ends at 10, 20 and 40. The children must therefore stand in running order;
        // a position before the previous end would give a negative length.
        p->length = (v - s) * 2;
        p->startDistance = s;
        p->endDistance = s + p->length;
        p->transform = &child;
        p->prev = previous;
        if (previous) previous->next = p.get();
        previous = p.get();
    }
    return chain.empty() ? nullptr : chain.front().get();
}

void RaisedPlatformRunnerManager::generateFish() { generateItems(fishItemContainerName, true); }

void RaisedPlatformRunnerManager::generateObstacles() { generateItems(obstaclesItemContainerName, false); }

void RaisedPlatformRunnerManager::generateItems(const std::string& containerName, bool fish) {
    for (auto& p : chain) {
        if (!p->transform) continue;
        Transform* holder = nullptr;
        // The platform itself may be the holder; otherwise it is the first direct child of that
        // name. A platform without one simply has no such items.
        if (p->transform->object().name() == containerName) holder = p->transform.get();
        for (size_t i = 0; !holder && i < p->transform->childCount(); ++i)
            if (p->transform->child(i).object().name() == containerName) holder = &p->transform->child(i);
        if (!holder) continue;
        for (size_t i = 0; i < holder->childCount(); ++i) {
            Transform& item = holder->child(i);
            // Items are gathered once, on the first frame, so one switched on later has no sensor.
            if (!item.object().activeSelf()) continue;
            if (fish)
                initializeFish(&item);
            else
                initializeObstacle(&item);
        }
    }
}

void RaisedPlatformRunnerManager::initializeFish(Transform* fish) {
    watchItem(fish, &RaisedPlatformRunnerManager::handleFishCollision, "a fish without a collider cannot be eaten");
}

void RaisedPlatformRunnerManager::initializeObstacle(Transform* obstacle) {
    watchItem(obstacle, &RaisedPlatformRunnerManager::handleObstacleCollision,
              "an obstacle without a collider is never hit");
}

void RaisedPlatformRunnerManager::watchItem(Transform* item, void (RaisedPlatformRunnerManager::*handler)(Transform*),
                                            const char* withoutCollider) {
    Collider* collider = item ? TransformUtils::find<Collider>(item, 5) : nullptr;
    if (!collider) {
        logError("{}: {}", item ? item->object().path() : object().path(), withoutCollider);
        return;
    }
    // The sensor sits on the collider's object, which may lie below the item, but the handler
    // receives the item itself. It can fire at every touch; the handlers prevent repeats by
    // switching the fish off or disabling the obstacle's collider.
    auto& sensor = collider->object().addComponent<TriggerEventOnCollision>();
    sensor.triggerOnEnter = true;
    Ref<Transform> which = item;
    sensor.listenres.addListener(*this, [this, which, handler] {
        if (which) (this->*handler)(which.get());
    });
}

void RaisedPlatformRunnerManager::onUpdate() {
    if (!platformContainer) return;
    if (movement.moving) {
        Transform& c = *platformContainer;
        // Scaled by time, so the pace does not depend on the frame rate: a speed of 0.1 moves 0.1
        // units in a 1/60 s frame and 0.2 in a 1/30 s frame, 6 units a second in both.
        c.translate(movement.direction * (movement.speed * Clock::deltaTime() * kFramesPerSecond), Space::World);
    }
    if (!runner || !currentPlatform) return;
    // The distance grows as the container slides down the axis: with the swimmer at 0 and the
    // container at -12 it is 12, which is beyond a platform that ends at 10.
    float d = along(runner->position() - platformContainer->position(), movement.axis);
    if (currentPlatform->isBeyond(d)) advancePlatform();
}

void RaisedPlatformRunnerManager::trigger(const char* name) {
    if (runnerAnimator) runnerAnimator->setTrigger(name);
}

void RaisedPlatformRunnerManager::advancePlatform() {
    // Once the last platform's end is passed, onUpdate calls this every frame; with no next
    // platform it returns here, so the closing calls are not started again.
    if (!currentPlatform || !currentPlatform->next) return;
    Platform* next = currentPlatform->next;
    // Only the guide point is moved, and only in height. Without one the chain still advances and
    // the run can still end.
    if (guidePoint && next->transform)
        Tweens::moveAxis(guidePoint->transform(), 1, next->transform->position().y + runnerVerticalOffset, 0.5f)
            .ease(Ease::OutBack);
    trigger("Torpedo");
    currentPlatform = next;
    if (!currentPlatform->next) complete("Run", 0.5f);
}

void RaisedPlatformRunnerManager::complete(std::string triggerName, float delay) {
    // Calls, not a routine: the last one advances the step, which may switch this object off.
    callAfter(delay, [this, triggerName] {
        if (runnerAnimator) {
            runnerAnimator->setTrigger(triggerName);
            runnerAnimator->speed = 1.5f;
        }
        // Counted from the first call, so with a delay of 0.5 s the container stops and the step
        // ends 2 s after the last platform is reached.
        callAfter(1.5f, [this] {
            movement.moving = false;
            trigger("Roar");
            if (CutScene* step = TransformUtils::findParent<CutScene>(&transform(), true))
                step->advanceCutScene();
            else
                logError("{}: no step at or above the swimmer to end", object().path());
        });
    });
}

void RaisedPlatformRunnerManager::handleFishCollision(Transform* fish) {
    if (!fish) return;
    ++numberOfColletedFish;
    fish->object().setActive(false);
    trigger("SwimEat");
    if (runnerAnimator) {
        Transform& body = runnerAnimator->transform();
        // Each fish adds a fixed amount to the present scale instead of multiplying it: 1 grows to
        // 1.65 and then to 2.3.
        Tweens::scale(body, body.localScale() + Vec3(0.65f, 0.65f, 0.65f), 0.75f).ease(Ease::OutBack);
    }
    if (Camera* camera = Camera::main())
        if (auto* framing = camera->object().getComponent<FramingCamera>()) {
            // The right padding leads and the left is set equal to it: 1 on the right and 0.4 on
            // the left both become 1.25.
            framing->PaddingRight += 0.25f;
            framing->PaddingLeft = framing->PaddingRight;
        }
    // The gain goes into originalSpeed so that it outlasts an obstacle's stop. Copying it to speed
    // also sets the container going again if such a stop is under way.
    movement.originalSpeed += 0.035f;
    movement.speed = movement.originalSpeed;
    updateRunnerSpeed();
    fishPickupListeners.invoke();
}

void RaisedPlatformRunnerManager::handleObstacleCollision(Transform* obstacle) {
    if (!obstacle) return;
    trigger("SwimDamage");
    // The stop sets the speed to 0 and leaves the moving flag alone, so setMoving keeps its own
    // say. After 2 s the speed comes back from originalSpeed, with any fish gains included.
    movement.speed = 0;
    if (runnerAnimator) runnerAnimator->speed = 1;
    callAfter(2, [this] {
        movement.speed = movement.originalSpeed;
        updateRunnerSpeed();
    });
    Tweens::moveAxis(*obstacle, 1, -3, 0.5f, true);
    // The same search as in watchItem, so it finds the collider that carries the sensor, and the
    // obstacle cannot be hit again while it moves away.
    if (Collider* c = TransformUtils::find<Collider>(obstacle, 5)) c->setEnabled(false);
}

void RaisedPlatformRunnerManager::updateRunnerSpeed() {
    // Worked out afresh from the count, so it also restores the pace after an obstacle has set it
    // to 1: three fish give 1.3.
    if (runnerAnimator) runnerAnimator->speed = float(numberOfColletedFish) * 0.1f + 1;
}

}  // namespace zel::game
