/*
 * Moves crops and coin piles between holders and shows how far a crop has grown. A transfer has
 * two halves: popResource picks a resource and takes it out through the virtual removeResource,
 * then the caller hands it to the new holder's addResource, which sets the back reference. Derived
 * holders hook into removeResource, so saving a count or replanting happens whichever way a
 * resource leaves. A container keeps a list of other holders and passes the request on to them.
 */
#include "game/idle/resources.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/idle/item_models.hpp"

#include <algorithm>

namespace zel::game {

// ---- Resources ----

void Resource::describe(TypeBuilder<Resource>& type) {
    type.runTimeField("holder", &Resource::holder).field("model", &Resource::model);
}

Vec3 Resource::getSize() const { return transform().localScale(); }

void GrowingResource::describe(TypeBuilder<GrowingResource>& type) {
    type.operation("setGrowthProgress", &GrowingResource::setGrowthProgress);
}

void GrowingResource::setGrowthProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Arriving at full size always counts, however close the last step came: it is what makes the pop.
    bool ripens = progress >= 1 && lastProgress < 1;
    // A repeated value of 1 ends here, so the pop runs once and its tween is not disturbed by
    // later calls.
    if (math::approximately(progress, lastProgress) && !ripens) return;
    transform().setLocalScale(Vec3::one() * progress);
    // A step from 0.98 to 1 doubles the scale and eases it back to 1 over a second. A first value
    // of 1 finds lastProgress at -1 and just shows the full size.
    if (progress >= 1 && lastProgress > 0) {
        transform().setLocalScale(Vec3(2, 2, 2));
        Tweens::scale(transform(), Vec3::one(), 1).ease(Ease::OutBack);
    }
    lastProgress = progress;
}

void MoneyResource::describe(TypeBuilder<MoneyResource>& type) { type.field("amount", &MoneyResource::amount); }

// ---- Holders ----

void ResourceHolder::describe(TypeBuilder<ResourceHolder>& type) {
    type.field("resources", &ResourceHolder::resources);
}

bool ResourceHolder::canAddResource(Resource&) { return true; }

void ResourceHolder::addResource(Resource& resource) {
    // The previous holder's list is not touched here, so the resource must be taken out of it
    // beforehand.
    resource.holder = this;
    resources.push_back(&resource);
}

bool ResourceHolder::canPopResource() { return true; }

void ResourceHolder::removeResource(Resource& resource) {
    auto at =
        std::find_if(resources.begin(), resources.end(), [&](const Ref<Resource>& r) { return r.get() == &resource; });
    // A resource that is not in the list is ignored. Its holder reference is left as it was in
    // either case.
    if (at != resources.end()) resources.erase(at);
}

void ResourceHolder::dropDeadResources() {
    std::erase_if(resources, [](const Ref<Resource>& r) { return !r; });
}

Resource* ResourceHolder::popResource() {
    if (!canPopResource()) return nullptr;
    dropDeadResources();
    if (resources.empty()) return nullptr;
    // Taken out of the list first: removing it may add to the list (a spawner plants the next crop).
    Ref<Resource> last = resources.back();
    removeResource(*last);
    return last.get();
}

Resource* ResourceHolder::popResource(ResourceHolder& newHolder) {
    if (!canPopResource()) return nullptr;
    dropDeadResources();
    // Counts down from the last index to 0 without the unsigned index wrapping. The loop returns
    // straight after a removal, so changes that removeResource makes to the list cannot upset it.
    for (size_t i = resources.size(); i-- > 0;) {
        Ref<Resource> candidate = resources[i];
        if (!newHolder.canAddResource(*candidate)) continue;
        removeResource(*candidate);
        return candidate.get();
    }
    return nullptr;
}

void ContainerResourceHolder::onFirstFrame() {
    std::vector<ResourceHolder*> found;
    TransformUtils::findAll<ResourceHolder>(&transform(), found, 5, false);
    resourceHolders.clear();
    for (ResourceHolder* holder : found)
        if (holder != this) resourceHolders.push_back(holder);
}

Resource* ContainerResourceHolder::popResource() {
    for (const Ref<ResourceHolder>& holder : resourceHolders)
        if (holder)
            if (Resource* taken = holder->popResource()) return taken;
    return nullptr;
}

}  // namespace zel::game
