/*
 * Combines the progress of several providers into one value, by average, by best child or by
 * adding up what is done, and supplies conditions on scene objects. Composites settle their child
 * list on creation and then ask each child again on every getProgress call. As 0 means solved, a
 * lower child value means more progress throughout.
 */
#include "game/flow/progress/progress_provider.hpp"

#include "game/common/search/transform_utils.hpp"

#include <algorithm>

namespace zel::game {

void ProgressProvider::describe(TypeBuilder<ProgressProvider>& type) {
    type.field("delayBeforeFinish", &ProgressProvider::delayBeforeFinish)
        .field("ignoredByParentCompositeProgressProvider", &ProgressProvider::ignoredByParentCompositeProgressProvider);
}

void CompositeProgressProvider::describe(TypeBuilder<CompositeProgressProvider>& type) {
    type.field("providers", &CompositeProgressProvider::providers);
}

void CompositeProgressProvider::onCreate() {
    auto& list = *providers;
    // Only an empty list is filled by searching from this transform; a list set up by hand is
    // taken as the choice of children.
    if (list.empty()) {
        std::vector<ProgressProvider*> found;
        TransformUtils::findAll<ProgressProvider>(&transform(), found, 1, false);
        for (ProgressProvider* p : found) list.push_back(p);
    }
    // The search can turn up this composite as well, and a composite holding itself would call its
    // own getProgress without end.
    auto self = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (self != list.end()) list.erase(self);
    // The opt-out flag applies to hand-made lists as well as found ones.
    std::erase_if(list, [](auto& p) { return p && p->ignoredByParentCompositeProgressProvider; });
}

void AndProgressProvider::describe(TypeBuilder<AndProgressProvider>& type) {
    type.runTimeField("lastProgress", &AndProgressProvider::lastProgress);
}

float AndProgressProvider::getProgress() {
    auto& list = *providers;
    // No children counts as not done, and the early return avoids dividing by zero.
    if (list.empty()) return lastProgress = 1;
    float sum = 0;
    for (auto& p : list) sum += p->getProgress();
    // The average of 1, 0.5 and 0 is 0.5. With children that stay at 0 or above, it reaches 0 only
    // when all of them do.
    return lastProgress = sum / float(list.size());
}

void OrProgressProvider::describe(TypeBuilder<OrProgressProvider>& type) {
    type.field("leniency", &OrProgressProvider::leniency);
}

float OrProgressProvider::getProgress() {
    // Starting from 1 caps children that report more and gives an empty list a defined result.
    // Children at 0.7 and 0.3 with a leniency of 0.1 give 0.2; the result can fall below 0.
    float best = 1;
    for (auto& p : *providers) best = std::min(best, p->getProgress());
    return best - leniency;
}

void AdditiveProgressProvider::describe(TypeBuilder<AdditiveProgressProvider>& type) {
    type.runTimeField("lastProgress", &AdditiveProgressProvider::lastProgress);
}

float AdditiveProgressProvider::getProgress() {
    float progress = 1;
    // Sums the done parts: children at 0.7 and 0.6 give 1 - 0.3 - 0.4 = 0.3, so two half-finished
    // children already complete it. The result is not clamped.
    for (auto& p : *providers) progress -= 1 - p->getProgress();
    return lastProgress = progress;
}

void ReverseProgressProvider::describe(TypeBuilder<ReverseProgressProvider>& type) {
    type.field("progressProvider", &ReverseProgressProvider::progressProvider);
}

void ActiveSceneObjectConditionProgressProvider::describe(
    TypeBuilder<ActiveSceneObjectConditionProgressProvider>& type) {
    type.field("obj", &ActiveSceneObjectConditionProgressProvider::obj)
        .field("reverse", &ActiveSceneObjectConditionProgressProvider::reverse)
        .field("additionalSceneObjects", &ActiveSceneObjectConditionProgressProvider::additionalSceneObjects);
}

bool ActiveSceneObjectConditionProgressProvider::passes(const Ref<Object>& o) const {
    // An unset reference fails even when reverse is on, so a missing object does not pass for an
    // inactive one.
    if (!o) return false;
    return reverse ? !o->activeSelf() : o->activeSelf();
}

bool ActiveSceneObjectConditionProgressProvider::evaluateProgressCondition() {
    if (!passes(obj)) return false;
    // An empty list of additional objects passes, leaving the decision to obj alone. With reverse
    // on, every object must be inactive.
    return std::all_of(additionalSceneObjects.begin(), additionalSceneObjects.end(),
                       [this](const Ref<Object>& o) { return passes(o); });
}

void EnabledComponentConditionProgressProvider::describe(TypeBuilder<EnabledComponentConditionProgressProvider>& type) {
    type.field("component", &EnabledComponentConditionProgressProvider::component)
        .field("forceEnable", &EnabledComponentConditionProgressProvider::forceEnable)
        .operation("setForceEnabled", &EnabledComponentConditionProgressProvider::setForceEnabled);
}

void CompositeProgressProviderChildrenSetter::describe(TypeBuilder<CompositeProgressProviderChildrenSetter>& type) {
    type.field("progressProviders", &CompositeProgressProviderChildrenSetter::progressProviders)
        .field("optionalCompositeProgressProvider",
               &CompositeProgressProviderChildrenSetter::optionalCompositeProgressProvider);
}

// Hands the list over each time this is enabled. A composite set by hand wins over the one on the
// same object, and if neither exists nothing happens.
void CompositeProgressProviderChildrenSetter::onEnable() {
    if (!optionalCompositeProgressProvider)
        optionalCompositeProgressProvider = getComponent<CompositeProgressProvider>();
    if (optionalCompositeProgressProvider) optionalCompositeProgressProvider->setProgressProviders(progressProviders);
}

}  // namespace zel::game
