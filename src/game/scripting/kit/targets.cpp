/*
 * Switches a primary target and then a list of others, through two loops that the target structs
 * share.
 */
#include "game/scripting/kit/targets.hpp"

namespace zel::game {

void setAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    auto snapshot = objects;
    for (auto& o : snapshot) o->setActive(active);
}

void setAllEnabled(const std::vector<Ref<Component>>& components, bool on) {
    auto snapshot = components;
    for (auto& c : snapshot) c->setEnabled(on);
}

void ComponentTargets::setTargetsEnabled(bool on) const {
    // Copied before the primary is switched, because the primary's own hooks may already change
    // the list.
    auto more = additionalComponents;
    component->setEnabled(on);
    setAllEnabled(more, on);
}

void ObjectTargets::setTargetsActive(bool active, PrimaryTarget primary) const {
    auto more = additionalObjects;
    if (primaryObject || primary == PrimaryTarget::Required) primaryObject->setActive(active);
    setAllActive(more, active);
}

}  // namespace zel::game
