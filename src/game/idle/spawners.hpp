#pragma once
// Crop plots. A spawner grows one crop at a time from nothing to ripe over its
// model's duration; only a ripe crop can be taken, and taking it plants the
// next. Growth follows game time while the level runs, and the slot's saved
// timestamp carries it across visits on the wall clock.

#include "game/idle/resources.hpp"

namespace zel::game {

class Indexable;
class ProgressCircle;
class ResourceSpawnerItemModel;

class ResourceSpawner : public ResourceHolder {
public:
    static void describe(TypeBuilder<ResourceSpawner>& type);

    float spawningProgress = 0;  ///< Growth of the current crop, 0..1 (may pass 1 by one frame's step).
    Ref<GrowingResource> spawnedResource;
    Ref<ProgressCircle> spawningProgressCircle;
    Ref<ResourceSpawnerItemModel> spawnerModel;

    void validate(bool fix) override { (void)fix; }
    /// Only a ripe crop can be taken.
    bool canPopResource() override;
    /// Taking the crop plants the next one, at 0.
    void removeResource(Resource& resource) override;

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void spawn(float progress);
    void refresh();
    int slot() const;

    float progressTimeScale = 0;  ///< 1 / the model's duration.
    Ref<Indexable> indexable;
};

/// A marker that templates may carry; it does nothing.
class TimedResourceSpawner : public Script {
public:
    static void describe(TypeBuilder<TimedResourceSpawner>&) {}
};

}  // namespace zel::game
