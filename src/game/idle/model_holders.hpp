#pragma once
// What puts the farm's models into the level: holders that say which model
// decides whether their object is shown, the purchasable item with its
// celebration, and the slot number of a plot, customer or animal.

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

#include <string>

namespace zel::game {

class IdleArcadeBaseItemModel;
class IdleArcadeIndexableItemModel;
class PurchasableItemModel;

/// An object that the farm shows on its first frame when the holder's model is visible.
class IdleArcadeItemModelHolder : public Script {
public:
    static void describe(TypeBuilder<IdleArcadeItemModelHolder>&) {}
    virtual IdleArcadeBaseItemModel* getModel() = 0;
};

/// Something the player buys in a purchase zone; its celebration shows only right after the purchase.
class PurchasableItem : public IdleArcadeItemModelHolder {
public:
    static void describe(TypeBuilder<PurchasableItem>& type);
    Ref<PurchasableItemModel> model;
    Ref<Object> purchaseEffect;

    IdleArcadeBaseItemModel* getModel() override;

protected:
    void onFirstFrame() override;
};

/// The slot whose saved progress a plot, a customer or an animal uses.
class Indexable : public Script {
public:
    static void describe(TypeBuilder<Indexable>& type);
    std::string key;  ///< A label for the level's author; the game does not read it.
    int index = 0;
};

/// Checks an indexed object against its model while a level is authored; in the running game it does nothing.
class IdleArcadeIndexableHelper {
public:
    static void validate(const Indexable& indexed, const IdleArcadeIndexableItemModel* model);
};

}  // namespace zel::game
