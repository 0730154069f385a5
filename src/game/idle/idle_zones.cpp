/*
 * Moves items between the farmer's stack and resource holders at a limited pace. Trigger events
 * record which farmer stands in a zone, and each update asks dueStack whether a transfer may
 * happen now; if so, one item is popped from one side and added to the other. The purchase zone is
 * itself a holder, so it can be the target of a drop-off zone: each payment lowers the item's
 * saved price, and reaching 0 marks the item bought, shows it and hides the zone.
 */
#include "game/idle/idle_zones.hpp"

#include "engine/canvas/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/idle_character.hpp"
#include "game/idle/item_models.hpp"
#include "game/meta/currency/currency_manager.hpp"

#include <algorithm>
#include <string>

namespace zel::game {

namespace {

// The search climbs the parents, so a collider on a child of the farmer counts as the farmer.
// Other colliders give null and are ignored by the trigger handlers.
IdleCharacter* characterOf(Collider& other) {
    return TransformUtils::findParent<IdleCharacter>(&other.transform(), true);
}

/// Whether an interval of `rate` transfers a second has passed since `last`; stamps it when it has.
bool intervalPassed(float& last, float rate) {
    // At a rate of 4 the wait is 0.25 s. With frames every 0.1 s transfers fall at 0.3 s and 0.6
    // s: the stamp is the current time, so lateness is not made up. A rate of 0 makes the wait
    // infinite, and nothing moves.
    float now = Clock::time();
    if (now - last <= 1 / rate) return false;
    last = now;
    return true;
}

CarriedResourceStack* stackOf(const Ref<IdleCharacter>& c) { return c ? c->stack.get() : nullptr; }

}  // namespace

// ---- Both ----

template <class T>
void FarmerZone::describeZone(TypeBuilder<T>& type) {
    type.field("pickUpRatePerSecond", &T::pickUpRatePerSecond)
        .runTimeField("activeCharacter", &T::activeCharacter)
        .runTimeField("lastPickUpTimestamp", &T::lastPickUpTimestamp)
        .template operationWith<Ref<IdleCharacter>>("onEnter",
                                                    [](T& zone, Ref<IdleCharacter> c) {
                                                        // The operation may be handed an empty reference,
                                                        // while onEnter takes a real character.
                                                        if (c) zone.onEnter(*c);
                                                    })
        .template operationWith<Ref<IdleCharacter>>("onExit", [](T& zone, Ref<IdleCharacter> c) {
            if (c) zone.onExit(*c);
        });
}

// Entering leaves the timestamp alone, so the first transfer comes at once if an interval has
// already passed since the last one.
void FarmerZone::onEnter(IdleCharacter& c) { activeCharacter = &c; }
void FarmerZone::onExit(IdleCharacter&) { activeCharacter = nullptr; }

void FarmerZone::onTriggerBegin(Collider& other) {
    if (IdleCharacter* c = characterOf(other)) onEnter(*c);
}

void FarmerZone::onTriggerEnd(Collider& other) {
    if (IdleCharacter* c = characterOf(other)) onExit(*c);
}

CarriedResourceStack* FarmerZone::dueStack() {
    CarriedResourceStack* stack = stackOf(activeCharacter);
    // The stack is tested first, so no interval is stamped while nobody is here. Once stamped, the
    // interval is spent even if the caller then finds nothing to move.
    return stack && intervalPassed(lastPickUpTimestamp, pickUpRatePerSecond) ? stack : nullptr;
}

// ---- Pick-up ----

void ResourcePickUpZone::describe(TypeBuilder<ResourcePickUpZone>& type) {
    type.field("resources", &ResourcePickUpZone::resources);
    describeZone(type);
}

void ResourcePickUpZone::onUpdate() {
    CarriedResourceStack* stack = dueStack();
    if (!stack || !resources) return;
    // A null pop means the holder had nothing to give; the next try comes an interval later.
    if (Resource* taken = resources->popResource()) stack->addResource(*taken);
}

// ---- Drop-off ----

void ResourceDropOffZone::describe(TypeBuilder<ResourceDropOffZone>& type) {
    type.field("target", &ResourceDropOffZone::target);
    describeZone(type);
}

void ResourceDropOffZone::updateActiveCharacter() {
    // dueStack serves only as the pace check. tryDropOff looks the stack up again, because it is
    // public and can be called without waiting for an interval.
    if (dueStack()) tryDropOff();
}

void ResourceDropOffZone::tryDropOff() {
    CarriedResourceStack* stack = stackOf(activeCharacter);
    if (!stack || !target) return;
    if (Resource* given = stack->popResource(*target)) target->addResource(*given);
}

// Whatever the stack already carries for the target goes first; coins are touched only when that
// pop gives nothing. A balance of 100 becomes one item of 40 and leaves 60, while a balance of 25
// becomes one item of 25 and leaves 0.
void MoneyDropOffZone::tryDropOff() {
    CarriedResourceStack* stack = stackOf(activeCharacter);
    if (!stack || !target) return;
    Resource* given = stack->popResource(*target);
    CurrencyManager* coins = CurrencyManager::Instance.get();
    int balance = coins ? coins->count : 0;
    // The target is asked with the template's resource, so no item has to be made just to learn
    // the answer.
    Resource* moneyKind = stack->templateOf(ResourceType::Money);
    if (!given && balance > 0 && moneyKind && target->canAddResource(*moneyKind)) {
        // Coins become carried money only when the target takes money now: a closed gate or a paid item would
        // leave the coins stranded on the stack, and a carried amount is not kept across visits.
        if (auto* money = dynamic_cast<MoneyResource*>(stack->createAndAddResource(ResourceType::Money))) {
            int amount = std::min(balance, COIN_BATCH);
            money->amount = amount;
            coins->removeCurrency(amount);
            // The new item was placed on the stack, so it has to be popped again before the target
            // receives it, like any carried item.
            given = stack->popResource(*target);
        }
    }
    if (given) target->addResource(*given);
}

// ---- Purchase ----

void PurchasableItemZone::describe(TypeBuilder<PurchasableItemZone>& type) {
    type.field("text", &PurchasableItemZone::text)
        .field("effectTemplate", &PurchasableItemZone::effectTemplate)
        .field("item", &PurchasableItemZone::item)
        .runTimeField("level", &PurchasableItemZone::level)
        .runTimeField("gate", &PurchasableItemZone::gate)
        .operation("getRequiredMoneyCount", &PurchasableItemZone::getRequiredMoneyCount)
        .operation("setRequiredMoneyCount", &PurchasableItemZone::setRequiredMoneyCount);
}

// The price comes from the model, so a partly paid item shows what is still owed each time the
// zone is enabled.
void PurchasableItemZone::onEnable() {
    level = TransformUtils::findParent<Level>(&transform(), true);
    gate = TransformUtils::find<LevelGate>(&transform(), 5, false);
    refreshText();
}

// A missing item or model reads as a price of 0, which makes canAddResource refuse all money.
int PurchasableItemZone::getRequiredMoneyCount() const { return item && item->model ? item->model->getCount() : 0; }

void PurchasableItemZone::setRequiredMoneyCount(int count) {
    if (item && item->model) item->model->setCount(count);
}

void PurchasableItemZone::refreshText() {
    if (text) text->setText(std::to_string(getRequiredMoneyCount()));
}

// A zone with no gate counts as open. At a price of 0 money is refused, so a paid item takes no
// more.
bool PurchasableItemZone::canAddResource(Resource& resource) {
    if (gate && !gate->canPass()) return false;
    if (getRequiredMoneyCount() <= 0) return false;
    return dynamic_cast<MoneyResource*>(&resource) != nullptr;
}

// Neither gate nor price is checked here, so canAddResource has to be asked beforehand. The price
// is lowered and saved at once, before the money lands: with 60 owed, an item of 40 leaves 20, and
// a second one leaves 0.
void PurchasableItemZone::addResource(Resource& resource) {
    auto* money = dynamic_cast<MoneyResource*>(&resource);
    if (!money) return;
    money->holder = this;
    // What is paid beyond the price is lost.
    setRequiredMoneyCount(std::max(0, getRequiredMoneyCount() - money->amount));
    refreshText();
    Vec3 landing = text ? text->transform().position() : transform().position();
    Tweens::move(money->transform(), landing, FLIGHT_SECONDS);
    // The last payment hides this zone: the effect is a delayed call, which outlives that, and the removal is the
    // world's.
    Ref<Object> effect = effectTemplate;
    // The delayed call captures its own references and the landing point instead of this zone. The
    // template is tested again when the call runs, and without a level the copy gets no parent.
    Ref<Level> under = level;
    callAfter(EFFECT_DELAY, [effect, under, landing] {
        if (!effect) return;
        Object& copy = instantiate(*effect, landing, Quat::identity(), under ? &under->transform() : nullptr);
        copy.transform().setLocalScale(effect->transform().localScale());
    });
    // The delay equals the flight time, so the money disappears as it lands. The effect, at 0.25
    // s, starts halfway through the flight.
    destroy(money->object(), FLIGHT_SECONDS);
    // This stays last because buy deactivates the zone; the flight, the effect and the removal are
    // already set up by then.
    if (getRequiredMoneyCount() == 0) buy();
}

// The purchased test keeps a second call from recording a new purchase time. The model is marked
// before the item is activated, so code that runs on activation already reads it as bought.
void PurchasableItemZone::buy() {
    if (!item || !item->model || item->model->isPuchased()) return;
    item->model->setPurchased(true);
    item->object().setActive(true);
    object().setActive(false);
}

}  // namespace zel::game
