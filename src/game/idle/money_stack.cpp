/*
 * Keeps a grid of coin piles in step with a count held by a model. On the first frame the grid
 * works out its capacity, then trims or adds piles to match that count; from then on, adding and
 * removing piles writes the new count back. The syncWithModel flag holds those writes off during
 * the matching. At design time the generator fills the same grid through a path that leaves the
 * model's count alone.
 */
#include "game/idle/money_stack.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/idle/item_models.hpp"

#include <algorithm>

namespace zel::game {

void ResourceStackGrid::describe(TypeBuilder<ResourceStackGrid>& type) {
    type.field("gridSize", &ResourceStackGrid::gridSize)
        .field("template", &ResourceStackGrid::itemTemplate)
        .field("model", &ResourceStackGrid::model)
        .operationWith<int>("addResource", [](ResourceStackGrid& grid, int count) { grid.addResource(count); });
}

void ResourceStackGrid::initialize() {
    // A size of 4 by 5 by 2 gives 40 cells. isFull reads this value, so it must be set before the
    // first pile is added.
    maxCount = int(gridSize.x * gridSize.z * gridSize.y);
    stackSize = itemTemplate ? itemTemplate->transform().localScale() : Vec3::one();
}

void ResourceStackGrid::onFirstFrame() {
    initialize();
    if (!model) {
        logError("{}: the money stack has no model; its piles are not saved", object().path());
        syncWithModel = false;
        return;
    }
    // Show the saved count: trim the piles placed at design time, or add the missing ones.
    syncWithModel = false;
    dropDeadResources();
    // With 10 live piles and 7 saved, three are popped and destroyed; with 4 live, the difference
    // is -3 and three are added. Dead entries had to go first, as they would count as piles.
    int difference = int(resources.size()) - model->getCount();
    for (int i = 0; i < difference; ++i)
        if (Resource* extra = popResource()) destroy(extra->object());
    if (difference < 0) addResource(-difference);
    // Switched on last: popping and adding both reach saveCount, which would otherwise write
    // half-way counts into the model.
    syncWithModel = true;
}

void ResourceStackGrid::addResource(int countToAdd) {
    for (int i = 0; i < countToAdd; ++i) addOne();
    saveCount();
}

void ResourceStackGrid::removeResource(Resource& resource) {
    // This only takes the pile out of the list; its object stays for the caller to move or
    // destroy.
    ResourceHolder::removeResource(resource);
    saveCount();
}

void ResourceStackGrid::saveCount() {
    if (syncWithModel && model) model->setCount(int(resources.size()));
}

void ResourceStackGrid::addOne() {
    if (isFull()) return;
    if (!itemTemplate) {
        logError("{}: the money stack has no template", object().path());
        return;
    }
    // The cells are counted in whole numbers although the size is authored as a vector.
    int cellsX = int(gridSize.x), cellsZ = int(gridSize.z);
    int layer = cellsX * cellsZ;
    // An empty layer has no cell to fill, and the divisions below need a divisor above zero.
    if (layer <= 0) return;
    int n = int(resources.size());
    // With 4 cells along x and 5 along z a layer holds 20, so when 27 piles are present the next
    // one gets y = 1, r = 7, x = 1 and z = 2.
    int y = n / layer, r = n % layer;
    int x = r / cellsZ, z = r % cellsZ;
    Vec3 at = transform().position() + Vec3(float(x) * stackSize.x, float(y) * stackSize.y, float(z) * stackSize.z);
    Object& pile = instantiate(*itemTemplate, at, Quat::identity(), &transform());
    pile.transform().setRotation(itemTemplate->transform().rotation());
    Resource* resource = pile.getComponent<Resource>();
    if (!resource) {
        logError("{}: the money stack's template carries no resource", object().path());
        destroy(pile);
        return;
    }
    resource->holder = this;
    resources.push_back(resource);
}

void ResourceStackGrid::generate(int max) {
    resources.clear();
    initialize();
    // The smaller limit wins: 8 cells with a max of 5 get 5 piles. The first frame works out the
    // full capacity again.
    maxCount = std::min(maxCount, max);
    for (int i = 0; i < maxCount; ++i) addOne();
}

void ResourceStackGridGenerator::describe(TypeBuilder<ResourceStackGridGenerator>& type) {
    type.field("maxCount", &ResourceStackGridGenerator::maxCount);
}

void ResourceStackGridGenerator::generate() {
    if (ResourceStackGrid* grid = object().getComponent<ResourceStackGrid>()) grid->generate(maxCount);
}

void ResourceStackGridGenerator::clearGenerated() {
    Generator::clearGenerated();
    if (!clearOnGenerate) return;
    if (ResourceStackGrid* grid = object().getComponent<ResourceStackGrid>()) grid->resources.clear();
}

}  // namespace zel::game
