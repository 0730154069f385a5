/*
 * Implements the object's flags, tree queries and component access. The hierarchy itself lives in
 * the transforms, so parent, child and find ask the transform and turn the answer back into an
 * object. Changes to activity and components go through the world, which the object must already
 * belong to.
 */
#include "engine/scene/object.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace zel {

void Object::describe(TypeBuilder<Object>& type) {
    type.property("name", &Object::name, &Object::setName)
        .property("tag", &Object::tag, &Object::setTag)
        .property("layer", &Object::layer, &Object::setLayer)
        .property("active", &Object::activeSelf, &Object::setActive)
        .operation("setActive", &Object::setActive);
}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logWarning("layer {} of {} is outside 0..31", layer, path());
        return;
    }
    layer_ = layer;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Object* p = parent();
    bool parentActive = !p || p->activeInHierarchy_;
    // Under an inactive parent, switching the object on changes only its own flag: the wanted
    // state is still false, so there is nothing to pass down.
    if (activeInHierarchy_ == (active && parentActive)) return;
    // The flags are updated before the sync, which templates skip.
    world_->updateActive(*this, parentActive);
    if (!template_) world_->syncSubtree(*this);
}

std::string Object::path() const {
    const Object* p = parent();
    return p ? p->path() + "/" + name_ : name_;
}

Object* Object::parent() const {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    return p ? &p->object() : nullptr;
}

size_t Object::childCount() const { return transform_->childCount(); }

Object& Object::child(size_t index) const { return transform_->child(index).object(); }

Object* Object::find(std::string_view path) const {
    Transform* t = transform_->find(path);
    return t ? &t->object() : nullptr;
}

Component* Object::getComponent(const TypeInfo& type) const {
    // A component whose type derives from the one asked for also matches, and the first in
    // component order wins.
    for (auto& c : components_)
        if (c->typeInfo() && c->typeInfo()->isA(type)) return c.get();
    return nullptr;
}

Component& Object::addComponent(const TypeInfo& type) { return world_->newComponent(*this, type, !template_); }

}  // namespace zel
