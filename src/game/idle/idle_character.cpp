/*
 * Restores the farmer and its carried items from their saved models and writes changes back. The
 * farmer saves its pose at a fixed interval, whereas the stack saves a short delay after it
 * changes. The two meet in the stack's `resources` list, which the farmer checks each frame to
 * choose between carrying and empty-handed animations. Adding and removing items both end in
 * `refresh`, which sets the follow speeds, gathers the kinds to save and schedules the write.
 */
#include "game/idle/idle_character.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/idle/item_models.hpp"
#include "game/scripting/animation/character_movement.hpp"
#include "game/scripting/follow/constraints.hpp"
#include "game/scripting/follow/followers.hpp"

#include <algorithm>

namespace zel::game {

namespace {

/// The live component of that kind on the object: destruction is deferred, so one already marked does not count.
template <class T>
T* liveComponent(Object& object) {
    for (T* c : object.getComponents<T>())
        if (!c->pendingDestruction()) return c;
    return nullptr;
}

}  // namespace

// ---- The farmer ----

void IdleCharacter::describe(TypeBuilder<IdleCharacter>& type) {
    type.field("stack", &IdleCharacter::stack)
        .field("model", &IdleCharacter::model)
        .field("head", &IdleCharacter::head)
        .runTimeField("orient", &IdleCharacter::orient)
        .runTimeField("carrying", &IdleCharacter::carrying);
}

void IdleCharacter::onFirstFrame() {
    if (model) {
        Vec3 position = model->getPosition();
        Vec3 rotation = model->getRotation();
        // A zero vector counts as nothing saved and leaves the template's value. Position and
        // rotation are tested separately, so one can be restored without the other.
        if (position != Vec3{}) transform().setPosition(position);
        if (rotation != Vec3{}) transform().setEulerAngles(rotation);
    } else {
        logError("{}: the farmer has no model; its pose is not kept", object().path());
    }
    // Started after the restore and waiting a full interval before its first write, so the saved
    // pose is not overwritten by the template's.
    start(doSavePose());
    // What steers the farmer moves the sync's source: it carries on from the restored pose.
    if (auto* sync = object().getComponent<SyncTransforms>()) {
        if (sync->from) {
            sync->from->setPosition(transform().position());
            sync->from->setRotation(transform().rotation());
        }
        // Enabled only after its source has been moved; otherwise it could pull the farmer back to
        // the source's old pose.
        sync->setEnabled(true);
    }
    orient = object().getComponent<OrientAndAnimateAccordingToMovement>();
    if (orient) orient->setEnabled(true);
}

Routine IdleCharacter::doSavePose() {
    for (;;) {
        co_await seconds(POSE_SAVE_INTERVAL);
        if (model) model->setOrientation(transform().position(), transform().eulerAngles());
    }
}

// Acts only when the stack turns from empty to filled or back: going from 0 items to 1 switches to
// the carry triggers, going from 1 to 2 does nothing. Both triggers are set before
// `triggerAnimation`, so the new pair is in place when it runs.
void IdleCharacter::onUpdate() {
    bool wanted = stack && !stack->resources.empty();
    if (wanted == carrying) return;
    carrying = wanted;
    if (!orient) return;
    orient->setIdleAnimationTrigger(carrying ? "CarryIdle" : "Idle");
    orient->setMovementAnimationTrigger(carrying ? "CarryWalk" : "Walk");
    orient->triggerAnimation();
}

// ---- The carried stack ----

void CarriedResourceStack::describe(TypeBuilder<CarriedResourceStack>& type) {
    type.field("maxDistanceMovedPerSecond", &CarriedResourceStack::maxDistanceMovedPerSecond)
        .field("ease", &CarriedResourceStack::ease)
        .field("model", &CarriedResourceStack::model)
        .runTimeField("modelSyncPending", &CarriedResourceStack::modelSyncPending)
        .runTimeField("level", &CarriedResourceStack::level)
        .operation("getHeight", &CarriedResourceStack::getHeight);
}

void CarriedResourceStack::onFirstFrame() {
    // Found before any item is rebuilt, because new items are parented to the level.
    level = TransformUtils::findParent<Level>(&transform(), true);
    if (!model) {
        logError("{}: the carried stack has no model; nothing is kept", object().path());
        return;
    }
    const std::vector<ResourceType> saved = model->getResources();
    // The saved order runs from bottom to top, as each item is placed on the height of those
    // already added. The loop reads a copy, so it does not depend on the model's list, which a
    // later write replaces.
    for (ResourceType kind : saved) createAndAddResource(kind);
}

namespace {

ResourceItemModel* kindOf(const Ref<CarriedStackItemModel>& model, ResourceType type) {
    return model ? model->getResourceModel(type) : nullptr;
}

}  // namespace

// Reads the component on the template itself, so nothing is instantiated; null if any link in the
// chain is missing.
Resource* CarriedResourceStack::templateOf(ResourceType resourceType) const {
    ResourceItemModel* kind = kindOf(model, resourceType);
    return kind && kind->itemTemplate ? kind->itemTemplate->getComponent<Resource>() : nullptr;
}

Resource* CarriedResourceStack::createAndAddResource(ResourceType resourceType) {
    ResourceItemModel* kind = kindOf(model, resourceType);
    // A kind the stack cannot make (a saved value from an older farm, a broken template) is left out; the model
    // has told of a missing kind.
    if (!kind) return nullptr;
    if (!kind->itemTemplate) {
        logError("{}: the carried kind {} has no item template; the item is left out", object().path(), kind->id);
        return nullptr;
    }
    // The parent is the level and not the stack, so the item does not move with the farmer by
    // itself; the components given to it in `add` do that. The position here is provisional, since
    // `add` places it at once.
    Object& copy = instantiate(*kind->itemTemplate, Vec3{}, Quat::identity(), level ? &level->transform() : nullptr);
    Resource* resource = copy.getComponent<Resource>();
    if (!resource) {
        logError("{}: the carried kind {} makes no resource", object().path(), int(resourceType));
        // The copy is already in the world at this point and would stay there if it were merely
        // left out of the list.
        destroy(copy);
        return nullptr;
    }
    add(*resource, true);
    return resource;
}

void CarriedResourceStack::addResource(Resource& resource) { add(resource, false); }

void CarriedResourceStack::add(Resource& resource, bool immediate) {
    // An item already held here would otherwise get a second follower and count twice in the
    // height.
    if (resource.holder.get() == this) return;
    resource.holder = this;
    Object& item = resource.object();
    // The follower gets its target after enabling, so the offset it keeps is zero: the item follows the stack's x
    // and z.
    auto& follower = item.addComponent<SmoothFollowTransform>();
    follower.smooth = true;
    follower.smoothDamp = true;
    follower.ignoreX = false;
    // The axes are divided: the follower handles x and z, while the height is set further down by
    // a direct placement or a tween. Following y as well would work against that tween.
    follower.ignoreY = true;
    follower.ignoreZ = false;
    follower.optionalMovedObject = nullptr;
    follower.moveToTargetOnEnable = false;
    follower.maintainOriginalPositionOffset = true;
    // Only a starting value: `refresh`, at the end of this method, replaces it with a speed that
    // depends on the item's place.
    follower.maxDistanceMovedPerSecond = 20;
    follower.target = &transform();
    auto& sync = item.addComponent<SyncTransforms>();
    sync.from = &transform();
    sync.to = &item.transform();
    sync.position = false;
    sync.rotation = true;
    sync.scale = false;
    sync.maintainOriginalOffset = false;
    sync.updateType = 0;
    // Measured before the item joins the list, so it is the top of those below: with two items 0.5
    // high, the third goes 1.0 above the base.
    float height = getHeight();
    Transform& base = transform();
    Transform& moved = item.transform();
    if (immediate) {
        Vec3 at = base.position();
        moved.setPosition({at.x, at.y + height, at.z});
        moved.setRotation(base.rotation());
    } else {
        // A taller stack gets a longer rise: 0.05 seconds for the first item, 0.3 for one landing
        // on ten others.
        float seconds = float(resources.size()) * 0.025f + 0.05f;
        Tweens::moveAxis(moved, 1, base.position().y + height, seconds);
    }
    resources.emplace_back(&resource);
    refresh();
}

void CarriedResourceStack::removeResource(Resource& resource) {
    auto at =
        std::find_if(resources.begin(), resources.end(), [&](const Ref<Resource>& r) { return r.get() == &resource; });
    // Erasing the end iterator is undefined, so an item that is not listed skips this step.
    if (at != resources.end()) resources.erase(at);
    Object& item = resource.object();
    // Only the steering is taken away; the item itself lives on and no longer follows this stack.
    if (auto* follower = liveComponent<SmoothFollowTransform>(item)) destroy(*follower);
    if (auto* sync = liveComponent<SyncTransforms>(item)) destroy(*sync);
    // The items above keep their heights: the gap stays.
    refresh();
}

float CarriedResourceStack::getHeight() const {
    float height = 0;
    for (const Ref<Resource>& r : resources)
        if (r) height += r->getSize().y;
    return height;
}

// Each item's follow speed is the maximum scaled by the ease at its place in the stack. The
// divisor is at least 10, so short stacks use only the start of the curve: index 3 of 4 items
// gives 0.3, while index 10 of 20 gives 0.5. An item without a model still follows but is not
// among the saved kinds.
void CarriedResourceStack::refresh() {
    float a = float(std::max<size_t>(10, resources.size()));
    carriedKinds.clear();
    for (size_t i = 0; i < resources.size(); ++i) {
        Resource* r = resources[i].get();
        if (!r) continue;
        float t = std::min(float(i) / a, 1.0f);
        // An item moved between two such stacks within one frame may still carry its old follower,
        // marked for destruction, beside the new one; the speed must go to the live one.
        if (auto* follower = liveComponent<SmoothFollowTransform>(r->object()))
            follower->maxDistanceMovedPerSecond = maxDistanceMovedPerSecond * evaluate(ease, t);
        if (r->model) carriedKinds.push_back(r->model->type);
    }
    // While a write is pending no other is started. The pending one reads `carriedKinds` when it
    // wakes, so it includes changes made in the meantime.
    if (!modelSyncPending) modelSync = start(doSyncModel());
}

Routine CarriedResourceStack::doSyncModel() {
    modelSyncPending = true;
    co_await seconds(SYNC_DELAY);
    writeModel();
}

// Writes the kinds gathered by the last `refresh` and touches no items, so it also works when they
// are already gone. Clearing the flag lets the next change schedule a new write.
void CarriedResourceStack::writeModel() {
    modelSyncPending = false;
    if (model) model->setResources(carriedKinds);
}

void CarriedResourceStack::onDisable() {
    // Leaving the farm within the second after a change still keeps the stack as it is.
    if (!modelSyncPending) return;
    // The waiting routine is stopped first, so the write it had planned does not follow the one
    // made here.
    stop(modelSync);
    writeModel();
}

}  // namespace zel::game
