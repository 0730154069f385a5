/*
 * Decides on the first frame whether a purchased object's celebration plays, and checks authored
 * slot numbers against their model while the world is not playing.
 */
#include "game/idle/model_holders.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "game/idle/item_models.hpp"

namespace zel::game {

void PurchasableItem::describe(TypeBuilder<PurchasableItem>& type) {
    type.field("model", &PurchasableItem::model).field("purchaseEffect", &PurchasableItem::purchaseEffect);
}

IdleArcadeBaseItemModel* PurchasableItem::getModel() { return model.get(); }

void PurchasableItem::onFirstFrame() {
    if (!purchaseEffect) return;
    // Settled once: the effect is either switched on or destroyed, and a missing model counts as
    // no recent purchase.
    if (model && model->wasPurchasedRecently())
        purchaseEffect->setActive(true);
    else
        destroy(*purchaseEffect);
}

void Indexable::describe(TypeBuilder<Indexable>& type) {
    type.field("key", &Indexable::key).field("index", &Indexable::index);
}

void IdleArcadeIndexableHelper::validate(const Indexable& indexed, const IdleArcadeIndexableItemModel* model) {
    if (indexed.world().playing()) return;
    // With indexGenerator at 3, slots 0 to 3 pass, while -1 and 4 are reported.
    if (!model)
        logWarning("{}: the slot {} has no model", indexed.label(), indexed.index);
    else if (indexed.index < 0 || indexed.index > model->indexGenerator)
        logWarning("{}: the slot {} was never handed out by {} (last {})", indexed.label(), indexed.index, model->id,
                   model->indexGenerator);
}

}  // namespace zel::game
