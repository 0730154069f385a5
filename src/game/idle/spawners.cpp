/*
 * Grows one crop at a time on a plot and replants when the crop is taken. The first frame looks up
 * the slot and the growth rate, then spawns a crop at the slot's saved progress. Each update
 * advances the progress and refresh passes it to the crop and the circle. Removing the ripe crop
 * goes through removeResource, which spawns again at 0, so the plot returns to the same cycle. The
 * value spawningProgress drives growth, display and the permission to take the crop.
 */
#include "game/idle/spawners.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"

#include <cmath>
#include <limits>

namespace zel::game {
namespace {

/// The local scale that gives `t` the world scale `world` under its parent; a zero parent axis gives 0.
Vec3 localScaleFor(const Transform& t, Vec3 world) {
    // A wanted world scale of 1 under a parent scaled by 2 gives a local scale of 0.5 on that
    // axis.
    Vec3 parent = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    auto ratio = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {ratio(world.x, parent.x), ratio(world.y, parent.y), ratio(world.z, parent.z)};
}

}  // namespace

void ResourceSpawner::describe(TypeBuilder<ResourceSpawner>& type) {
    type.runTimeField("spawningProgress", &ResourceSpawner::spawningProgress)
        .runTimeField("spawnedResource", &ResourceSpawner::spawnedResource)
        .field("spawningProgressCircle", &ResourceSpawner::spawningProgressCircle)
        .field("spawnerModel", &ResourceSpawner::spawnerModel);
}

int ResourceSpawner::slot() const { return indexable ? indexable->index : 0; }

void ResourceSpawner::onFirstFrame() {
    indexable = object().getComponent<Indexable>();
    if (!indexable) logError("{}: the crop plot has no slot (Indexable); it uses slot 0", object().path());
    if (!spawnerModel) {
        logError("{}: the crop plot has no model; nothing grows", object().path());
        return;
    }
    // A duration of 4 seconds gives a rate of 0.25 per second.
    float duration = spawnerModel->spawningDuration;
    // A plot with no growing time ripens at once.
    progressTimeScale = duration > 0 ? 1 / duration : std::numeric_limits<float>::infinity();
    spawn(spawnerModel->getSpawningProgress(slot()));
}

void ResourceSpawner::spawn(float progress) {
    spawningProgress = progress;
    ResourceItemModel* kind = spawnerModel ? spawnerModel->resource.get() : nullptr;
    if (!kind || !kind->itemTemplate) {
        logError("{}: the crop plot's model names no crop template", object().path());
        return;
    }
    const Object& crop = *kind->itemTemplate;
    Object& planted = instantiate(crop, transform().position(), Quat::identity(), &transform());
    planted.transform().setLocalScale(localScaleFor(planted.transform(), crop.transform().lossyScale()));
    GrowingResource* growing = planted.getComponent<GrowingResource>();
    if (!growing) {
        logError("{}: the crop template {} carries no growing resource", object().path(), crop.name());
        destroy(planted);
        return;
    }
    spawnedResource = growing;
    addResource(*growing);
    // Switched on before refresh, which hides it again when the crop is already ripe.
    if (spawningProgressCircle) spawningProgressCircle->object().setActive(true);
    refresh();
    // A crop that starts ripe leaves the slot's saved value as it is; a replanted one stores 0,
    // which starts the slot's growth afresh.
    if (progress < 1) spawnerModel->setSpawningProgress(slot(), progress);
}

void ResourceSpawner::onUpdate() {
    // A ripe crop stops changing here, and a plot whose spawn failed has no crop to grow.
    if (!(spawningProgress < 1) || !spawnedResource) return;
    // Infinity times a frame time of 0 is not a number, and progress would then never compare as
    // ripe, so this case sets 1 directly.
    if (std::isinf(progressTimeScale))
        spawningProgress = 1;
    else
        spawningProgress += Clock::deltaTime() * progressTimeScale;
    refresh();
}

void ResourceSpawner::refresh() {
    if (spawnedResource) spawnedResource->setGrowthProgress(spawningProgress);
    if (!spawningProgressCircle) return;
    spawningProgressCircle->setProgress(spawningProgress);
    if (spawningProgress >= 1) spawningProgressCircle->object().setActive(false);
}

bool ResourceSpawner::canPopResource() { return spawningProgress >= 1; }

void ResourceSpawner::removeResource(Resource& resource) {
    ResourceHolder::removeResource(resource);
    // Only the loss of the current crop replants; any other resource is just dropped from the
    // list.
    if (&resource != spawnedResource.get()) return;
    // Cleared before spawning, so that if spawn finds no usable template the plot does not go on
    // growing the crop that was taken.
    spawnedResource = nullptr;
    spawn(0);
}

}  // namespace zel::game
