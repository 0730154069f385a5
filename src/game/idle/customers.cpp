/*
 * Walks customers along a path from stop to stop and starts them again at its end. The path works
 * out each stop's distance when created; the manager spawns customers for visible islands and
 * hands them the path; each customer then turns time into progress, progress into distance, and
 * distance into a position. Reaching the end or losing the ground leads to respawn. Two polling
 * routines per customer watch the ground and the spacing, and the latter reads the other customers
 * through the manager's list.
 */
#include "game/idle/customers.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"
#include "game/idle/money_stack.hpp"
#include "game/scripting/render/visual_effects.hpp"

namespace zel::game {
namespace {

// The downward ray in hasGround tests this layer and no other.
constexpr const char* GROUND_LAYER = "Water";

// Null when no Level is found among the parents, so a caller must cope with having no level.
Transform* levelOf(const Transform& t) {
    Level* level = TransformUtils::findParent<Level>(&t, true);
    return level ? &level->transform() : nullptr;
}

}  // namespace

// ---- The path ----

void IdleCustomerPath::FocusPoint::describe(TypeBuilder<FocusPoint>& type) {
    type.field("transform", &FocusPoint::transform)
        .field("type", &FocusPoint::type)
        .runTimeField("distance", &FocusPoint::distance);
}

void IdleCustomerPath::FocusPoint::handleCustomerFocus(IdleCustomer& customer) {
    // The handler is set by the path's onCreate; a stop without one is crossed with no effect.
    if (customerFocusHandler) customerFocusHandler(*this, customer);
}

void IdleCustomerPath::describe(TypeBuilder<IdleCustomerPath>& type) {
    type.field("pathComponent", &IdleCustomerPath::pathComponent)
        .field("focusPoints", &IdleCustomerPath::focusPoints)
        .field("moneyStack", &IdleCustomerPath::moneyStack)
        .field("heartEffectTemplate", &IdleCustomerPath::heartEffectTemplate);
}

void IdleCustomerPath::onCreate() {
    if (!pathComponent) {
        logError("{}: the customer path has no path to walk", object().path());
        return;
    }
    path = pathComponent->path();
    // Distances are fixed here, so a stop moved later is still met at its old place along the
    // path.
    for (FocusPoint& point : focusPoints) {
        if (point.transform)
            point.distance = path.getClosestDistanceAlongPath(point.transform->position());
        else
            logError("{}: a stop of the customer path has no place", object().path());
        point.customerFocusHandler = [this](FocusPoint& at, IdleCustomer& customer) { handleFocus(at, customer); };
    }
}

void IdleCustomerPath::handleFocus(FocusPoint& point, IdleCustomer& customer) {
    // A cash stop pays one unit into the stack and makes the customer wave; any other type shows
    // the heart instead.
    if (point.type == FocusPoint::Type::Cash) {
        if (moneyStack) moneyStack->addResource(1);
        if (customer.animator) customer.animator->setTrigger("Wave");
        return;
    }
    if (!heartEffectTemplate) return;
    Vec3 above = customer.transform().position() + Vec3(0, HEART_HEIGHT, 0);
    instantiate(*heartEffectTemplate, above, Quat::identity(), levelOf(transform()));
}

IdleCustomerPath::FocusPoint* IdleCustomerPath::getNextFocusPointDistance(float nextDistance) {
    // Returns the first match in list order, not the nearest, so stops must be listed in the order
    // they are met. With distances 3 and 8, a search from 3 gives 8, because the comparison is
    // strict, and one from 8 gives null.
    for (FocusPoint& point : focusPoints)
        if (point.distance > nextDistance) return &point;
    return nullptr;
}

Vec3 IdleCustomerPath::getPositionOnPath(float progress) const {
    // Progress can step slightly past 1 in the last frame of a walk, hence the explicit choice to
    // stop at the end.
    return path.getPointAtDistance(getDistance(progress), EndOfPath::Stop);
}

Quat IdleCustomerPath::getRotationOnPath(float progress) const {
    return path.getRotationAtDistance(getDistance(progress), EndOfPath::Stop);
}

// ---- The customer ----

void IdleCustomer::describe(TypeBuilder<IdleCustomer>& type) {
    type.field("path", &IdleCustomer::path)
        .runTimeField("walkingProgress", &IdleCustomer::walkingProgress)
        .field("model", &IdleCustomer::model)
        .runTimeField("animator", &IdleCustomer::animator)
        .runTimeField("pauseWalking", &IdleCustomer::pauseWalking)
        .runTimeField("isFocusedOnPoint", &IdleCustomer::isFocusedOnPoint)
        .runTimeField("respawning", &IdleCustomer::respawning);
}

int IdleCustomer::slot() const { return indexable ? indexable->index : 0; }

void IdleCustomer::onFirstFrame() {
    manager = TransformUtils::findParent<IdleCustomerManager>(&transform(), true);
    animator = TransformUtils::find<Animator>(&transform(), 5);
    int ground = Layers::find(GROUND_LAYER);
    if (ground < 0) logError("{}: there is no layer \"{}\" for customers to walk on", object().path(), GROUND_LAYER);
    groundLayerMask = LayerMask::of({ground});
    rotationOffset = Quat::euler(0, 0, 90);
    indexable = object().getComponent<Indexable>();
    if (!indexable) logError("{}: the customer has no slot (Indexable); it uses slot 0", object().path());
    if (!model || !path) {
        logError("{}: the customer has no {}", object().path(), model ? "path" : "model");
        walkingProgress = 1;  // stands still
        return;
    }
    // Progress gained per second: a walk of 20 s gives 0.05. A duration of zero or less gives 0,
    // and the customer does not advance.
    progressTimeScale = model->walkingDuration > 0 ? 1 / model->walkingDuration : 0;
    walkingProgress = model->getWalkingProgress(slot());
    // Written as a negation so that a value that is not a number also counts as a finished walk
    // and starts over.
    bool fresh = !(walkingProgress < 1);
    if (!fresh) {
        // The ground ray starts from the transform, so the customer must stand at its saved place
        // before it is tested.
        place();
        fresh = !hasGround();
    }
    if (fresh) {
        walkingProgress = 0;
        respawn(false);
    }
    place();
    IdleCustomerPath::FocusPoint* next = path->getNextFocusPointDistance(path->getDistance(walkingProgress));
    // The stop is kept as an index into the path's list, with -1 for none ahead. A walk resumed
    // midway skips the stops already behind it.
    focusPoint = next ? int(next - path->focusPoints.data()) : -1;
    start(doMonitorGround());
    start(doMonitorSpacing());
}

void IdleCustomer::onUpdate() {
    // Returning here also leaves the rotation alone during a stop; otherwise place would overwrite
    // the turn toward the stop on every frame.
    if (!path || walkingProgress >= 1 || isFocusedOnPoint || pauseWalking) return;
    float previous = walkingProgress;
    walkingProgress += Clock::deltaTime() * progressTimeScale;
    float from = path->getDistance(previous), to = path->getDistance(walkingProgress);
    if (focusPoint >= 0 && size_t(focusPoint) < path->focusPoints.size()) {
        IdleCustomerPath::FocusPoint& point = path->focusPoints[size_t(focusPoint)];
        if (point.isCrossed(from, to)) {
            isFocusedOnPoint = true;
            // Face the stop, wait, walk on: the customer stops where it crossed the point.
            Vec3 toPoint = point.transform ? point.transform->position() - transform().position() : Vec3::zero();
            toPoint.y = 0;
            // The callback at the end of this sequence is what clears isFocusedOnPoint, so the
            // customer stands until the turn and the wait have both run.
            Sequence stop = Tweens::sequence(*this);
            stop.append(Tweens::rotate(transform(), Quat::lookRotation(toPoint), STOP_TURN_SECONDS))
                .appendInterval(STOP_WAIT_SECONDS)
                .appendCallback(*this, [this] { isFocusedOnPoint = false; });
            point.handleCustomerFocus(*this);
            // The search starts from the distance already reached, so the stop just crossed is not
            // picked again.
            IdleCustomerPath::FocusPoint* next = path->getNextFocusPointDistance(to);
            focusPoint = next ? int(next - path->focusPoints.data()) : -1;
        }
    }
    place();
    if (walkingProgress >= 1) respawn(true);
}

void IdleCustomer::place() {
    if (!path) return;
    transform().setPosition(path->getPositionOnPath(walkingProgress));
    transform().setRotation(path->getRotationOnPath(walkingProgress) * rotationOffset);
}

bool IdleCustomer::hasGround() const {
    RaycastHit hit;
    // Starts half a unit above the customer, so that ground level with its feet is still hit, and
    // reaches 4.5 units below it.
    return Physics::raycast(transform().position() + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 5, groundLayerMask);
}

void IdleCustomer::respawn(bool fadeOut) {
    // Reaching the end and losing the ground can both ask for a respawn; the flag lets one run at
    // a time.
    if (respawning) return;
    respawning = true;
    start(doRespawn(fadeOut));
}

void IdleCustomer::fade(float from, float to, float seconds) {
    auto& fader = object().addComponent<FindAndFadeAllMaterials>();
    fader.overrideInitialOpacity = from;
    fader.targetOpacity = to;
    fader.duration = seconds;
    fader.destroyOnCompletion = true;
    // It removes itself at the end of its first fade; with nothing to fade it would stay.
    destroy(fader, seconds + 0.1f);
}

Routine IdleCustomer::doRespawn(bool fadeOut) {
    if (fadeOut) {
        // The customer fades out where it is, and progress goes back to 0 only after that, so it
        // is not seen jumping to the start.
        fade(-1, 0, 0.5f);
        co_await seconds(0.5f);
    }
    walkingProgress = 0;
    // Saves the start of the new walk. The steps taken in onUpdate are not saved one by one.
    if (model) model->setWalkingProgress(slot(), 0);
    IdleCustomerPath::FocusPoint* first = path ? path->getNextFocusPointDistance(0) : nullptr;
    focusPoint = first ? int(first - path->focusPoints.data()) : -1;
    fade(0, RESPAWN_OPACITY, 1);
    co_await seconds(0.5f);
    // Cleared half a second after the return to the start, which holds off the ground check for
    // that long while the fade-in is still running.
    respawning = false;
}

Routine IdleCustomer::doMonitorGround() {
    while (activeAndEnabled()) {
        co_await seconds(GROUND_CHECK_SECONDS);
        if (!hasGround()) respawn(true);
    }
}

Routine IdleCustomer::doMonitorSpacing() {
    if (!manager) co_return;
    while (activeAndEnabled()) {
        co_await seconds(SPACING_CHECK_SECONDS);
        // Cleared and decided again without a wait in between, so a customer that stays blocked
        // does not take a step between two checks.
        pauseWalking = false;
        if (!manager) co_return;
        Vec3 here = transform().position();
        for (const Ref<IdleCustomer>& other : manager->customers) {
            if (!other || other.get() == this) continue;
            // Only a customer level or ahead blocks this one, and only if it is not paused itself.
            // Of two close together at 0.40 and 0.42, the one at 0.40 waits. At equal progress the
            // first to check pauses, and the other then sees that and walks on, so they do not
            // block each other.
            if ((other->transform().position() - here).length() < SPACING &&
                other->walkingProgress >= walkingProgress && !other->pauseWalking) {
                pauseWalking = true;
                break;
            }
        }
    }
}

// ---- The manager ----

void IdleCustomerManager::describe(TypeBuilder<IdleCustomerManager>& type) {
    type.field("model", &IdleCustomerManager::model)
        .field("customerTemplate", &IdleCustomerManager::customerTemplate)
        .field("path", &IdleCustomerManager::path)
        .runTimeField("customers", &IdleCustomerManager::customers);
}

void IdleCustomerManager::onFirstFrame() {
    // The model is made visible before the islands are searched, because handleIslandBecameVisible
    // spawns nothing until it is.
    if (!model)
        logError("{}: the customer manager has no model", object().path());
    else if (!model->isVisible())
        model->setVisible(true);
    islands.clear();
    std::vector<IdleArcadeIsland*> found;
    Transform* level = levelOf(transform());
    // Searches the whole level, so islands need not sit below the manager; without a level only
    // the manager's own subtree is searched.
    TransformUtils::findAll<IdleArcadeIsland>(level ? level : &transform(), found, 30, true);
    for (IdleArcadeIsland* island : found) {
        islands.push_back(island);
        IdleArcadeBaseItemModel* islandModel = island->getModel();
        if (islandModel && islandModel->isVisible()) spawnCustomers(*island);
    }
}

void IdleCustomerManager::handleIslandBecameVisible(IdleArcadeIsland& island) {
    if (model && model->isVisible()) spawnCustomers(island);
}

void IdleCustomerManager::spawnCustomers(IdleArcadeIsland& island) {
    // A capacity of zero or less spawns nobody.
    for (int i = island.getCustomerCapacity(); i > 0; --i) spawnCustomer();
}

void IdleCustomerManager::spawnCustomer() {
    if (!customerTemplate) {
        logError("{}: the customer manager has no customer template", object().path());
        return;
    }
    IdleCustomer& customer = instantiate(*customerTemplate, Vec3::zero(), Quat::identity(), &transform());
    customers.push_back(&customer);
    if (Indexable* slot = customer.object().getComponent<Indexable>())
        slot->index = int(customers.size());
    else
        logError("{}: the customer template has no slot (Indexable)", object().path());
    // Must be set before the customer's first frame, which gives up and stands still when it finds
    // no path.
    customer.path = path;
}

}  // namespace zel::game
