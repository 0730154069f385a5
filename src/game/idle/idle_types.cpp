/*
 * Registers the farm's types with the engine's type registry in one pass. The order of the calls
 * carries the meaning: besides bases before derived kinds, an enumeration or nested struct is
 * registered ahead of the type that uses it. Models come first, then items, holders and spawners,
 * and last the mode, the zones and the conditions.
 */
#include "game/game_types.hpp"
#include "game/idle/animals.hpp"
#include "game/idle/conditions.hpp"
#include "game/idle/customers.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/idle_character.hpp"
#include "game/idle/idle_zones.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"
#include "game/idle/money_stack.hpp"
#include "game/idle/resources.hpp"
#include "game/idle/spawners.hpp"

namespace zel::game {

void registerIdleTypes() {
    // Bases before the kinds built on them: a type finds its base among those already described.
    Types::enumeration<ResourceType>({"Money", "Pumpkin", "Carrot"});
    Types::get<ManagedObject>();
    // Every farm model below that keeps an id and a visibility flag builds on this one, so it
    // stays above them all.
    Types::get<IdleArcadeBaseItemModel>();
    Types::get<IdleArcadeCustomActionItemModel>();
    Types::get<IdleCustomerManagerItemModel>();
    Types::get<ResourceItemModel>();
    // A chain of three: the purchase adds its flag to the count, and the island adds its capacity
    // to the purchase.
    Types::get<CountableItemModel>();
    Types::get<PurchasableItemModel>();
    Types::get<IdleArcadeIslandItemModel>();
    // The progressing model builds on the indexable one, and the spawner, customer and animal
    // models build on the progressing one.
    Types::get<IdleArcadeIndexableItemModel>();
    Types::get<IdleArcadeProgressingIndexableItemModel>();
    Types::get<ResourceSpawnerItemModel>();
    Types::get<IdleCustomerItemModel>();
    Types::get<IdleAnimalItemModel>();
    Types::get<CarriedStackItemModel>();
    Types::get<IdleCharacterItemModel>();
    // This one derives from DataAsset directly, so its place among the models is free.
    Types::get<IdleArcadePurchasedItemModel>();
    Types::get<IdleArcadeItemModelHolder>();
    Types::get<PurchasableItem>();
    Types::get<Indexable>();
    Types::get<Resource>();
    Types::get<GrowingResource>();
    Types::get<FoodResource>();
    Types::get<MoneyResource>();
    Types::get<ResourceHolder>();
    Types::get<ContainerResourceHolder>();
    Types::get<ResourceStackGrid>();
    Types::get<ResourceStackGridGenerator>();
    Types::get<ResourceSpawner>();
    Types::get<TimedResourceSpawner>();
    Types::enumeration<IdleAnimal::AnimationState>({"Eating", "Hungry", "Happy", "Idle", "Sad"});
    Types::get<IdleAnimal>();
    Types::enumeration<IdleCustomerPath::FocusPoint::Type>({"Cash", "Animal"});
    Types::get<IdleCustomerPath::FocusPoint>();
    Types::get<IdleCustomerPath>();
    Types::get<IdleCustomer>();
    Types::get<IdleCustomerManager>();
    // The mode, the farmer and the zones.
    Types::get<IdleArcadeManager>();
    Types::get<IdleArcadeButton>();
    Types::get<IdleArcadeLevel>();
    Types::get<IdleArcadeIsland>();
    Types::get<LevelGate>();
    Types::get<ExitIdleArcadeLevel>();
    Types::get<IdleArcadeGameplayUI>();
    Types::get<IdleCharacterTransformProvider>();
    Types::get<IdleCharacter>();
    Types::get<CarriedResourceStack>();
    // The farmer zones' common base has no entry here: the pick-up and drop-off zones each add its
    // fields through describeZone. The money zone describes nothing itself and relies on the
    // drop-off zone registered just before it.
    Types::get<ResourcePickUpZone>();
    Types::get<ResourceDropOffZone>();
    Types::get<MoneyDropOffZone>();
    Types::get<PurchasableItemZone>();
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
