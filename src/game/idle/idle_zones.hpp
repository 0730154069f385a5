#pragma once
// Zones: trigger volumes that work while the farmer stands in them, one item
// per interval of game time. A pick-up zone loads the farmer's stack from a
// holder, a drop-off zone gives the stack's items to a holder that takes
// them, a money drop-off zone also turns the player's coins into carried
// money when the farmer has none, and a purchase zone collects money until
// its item is paid for.

#include "engine/scene/component.hpp"
#include "game/idle/resources.hpp"

namespace zel {
class Collider;
class Text;
}  // namespace zel

namespace zel::game {

class CarriedResourceStack;
class IdleCharacter;
class Level;
class LevelGate;
class PurchasableItem;

/// What the pick-up and drop-off zones share: the farmer standing in the zone, and the pace of its transfers.
class FarmerZone : public Script {
public:
    float pickUpRatePerSecond = 1;

    void onEnter(IdleCharacter& c);
    void onExit(IdleCharacter& c);

protected:
    /// The shared fields and the enter and exit operations, for each zone's own description.
    template <class T>
    static void describeZone(TypeBuilder<T>& type);
    /// The farmer's stack when the farmer stands here and a transfer is due, which this stamps; null otherwise.
    CarriedResourceStack* dueStack();

    Ref<IdleCharacter> activeCharacter;
    float lastPickUpTimestamp = 0;

private:
    void onTriggerBegin(Collider& other) override;
    void onTriggerEnd(Collider& other) override;
};

/// Moves items from `resources` onto the farmer's stack.
class ResourcePickUpZone : public FarmerZone {
public:
    static void describe(TypeBuilder<ResourcePickUpZone>& type);
    Ref<ResourceHolder> resources;

private:
    void onUpdate() override;
};

/// Gives the farmer's topmost item that `target` accepts to `target`.
class ResourceDropOffZone : public FarmerZone {
public:
    static void describe(TypeBuilder<ResourceDropOffZone>& type);
    Ref<ResourceHolder> target;

    virtual void updateActiveCharacter();
    virtual void tryDropOff();

private:
    void onUpdate() override { updateActiveCharacter(); }
};

/// Pays money in; with none carried, turns up to `COIN_BATCH` of the player's coins into one money item first.
class MoneyDropOffZone : public ResourceDropOffZone {
public:
    static void describe(TypeBuilder<MoneyDropOffZone>&) {}
    static constexpr int COIN_BATCH = 40;
    void tryDropOff() override;
};

/// Collects money until `item` is paid for, then buys it and hides itself.
class PurchasableItemZone : public ResourceHolder {
public:
    static void describe(TypeBuilder<PurchasableItemZone>& type);
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float EFFECT_DELAY = 0.25f;

    Ref<Text> text;  ///< Shows the remaining price.
    Ref<Object> effectTemplate;
    Ref<PurchasableItem> item;

    int getRequiredMoneyCount() const;
    void setRequiredMoneyCount(int count);
    bool canAddResource(Resource& resource) override;
    void addResource(Resource& resource) override;

private:
    void onEnable() override;
    void refreshText();
    void buy();

    Ref<Level> level;
    Ref<LevelGate> gate;
};

}  // namespace zel::game
