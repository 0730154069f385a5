/*
 * Answers yes-or-no questions about the saved models and reveals scene objects from the answers.
 * EnableOnCondition asks its condition through evaluate and then cancel at every poll, and the And
 * and Or types pass both questions on to their entries. Some conditions remember their previous
 * look, so evaluate is not a pure query: how often it is called affects the result.
 */
#include "game/idle/conditions.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/model_holders.hpp"

namespace zel::game {

void Condition::describe(TypeBuilder<Condition>& type) {
    type.operation("evaluate", &Condition::evaluate).operation("cancel", &Condition::cancel);
}

// A listed entry whose object is gone neither holds nor cancels.

void AndCondition::describe(TypeBuilder<AndCondition>& type) { type.field("conditions", &AndCondition::conditions); }

bool AndCondition::evaluate() {
    // Stops at the first entry that fails, so later entries are not evaluated in that look and do
    // not update what they remember.
    for (auto& c : conditions)
        if (!c || !c->evaluate()) return false;
    return true;
}

bool AndCondition::cancel() {
    // An unbought-only entry whose item is now bought cancels and fails, so it ends the wait. An
    // entry that wants the item bought cancels but holds, so it does not.
    for (auto& c : conditions)
        if (c && c->cancel() && !c->evaluate()) return true;
    return false;
}

void OrCondition::describe(TypeBuilder<OrCondition>& type) { type.field("conditions", &OrCondition::conditions); }

bool OrCondition::evaluate() {
    for (auto& c : conditions)
        if (c && c->evaluate()) return true;
    return false;
}

bool OrCondition::cancel() {
    // One entry that may still come true keeps the whole alive, and so does a missing one.
    for (auto& c : conditions)
        if (!c || !c->cancel()) return false;
    return true;
}

void CountThresholdCondition::describe(TypeBuilder<CountThresholdCondition>& type) {
    type.field("model", &CountThresholdCondition::model)
        .field("threshold", &CountThresholdCondition::threshold)
        .field("operation", &CountThresholdCondition::operation);
}

bool CountThresholdCondition::evaluate() {
    return model && Extensions::evaluate(operation, model->getCount(), threshold);
}

void PurchasedCondition::describe(TypeBuilder<PurchasedCondition>& type) {
    type.field("model", &PurchasedCondition::model).field("mustBePurchased", &PurchasedCondition::mustBePurchased);
}

// Without a model this is false for either setting of mustBePurchased.
bool PurchasedCondition::evaluate() { return model && model->isPuchased() == mustBePurchased; }

bool PurchasedCondition::cancel() { return model && model->isPuchased(); }

void IndexableProgressCondition::describe(TypeBuilder<IndexableProgressCondition>& type) {
    type.field("model", &IndexableProgressCondition::model)
        .field("threshold", &IndexableProgressCondition::threshold)
        .field("operation", &IndexableProgressCondition::operation)
        .field("indexable", &IndexableProgressCondition::indexable)
        .field("change", &IndexableProgressCondition::change)
        .runTimeField("lastProgress", &IndexableProgressCondition::lastProgress);
}

bool IndexableProgressCondition::evaluate() {
    if (!model || !indexable) return false;
    int slot = indexable->index;
    // A slot with nothing saved leaves lastProgress as it was, so the first saved look still
    // counts as the first.
    if (!model->isProgressSaved(slot)) return false;
    float progress = model->getProgress(slot);
    // With change set, looks at 0.25 and then 0.75 test 0.25 first, having nothing to subtract,
    // and then 0.5. Every look moves the base, so the change is measured between calls and not
    // over a fixed time.
    float tested = change && lastProgress >= 0 ? progress - lastProgress : progress;
    lastProgress = progress;
    return Extensions::evaluate(operation, tested, threshold);
}

void CustomActionCondition::describe(TypeBuilder<CustomActionCondition>& type) {
    type.field("model", &CustomActionCondition::model)
        .field("mustBeRecent", &CustomActionCondition::mustBeRecent)
        .runTimeField("lastTickSinceActionWasFalse", &CustomActionCondition::lastTickSinceActionWasFalse);
}

bool CustomActionCondition::evaluate() {
    if (!model) return false;
    float now = Clock::time();
    if (!model->isVisible()) {
        lastTickSinceActionWasFalse = now;
        return false;
    }
    if (!mustBeRecent) return true;
    // An action done in an earlier visit was never seen undone, and does not count.
    return lastTickSinceActionWasFalse > 0 && now - lastTickSinceActionWasFalse < RECENT_SECONDS;
}

void EnableOnCondition::describe(TypeBuilder<EnableOnCondition>& type) {
    type.field("enabledSceneObject", &EnableOnCondition::enabledSceneObject)
        .field("condition", &EnableOnCondition::condition);
}

void EnableOnCondition::onFirstFrame() {
    if (!enabledSceneObject || !condition) {
        logError("{}: a reveal needs an object and a condition", label());
        // Only this component goes when the setup is wrong; the end of doPoll removes the whole
        // object.
        destroy(*this);
        return;
    }
    Transform& target = enabledSceneObject->transform();
    if (target.isChildOf(transform()) || transform().isChildOf(target)) {
        // Removing its own object would take the revealed one with it.
        logError("{}: a reveal must not sit on, above or below {}", label(), enabledSceneObject->path());
        destroy(*this);
        return;
    }
    start(doPoll());
}

Routine EnableOnCondition::doPoll() {
    while (true) {
        if (!enabledSceneObject || enabledSceneObject->activeSelf()) break;
        if (!condition) break;
        // Evaluate must come before cancel. A bought item answers true to both in the same poll,
        // and in the other order the wait would end without revealing the object.
        if (condition->evaluate()) enabledSceneObject->setActive(true);
        if (condition->cancel()) break;
        co_await seconds(POLL_SECONDS);
    }
    // Freed at the end of the frame: this routine returns first.
    destroy(object());
}

void TriggerIdleArcadeCustomAction::describe(TypeBuilder<TriggerIdleArcadeCustomAction>& type) {
    type.field("model", &TriggerIdleArcadeCustomAction::model);
}

void TriggerIdleArcadeCustomAction::onFirstFrame() {
    // This is the flag that CustomActionCondition reads through isVisible.
    if (model)
        model->setVisible(true);
    else
        logError("{}: a custom action needs its model", label());
}

}  // namespace zel::game
