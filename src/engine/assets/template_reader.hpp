#pragma once
// Builds inert object trees and data assets from parsed content files. One
// reader reads one file; references are resolved once its whole tree exists.

#include "engine/assets/resources.hpp"
#include "engine/core/types.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel {

class DataNode;
class Object;
class Transform;

class TemplateReader final : public ReadContext {
public:
    TemplateReader(Resources& resources, std::string display, std::vector<std::string>& useStack,
                   std::vector<ContentFault>& faults);

    /// An object tree (a template) from an object node.
    Object* readTemplate(const DataNode& node);
    /// A scene file ("scene: Name", "roots: [...]"), as a template whose children are the roots.
    Object* readScene(const DataNode& node);
    /// A data asset from a document with an `asset:` key.
    DataAsset* readAsset(const DataNode& node, const std::string& name);
    /// Resolves every reference read so far; call once the tree is complete.
    void resolve();

    void error(const DataNode& at, const std::string& message) override;
    void resolveRef(const DataNode& at, const std::string& text, const TypeInfo& target,
                    std::function<void(Entity*)> assign) override;

private:
    struct Pending {
        const DataNode* node;
        std::string text;
        const TypeInfo* target;
        std::function<void(Entity*)> assign;
    };

    Object* readObject(const DataNode& node, Transform* parent);
    void readComponents(Object& object, const DataNode& list);
    void readComponent(Object& object, const DataNode& entry);
    void applySet(Object& object, const DataNode& map);
    void readFields(Entity& target, const TypeInfo& type, const DataNode& fields);
    Entity* lookup(const Pending& p, std::string& why);

    Resources& resources_;
    std::string display_;
    std::vector<std::string>& useStack_;
    std::vector<ContentFault>& faults_;
    Object* root_ = nullptr;
    std::vector<Pending> pending_;
};

/// Copies an object tree: described fields take their current values, references inside
/// the tree point into the copy, those outside are kept. No hooks run.
Object& copyTree(const Object& original, Transform* parent, bool asTemplate);

}  // namespace zel
