#pragma once
// How the farm opens up step by step: conditions over the saved models, their
// combinations, and the poller that switches an object on once its condition
// holds. Conditions read the models and never write them.

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "game/common/util/utils.hpp"

#include <vector>

namespace zel::game {

class CountableItemModel;
class IdleArcadeCustomActionItemModel;
class IdleArcadeProgressingIndexableItemModel;
class Indexable;
class PurchasableItemModel;

/// Whether something holds now, and whether it can never hold again.
class Condition : public Script {
public:
    static void describe(TypeBuilder<Condition>& type);
    virtual bool evaluate() = 0;
    /// True when the condition will never again become true, so a waiter can stop.
    virtual bool cancel() { return false; }
};

/// Holds when every listed condition holds; an empty list holds.
class AndCondition : public Condition {
public:
    static void describe(TypeBuilder<AndCondition>& type);
    std::vector<Ref<Condition>> conditions;
    bool evaluate() override;
    /// Only a listed condition that cancels and does not hold rules this one out: one that cancels because its
    /// wait is over (an item already bought) still counts towards the whole.
    bool cancel() override;
};

/// Holds when any listed condition holds; an empty list never holds, and so cancels at once.
class OrCondition : public Condition {
public:
    static void describe(TypeBuilder<OrCondition>& type);
    std::vector<Ref<Condition>> conditions;
    bool evaluate() override;
    bool cancel() override;
};

/// Compares a saved count with a threshold (exactly, for Equal).
class CountThresholdCondition : public Condition {
public:
    static void describe(TypeBuilder<CountThresholdCondition>& type);
    Ref<CountableItemModel> model;
    int threshold = 0;
    ArithmeticComparisonSign operation = ArithmeticComparisonSign::Equal;
    bool evaluate() override;
};

/// Whether an item is bought (or, with `mustBePurchased` off, not yet). Cancels once it is bought, either way.
class PurchasedCondition : public Condition {
public:
    static void describe(TypeBuilder<PurchasedCondition>& type);
    Ref<PurchasableItemModel> model;
    bool mustBePurchased = true;
    bool evaluate() override;
    bool cancel() override;
};

/// Compares one slot's wall-clock progress, or its change since the last look, with a threshold.
class IndexableProgressCondition : public Condition {
public:
    static void describe(TypeBuilder<IndexableProgressCondition>& type);
    Ref<IdleArcadeProgressingIndexableItemModel> model;
    float threshold = 0;
    ArithmeticComparisonSign operation = ArithmeticComparisonSign::Equal;
    Ref<Indexable> indexable;
    bool change = false;
    float lastProgress = -1;  ///< Progress at the previous look; below 0 before the first.
    bool evaluate() override;
};

/// Whether a scripted moment has happened; with `mustBeRecent`, only one seen happening, for 2 s.
class CustomActionCondition : public Condition {
public:
    static void describe(TypeBuilder<CustomActionCondition>& type);
    static constexpr float RECENT_SECONDS = 2;
    Ref<IdleArcadeCustomActionItemModel> model;
    bool mustBeRecent = false;
    float lastTickSinceActionWasFalse = 0;  ///< Game time of the last look that found it not done; 0 is never.
    bool evaluate() override;
};

/// Polls a condition every half second and switches an object on once it holds; removes its own object when
/// the object is on or the condition can never hold. It must not sit on, above or below that object.
class EnableOnCondition : public Script {
public:
    static void describe(TypeBuilder<EnableOnCondition>& type);
    static constexpr float POLL_SECONDS = 0.5f;
    Ref<Object> enabledSceneObject;
    Ref<Condition> condition;

private:
    void onFirstFrame() override;
    Routine doPoll();
};

/// Records on its first frame that a scripted moment has happened.
class TriggerIdleArcadeCustomAction : public Script {
public:
    static void describe(TypeBuilder<TriggerIdleArcadeCustomAction>& type);
    Ref<IdleArcadeCustomActionItemModel> model;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
