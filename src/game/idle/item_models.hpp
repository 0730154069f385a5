#pragma once
// The farm's saved state. Every durable fact of the farm lives in one of these
// data assets: it loads its values from the preference store when the asset is
// loaded and writes them back, with a save, whenever they change: a kill loses
// at most the frame it came in. Keys are "idlearcade:" followed by the kind and
// the model's id; per-slot keys append the slot's
// digits straight after the id, so ids must not end in a digit.

#include "engine/assets/data_asset.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"
#include "game/idle/resource_type.hpp"
#include "game/services/localization/localized_texts.hpp"

#include <map>
#include <string>
#include <vector>

namespace zel::game {

/// A data asset told when it is loaded (its fields read, before anyone uses it) and when it is unloaded.
class ManagedObject : public DataAsset {
public:
    static void describe(TypeBuilder<ManagedObject>&) {}
    virtual void OnBegin() {}
    virtual void OnEnd() {}

private:
    void onLoad() final { OnBegin(); }
    void onUnload() final { OnEnd(); }
};

/// What every farm model shares: an id and whether its object is shown.
class IdleArcadeBaseItemModel : public ManagedObject {
public:
    static void describe(TypeBuilder<IdleArcadeBaseItemModel>& type);
    static constexpr const char* KEY_PREFIX = "idlearcade:";
    static constexpr const char* VISIBLE_PREFIX = "idlearcade:visible:";

    std::string id;  ///< Suffix of the model's keys; the visibility key is shared by every kind.
    bool initiallyVisible = false;

    void OnBegin() override { loadState(); }
    void OnEnd() override {}
    virtual void loadState();
    virtual void saveState();

    bool isVisible() const { return visible; }
    /// Sets the flag and saves everything the model holds.
    void setVisible(bool b);
    std::string getVisibilityKey() const { return VISIBLE_PREFIX + id; }

private:
    bool visible = false;
};

/// A scripted moment; it has happened once its model is visible.
class IdleArcadeCustomActionItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<IdleArcadeCustomActionItemModel>&) {}
};

/// The customer manager's record; made visible on the manager's first frame.
class IdleCustomerManagerItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<IdleCustomerManagerItemModel>&) {}
};

/// One kind of resource and the template of one item of it.
class ResourceItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<ResourceItemModel>& type);
    ResourceType type = ResourceType::Money;
    Ref<Object> itemTemplate;  ///< Written "template" in content; carries the item's resource component.
};

/// A saved count: coin piles on a grid, the price left on a purchase.
class CountableItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<CountableItemModel>& type);
    static constexpr const char* COUNTER_PREFIX = "idlearcade:counter:";

    int initialCount = 0;

    void loadState() override;
    void saveState() override;
    int getCount() const { return count; }
    void setCount(int c);

private:
    int count = 0;
};

/// Something bought with coins; its count is the price still to pay.
class PurchasableItemModel : public CountableItemModel {
public:
    static void describe(TypeBuilder<PurchasableItemModel>& type);
    static constexpr const char* PURCHASED_PREFIX = "idlearcade:purchased:";
    static constexpr float RECENT_SECONDS = 3;

    void loadState() override;
    void saveState() override;
    bool isPuchased() const { return purchased; }
    /// Buying records the time (saved at once) and shows the item; unbuying only saves.
    void setPurchased(bool b);
    /// Within the few seconds after the purchase: its celebration is still worth showing.
    bool wasPurchasedRecently() const;
    std::string getPurchaseTimeKey() const { return PURCHASED_PREFIX + id + "time"; }

private:
    bool purchased = false;
};

/// An island: buying it brings customers.
class IdleArcadeIslandItemModel : public PurchasableItemModel {
public:
    static void describe(TypeBuilder<IdleArcadeIslandItemModel>& type);
    int customerCapacity = 2;  ///< Customers that the island brings while visible.
};

/// Hands out slot numbers while a level is being authored.
class IndexGenerator {
public:
    virtual ~IndexGenerator() = default;
    virtual int generateIndex() = 0;
};

/// A model whose objects are told apart by slot (an `Indexable` index).
class IdleArcadeIndexableItemModel : public IdleArcadeBaseItemModel, public IndexGenerator {
public:
    static void describe(TypeBuilder<IdleArcadeIndexableItemModel>& type);
    int indexGenerator = 0;  ///< The last index handed out.
    int generateIndex() override { return ++indexGenerator; }
};

/// Per-slot progress that runs on the wall clock: the slot's key holds the moment its progress was 0, so time
/// away counts without any ticking.
class IdleArcadeProgressingIndexableItemModel : public IdleArcadeIndexableItemModel {
public:
    static void describe(TypeBuilder<IdleArcadeProgressingIndexableItemModel>& type);

    /// Seconds from progress 0 to 1.
    virtual float getProgressingDuration() const = 0;
    /// The slot's key is this followed by the slot's digits.
    virtual std::string getProgressKey() const = 0;

    /// 1 once the duration has passed; not clamped below, so a clock set back gives a negative value.
    float getProgress(int index) const;
    /// Stores the moment at which progress was 0, in whole seconds.
    void setProgress(int index, float progress);
    bool isProgressSaved(int index) const;
    std::string getSlotKey(int index) const { return getProgressKey() + std::to_string(index); }
};

/// A crop plot's growth.
class ResourceSpawnerItemModel : public IdleArcadeProgressingIndexableItemModel {
public:
    static void describe(TypeBuilder<ResourceSpawnerItemModel>& type);
    Ref<ResourceItemModel> resource;  ///< The crop it grows.
    float spawningDuration = 0;       ///< Seconds for a crop to ripen.

    float getProgressingDuration() const override { return spawningDuration; }
    std::string getProgressKey() const override { return "idlearcade:rsrcspawner:" + id; }
    float getSpawningProgress(int index) const { return getProgress(index); }
    void setSpawningProgress(int index, float progress) { setProgress(index, progress); }
};

/// A customer's lap of the path.
class IdleCustomerItemModel : public IdleArcadeProgressingIndexableItemModel {
public:
    static void describe(TypeBuilder<IdleCustomerItemModel>& type);
    float walkingDuration = 0;  ///< Seconds for one lap.

    float getProgressingDuration() const override { return walkingDuration; }
    std::string getProgressKey() const override { return "idlearcade:customer:walk" + id; }
    float getWalkingProgress(int index) const { return getProgress(index); }
    void setWalkingProgress(int index, float progress) { setProgress(index, progress); }
};

/// An animal's happiness, which falls from 1 to 0 over `happinessDuration`.
class IdleAnimalItemModel : public IdleArcadeProgressingIndexableItemModel {
public:
    static void describe(TypeBuilder<IdleAnimalItemModel>& type);
    float happinessDuration = 0;      ///< Seconds from full happiness to none.
    float foodHappinessIncrease = 0;  ///< Gained per food item.
    LocalizedTitle happyTitle, hungryTitle, sadTitle;

    float getProgressingDuration() const override { return happinessDuration; }
    std::string getProgressKey() const override { return "idlearcade:idleanimal:hap" + id; }
    float getHappiness(int index) const { return 1 - getProgress(index); }
    void setHappiness(int index, float h) { setProgress(index, 1 - h); }
};

/// The stack the character carries, bottom first.
class CarriedStackItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<CarriedStackItemModel>& type);
    static constexpr const char* COUNT_PREFIX = "idlearcade:carriedstack:";
    /// Shared by every carried-stack model: the farm has one.
    static constexpr const char* ITEM_PREFIX = "idlearcade:carriedstack:rsrc";
    /// A stored count above this is damage, not a stack.
    static constexpr int MAX_SAVED_ITEMS = 10000;

    std::vector<Ref<ResourceItemModel>> resourceModels;  ///< The kinds that can be carried.

    void OnBegin() override;
    void loadState() override;
    void saveState() override;
    /// None, with an error, for a kind that no entry of `resourceModels` has.
    ResourceItemModel* getResourceModel(ResourceType type) const;
    const std::vector<ResourceType>& getResources() const { return resources; }
    void setResources(std::vector<ResourceType> list);

private:
    std::vector<ResourceType> resources;
    std::map<ResourceType, Ref<ResourceItemModel>> resourceModelsMap;
};

/// Where the character stood and which way it faced.
class IdleCharacterItemModel : public IdleArcadeBaseItemModel {
public:
    static void describe(TypeBuilder<IdleCharacterItemModel>& type);

    void loadState() override;
    void saveState() override;
    Vec3 getPosition() const { return position; }
    Vec3 getRotation() const { return rotation; }
    void setPosition(Vec3 p);
    void setRotation(Vec3 r);  ///< Euler angles in degrees.
    /// Saves once, and only when either vector moved.
    void setOrientation(Vec3 p, Vec3 r);
    std::string getPositionKey() const { return "idlearcade:character:p" + id; }
    std::string getRotationKey() const { return "idlearcade:character:r" + id; }

private:
    Vec3 position;
    Vec3 rotation;
};

/// An item id kept for content; the farm does not read it.
class IdleArcadePurchasedItemModel : public DataAsset {
public:
    static void describe(TypeBuilder<IdleArcadePurchasedItemModel>& type);
    std::string itemId;
    const std::string& ItemId() const { return itemId; }
};

}  // namespace zel::game
