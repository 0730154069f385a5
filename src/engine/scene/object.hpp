#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and an
// ordered list of components. The world owns it; everyone else holds a Ref.

#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

class Scene;

class Object final : public Entity {
public:
    static void describe(TypeBuilder<Object>& type);
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// 0..31; others are refused with a warning.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Itself and all its ancestors active; read from the flags, whether or not hooks have run yet.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    /// Part of an inert template: no hooks, missed by searches.
    bool isTemplate() const { return template_; }
    bool pendingDestruction() const { return pendingDestroy_; }
    /// "Root/Child/Leaf".
    std::string path() const;
    std::string label() const override { return path(); }

    Object* parent() const;
    size_t childCount() const;
    Object& child(size_t index) const;
    /// A descendant by a '/'-separated path of names ("Pose/RightHand").
    Object* find(std::string_view path) const;

    size_t componentCount() const { return components_.size(); }
    Component& component(size_t index) const { return *components_[index]; }
    /// The first component that is a T (disabled ones included), in component order.
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    template <class T>
    std::vector<T*> getComponents() const;
    Component* getComponent(const TypeInfo& type) const;
    /// Adds a component; on an active object its creation and enable hooks run inside the call.
    template <class T>
    T& addComponent();
    Component& addComponent(const TypeInfo& type);

private:
    friend class World;
    friend class Transform;
    Object() = default;

    std::string name_ = "Object";
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool pendingDestroy_ = false;
    bool keepAcrossLoads_ = false;
    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;
};

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void Object::getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    getComponents(out);
    return out;
}

template <class T>
T& Object::addComponent() {
    return static_cast<T&>(addComponent(Types::get<T>()));
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace zel
