#pragma once
// The money stack: coin piles that customers leave, laid out on a grid of
// cells and kept at the count its model saved. Cells fill along z first, then
// x, then upward.

#include "game/idle/resources.hpp"
#include "game/variants/generation/generator.hpp"

namespace zel::game {

class CountableItemModel;

/// A grid of coin piles whose count is saved.
class ResourceStackGrid : public ResourceHolder {
public:
    static void describe(TypeBuilder<ResourceStackGrid>& type);

    Vec3 gridSize;             ///< Cells along x, y and z; whole numbers.
    Ref<Object> itemTemplate;  ///< `template` in content: one pile, with a resource on it.
    Ref<CountableItemModel> model;

    using ResourceHolder::addResource;
    /// Adds that many piles, each dropped when the grid is full, then saves the count once.
    void addResource(int countToAdd);
    void removeResource(Resource& resource) override;
    bool isFull() const { return int(resources.size()) >= maxCount; }
    int capacity() const { return maxCount; }
    /// Design time: lays out up to `max` piles afresh.
    void generate(int max);

private:
    void onFirstFrame() override;
    void initialize();
    void addOne();
    void saveCount();

    int maxCount = 0;
    Vec3 stackSize;  ///< The template's local scale: one cell.
    bool syncWithModel = true;
};

/// Design time: fills the grid on the same object.
class ResourceStackGridGenerator : public Generator {
public:
    static void describe(TypeBuilder<ResourceStackGridGenerator>& type);
    int maxCount = 400;

    void generate() override;
    void clearGenerated() override;
};

}  // namespace zel::game
