/*
 * Reads and writes the farm's models as preference keys, with a default standing in for damaged
 * numbers. Loading starts in OnBegin, which calls the virtual loadState; the overrides load the
 * base's values before their own. Setters change a field and then call saveState, which writes the
 * most derived keys first and ends in the base's save. Timed progress takes another path: only a
 * start time is stored per slot, and the progress is worked out from the clock when asked for.
 */
#include "game/idle/item_models.hpp"

#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/common/persistence/persistence_utils.hpp"

#include <climits>
#include <cmath>

namespace zel::game {

namespace {

// A saved value of another type than the farm wrote, or a float that is not a number, is damage: the farm logs
// it and goes on with the default.
void reportDamage(const std::string& key, const std::string& fallback) {
    logError("The farm's saved value \"{}\" is damaged; using {}", key, fallback);
}

// The value is read twice with different defaults. A stored 7 gives 7 both times and is accepted;
// a value that cannot be read as an int gives INT_MIN and INT_MAX, which differ, so the fallback
// is used. The hasKey test comes first because a missing key would also give two answers and be
// logged as damage.
int loadInt(const std::string& key, int fallback) {
    if (!Preferences::hasKey(key)) return fallback;
    int low = Preferences::getInt(key, INT_MIN), high = Preferences::getInt(key, INT_MAX);
    if (low == high) return low;
    reportDamage(key, std::to_string(fallback));
    return fallback;
}

bool loadBool(const std::string& key, bool fallback) {
    return PersistenceUtils::intToBool(loadInt(key, PersistenceUtils::boolToInt(fallback)));
}

// The same double read as loadInt. A NaN already fails the comparison with itself, but an infinity
// equals itself, so it needs the isfinite test.
float loadFloat(const std::string& key, float fallback) {
    if (!Preferences::hasKey(key)) return fallback;
    float low = Preferences::getFloat(key, -1), high = Preferences::getFloat(key, 1);
    if (low == high && std::isfinite(low)) return low;
    reportDamage(key, fmt::format("{}", fallback));
    return fallback;
}

// The parts are loaded separately: a damaged one becomes 0 and the other two are kept. The
// suffixes have to match those that PersistenceUtils::setVector3 writes.
Vec3 loadVector(const std::string& key) {
    return {loadFloat(key + ".x", 0), loadFloat(key + ".y", 0), loadFloat(key + ".z", 0)};
}

}  // namespace

// ---- Every model ----

void IdleArcadeBaseItemModel::describe(TypeBuilder<IdleArcadeBaseItemModel>& type) {
    type.field("id", &IdleArcadeBaseItemModel::id)
        .field("initiallyVisible", &IdleArcadeBaseItemModel::initiallyVisible)
        .runTimeField("visible", &IdleArcadeBaseItemModel::visible)
        .operation("loadState", &IdleArcadeBaseItemModel::loadState)
        .operation("saveState", &IdleArcadeBaseItemModel::saveState)
        .operation("isVisible", &IdleArcadeBaseItemModel::isVisible)
        .operation("setVisible", &IdleArcadeBaseItemModel::setVisible);
}

// The initial value counts only until the first save, since every saveState writes the visibility
// key.
void IdleArcadeBaseItemModel::loadState() { visible = loadBool(getVisibilityKey(), initiallyVisible); }

// Each kind writes its own keys before its base's, and the base asks for a save last: in the game the frame's one
// transaction carries the whole model, so a kill loses at most that frame of the farm.
void IdleArcadeBaseItemModel::saveState() {
    PersistenceUtils::setBool(getVisibilityKey(), visible);
    Preferences::save();
}

void IdleArcadeBaseItemModel::setVisible(bool b) {
    visible = b;
    saveState();
}

void ResourceItemModel::describe(TypeBuilder<ResourceItemModel>& type) {
    type.field("type", &ResourceItemModel::type).field("template", &ResourceItemModel::itemTemplate);
}

// ---- Counts and purchases ----

void CountableItemModel::describe(TypeBuilder<CountableItemModel>& type) {
    type.field("initialCount", &CountableItemModel::initialCount)
        .runTimeField("count", &CountableItemModel::count)
        .operation("getCount", &CountableItemModel::getCount)
        .operation("setCount", &CountableItemModel::setCount);
}

// Until the counter key exists the count is initialCount. Any save of the model writes the key,
// even one caused by setVisible, and from then on a changed initialCount no longer has an effect
// for that player.
void CountableItemModel::loadState() {
    IdleArcadeBaseItemModel::loadState();
    count = loadInt(COUNTER_PREFIX + id, initialCount);
}

void CountableItemModel::saveState() {
    Preferences::setInt(COUNTER_PREFIX + id, count);
    IdleArcadeBaseItemModel::saveState();
}

// Takes the count as given, with no lower limit; the purchase zone clamps the price to 0 before it
// calls.
void CountableItemModel::setCount(int c) {
    count = c;
    saveState();
}

void PurchasableItemModel::describe(TypeBuilder<PurchasableItemModel>& type) {
    type.runTimeField("purchased", &PurchasableItemModel::purchased)
        .operation("isPuchased", &PurchasableItemModel::isPuchased)
        .operation("setPurchased", &PurchasableItemModel::setPurchased)
        .operation("wasPurchasedRecently", &PurchasableItemModel::wasPurchasedRecently);
}

// The price and the flag are stored apart, so a price of 0 does not by itself make the item
// purchased.
void PurchasableItemModel::loadState() {
    CountableItemModel::loadState();
    purchased = loadBool(PURCHASED_PREFIX + id, false);
}

void PurchasableItemModel::saveState() {
    PersistenceUtils::setBool(PURCHASED_PREFIX + id, purchased);
    CountableItemModel::saveState();
}

void PurchasableItemModel::setPurchased(bool b) {
    purchased = b;
    if (!b) {
        saveState();
        return;
    }
    // The time is written before setVisible, because that call ends in saveState: the one save
    // then covers the time, the flag, the price and the visibility. Unbuying leaves the old time
    // and the visibility as they were.
    PersistenceUtils::setEpochSecondsNow(getPurchaseTimeKey());
    setVisible(true);
}

// With a stored time of 1000 this is true until the clock reaches 1003. A missing time reads as 0,
// which is long past, so an item never bought is not recent.
bool PurchasableItemModel::wasPurchasedRecently() const {
    return TimeUtils::getEpochSeconds() < double(loadInt(getPurchaseTimeKey(), 0)) + RECENT_SECONDS;
}

void IdleArcadeIslandItemModel::describe(TypeBuilder<IdleArcadeIslandItemModel>& type) {
    type.field("customerCapacity", &IdleArcadeIslandItemModel::customerCapacity);
}

// ---- Slots and wall-clock progress ----

void IdleArcadeIndexableItemModel::describe(TypeBuilder<IdleArcadeIndexableItemModel>& type) {
    type.field("indexGenerator", &IdleArcadeIndexableItemModel::indexGenerator)
        .operation("generateIndex", &IdleArcadeIndexableItemModel::generateIndex);
}

void IdleArcadeProgressingIndexableItemModel::describe(TypeBuilder<IdleArcadeProgressingIndexableItemModel>& type) {
    type.operation("getProgressingDuration", &IdleArcadeProgressingIndexableItemModel::getProgressingDuration)
        .operation("getProgressKey", &IdleArcadeProgressingIndexableItemModel::getProgressKey);
}

// With a stored start of 1000 and a duration of 60, a clock at 1015 gives 15 / 60 = 0.25. A slot
// with no key reads as started at 0, so it normally comes out as 1; isProgressSaved tells such a
// slot from a finished one.
float IdleArcadeProgressingIndexableItemModel::getProgress(int index) const {
    // Near 2e8 seconds a float steps by 16 s: the sums stay double until the result.
    double elapsed = TimeUtils::getEpochSeconds() - double(loadInt(getSlotKey(index), 0));
    double duration = getProgressingDuration();
    // A duration of 0 or less counts as finished, which also keeps the division below from
    // dividing by zero.
    if (elapsed >= duration || duration <= 0) return 1;
    return float(elapsed / duration);
}

// The inverse of getProgress: at a clock of 1015, a progress of 0.25 over 60 seconds stores 1015 -
// 15 = 1000. A progress above 1 moves the start further back and is read back as 1.
void IdleArcadeProgressingIndexableItemModel::setProgress(int index, float progress) {
    double start = TimeUtils::getEpochSeconds() - double(getProgressingDuration()) * double(progress);
    // A NaN has no whole second to store; returning here leaves the slot's earlier start in place.
    if (std::isnan(start)) {
        logError("The farm's progress for \"{}\" is not a number; nothing was saved", getSlotKey(index));
        return;
    }
    // Only this slot's key is written. It does not go through saveState, so the model's other keys
    // stay untouched.
    Preferences::setInt(getSlotKey(index), PersistenceUtils::toStoredSeconds(start));
    Preferences::save();
}

bool IdleArcadeProgressingIndexableItemModel::isProgressSaved(int index) const {
    return Preferences::hasKey(getSlotKey(index));
}

void ResourceSpawnerItemModel::describe(TypeBuilder<ResourceSpawnerItemModel>& type) {
    type.field("resource", &ResourceSpawnerItemModel::resource)
        .field("spawningDuration", &ResourceSpawnerItemModel::spawningDuration);
}

void IdleCustomerItemModel::describe(TypeBuilder<IdleCustomerItemModel>& type) {
    type.field("walkingDuration", &IdleCustomerItemModel::walkingDuration);
}

void IdleAnimalItemModel::describe(TypeBuilder<IdleAnimalItemModel>& type) {
    type.field("happinessDuration", &IdleAnimalItemModel::happinessDuration)
        .field("foodHappinessIncrease", &IdleAnimalItemModel::foodHappinessIncrease)
        .field("happyTitle", &IdleAnimalItemModel::happyTitle)
        .field("hungryTitle", &IdleAnimalItemModel::hungryTitle)
        .field("sadTitle", &IdleAnimalItemModel::sadTitle);
}

// ---- The carried stack ----

void CarriedStackItemModel::describe(TypeBuilder<CarriedStackItemModel>& type) {
    type.field("resourceModels", &CarriedStackItemModel::resourceModels)
        .runTimeField("resources", &CarriedStackItemModel::resources);
}

// The order matters: the base call fills the list of carried kinds through loadState, the map is
// then built from the content, and only then can the list be checked against it. If two models
// share a kind, the later one is used.
void CarriedStackItemModel::OnBegin() {
    IdleArcadeBaseItemModel::OnBegin();
    resourceModelsMap.clear();
    for (const auto& model : resourceModels)
        if (model) resourceModelsMap[model->type] = model;
    // A kind that the farm no longer carries would fail every restore: it is dropped once, with a line.
    size_t before = resources.size();
    std::erase_if(resources, [this](ResourceType t) {
        if (resourceModelsMap.count(t)) return false;
        logError("The farm's carried stack held a kind ({}) it has no model for; that item is dropped", int(t));
        return true;
    });
    // Writing back only after a drop means the same items are not reported again at the next load.
    if (resources.size() != before) saveState();
}

// The list is cleared first, so loading again does not append to the old one. An item key that is
// missing or damaged is skipped and the rest close up: with the second of three unreadable, the
// first and third remain. Kinds are not checked against the models here; OnBegin does that
// afterwards.
void CarriedStackItemModel::loadState() {
    IdleArcadeBaseItemModel::loadState();
    resources.clear();
    int count = loadInt(COUNT_PREFIX + id, 0);
    if (count < 0 || count > MAX_SAVED_ITEMS) {
        reportDamage(COUNT_PREFIX + id, "an empty stack");
        return;
    }
    for (int i = 0; i < count; ++i) {
        int value = loadInt(ITEM_PREFIX + std::to_string(i), -1);
        if (value >= 0) resources.push_back(ResourceType(value));
    }
}

// Kinds are stored as their enumeration numbers, so renumbering ResourceType would change what
// existing saves mean.
void CarriedStackItemModel::saveState() {
    Preferences::setInt(COUNT_PREFIX + id, int(resources.size()));
    // Keys past the new length stay behind: the count says how many are read.
    for (size_t i = 0; i < resources.size(); ++i)
        Preferences::setInt(ITEM_PREFIX + std::to_string(i), int(resources[i]));
    IdleArcadeBaseItemModel::saveState();
}

// The map is filled in OnBegin, so no kind is found before that. Callers have to handle null.
ResourceItemModel* CarriedStackItemModel::getResourceModel(ResourceType type) const {
    auto it = resourceModelsMap.find(type);
    if (it != resourceModelsMap.end() && it->second) return it->second.get();
    logError("The carried stack \"{}\" has no model for the kind {}", id, int(type));
    return nullptr;
}

// Replaces the whole list and saves even if it is equal to the old one.
void CarriedStackItemModel::setResources(std::vector<ResourceType> list) {
    resources = std::move(list);
    saveState();
}

// ---- The character ----

void IdleCharacterItemModel::describe(TypeBuilder<IdleCharacterItemModel>& type) {
    type.runTimeField("position", &IdleCharacterItemModel::position)
        .runTimeField("rotation", &IdleCharacterItemModel::rotation)
        .operation("setPosition", &IdleCharacterItemModel::setPosition)
        .operation("setRotation", &IdleCharacterItemModel::setRotation);
}

// Without saved keys both vectors load as zero, so a first visit reads as the origin with no
// rotation.
void IdleCharacterItemModel::loadState() {
    IdleArcadeBaseItemModel::loadState();
    position = loadVector(getPositionKey());
    rotation = loadVector(getRotationKey());
}

void IdleCharacterItemModel::saveState() {
    PersistenceUtils::setVector3(getPositionKey(), position);
    PersistenceUtils::setVector3(getRotationKey(), rotation);
    IdleArcadeBaseItemModel::saveState();
}

void IdleCharacterItemModel::setPosition(Vec3 p) {
    position = p;
    saveState();
}

void IdleCharacterItemModel::setRotation(Vec3 r) {
    rotation = r;
    saveState();
}

// Both fields are updated before the single save. Calling setPosition and then setRotation would
// save twice, the first time pairing the new position with the old rotation.
void IdleCharacterItemModel::setOrientation(Vec3 p, Vec3 r) {
    bool changed = false;
    if (!(p == position)) position = p, changed = true;
    if (!(r == rotation)) rotation = r, changed = true;
    if (changed) saveState();
}

// Not a farm model: it derives from DataAsset directly and has no loadState or saveState.
void IdleArcadePurchasedItemModel::describe(TypeBuilder<IdleArcadePurchasedItemModel>& type) {
    type.field("itemId", &IdleArcadePurchasedItemModel::itemId);
}

}  // namespace zel::game
