#pragma once
// The things the farm moves around: crops and coin piles, each a `Resource` on
// its own object, and the holders they belong to. A holder answers whether a
// resource may come in and whether something may be taken out, and gives up its
// newest resource (or its newest one that another holder accepts); the zones
// move resources between holders with nothing more than that.

#include "engine/scene/component.hpp"
#include "game/variants/generation/generator.hpp"

#include <vector>

namespace zel::game {

class ResourceHolder;
class ResourceItemModel;

/// One crop or coin pile.
class Resource : public Script {
public:
    static void describe(TypeBuilder<Resource>& type);

    Ref<ResourceHolder> holder;  ///< The holder it belongs to now.
    Ref<ResourceItemModel> model;

    /// The object's local scale: what it adds to a pile.
    Vec3 getSize() const;
};

/// A crop that grows from nothing to full size.
class GrowingResource : public Resource {
public:
    static void describe(TypeBuilder<GrowingResource>& type);

    /// Shows growth 0..1 as scale; a crop that grew to full size pops.
    void setGrowthProgress(float progress);

private:
    float lastProgress = -1;  ///< -1 until the first value: a crop that starts ripe does not pop.
};

/// A crop that animals eat; the only kind they accept.
class FoodResource : public GrowingResource {
public:
    static void describe(TypeBuilder<FoodResource>&) {}
};

/// A coin pile.
class MoneyResource : public Resource {
public:
    static void describe(TypeBuilder<MoneyResource>& type);
    int amount = 0;  ///< Coins it pays into a purchase.
};

/// Holds resources, oldest first, and hands them on.
class ResourceHolder : public Validatable {
public:
    static void describe(TypeBuilder<ResourceHolder>& type);

    std::vector<Ref<Resource>> resources;

    /// The design-time check of the level tools; nothing to check in the running game.
    void validate(bool fix) override { (void)fix; }
    virtual bool canAddResource(Resource& resource);
    /// Takes the resource in: it belongs to this holder from now on.
    virtual void addResource(Resource& resource);
    virtual bool canPopResource();
    virtual void removeResource(Resource& resource);
    /// Takes out the newest resource; none when empty or when nothing may be taken.
    virtual Resource* popResource();
    /// Takes out the newest resource that `newHolder` accepts. The resource keeps its `holder` until the new
    /// holder takes it in.
    virtual Resource* popResource(ResourceHolder& newHolder);

protected:
    /// Forgets resources whose objects are gone.
    void dropDeadResources();
};

/// Pools the holders below it: taking from it takes from the first of them that gives something.
class ContainerResourceHolder : public ResourceHolder {
public:
    static void describe(TypeBuilder<ContainerResourceHolder>&) {}

    using ResourceHolder::popResource;
    Resource* popResource() override;

private:
    void onFirstFrame() override;
    std::vector<Ref<ResourceHolder>> resourceHolders;
};

}  // namespace zel::game
