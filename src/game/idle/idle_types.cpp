#include "game/game_types.hpp"
#include "game/idle/conditions.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"

namespace zel::game {

void registerIdleTypes() {
    // Bases before the kinds built on them: a type finds its base among those already described.
    Types::enumeration<ResourceType>({"Money", "Pumpkin", "Carrot"});
    Types::get<ManagedObject>();
    Types::get<IdleArcadeBaseItemModel>();
    Types::get<IdleArcadeCustomActionItemModel>();
    Types::get<IdleCustomerManagerItemModel>();
    Types::get<ResourceItemModel>();
    Types::get<CountableItemModel>();
    Types::get<PurchasableItemModel>();
    Types::get<IdleArcadeIslandItemModel>();
    Types::get<IdleArcadeIndexableItemModel>();
    Types::get<IdleArcadeProgressingIndexableItemModel>();
    Types::get<ResourceSpawnerItemModel>();
    Types::get<IdleCustomerItemModel>();
    Types::get<IdleAnimalItemModel>();
    Types::get<CarriedStackItemModel>();
    Types::get<IdleCharacterItemModel>();
    Types::get<IdleArcadePurchasedItemModel>();
    Types::get<IdleArcadeItemModelHolder>();
    Types::get<PurchasableItem>();
    Types::get<Indexable>();
    Types::get<Condition>();
    Types::get<AndCondition>();
    Types::get<OrCondition>();
    Types::get<CountThresholdCondition>();
    Types::get<PurchasedCondition>();
    Types::get<IndexableProgressCondition>();
    Types::get<CustomActionCondition>();
    Types::get<EnableOnCondition>();
    Types::get<TriggerIdleArcadeCustomAction>();
}

}  // namespace zel::game
