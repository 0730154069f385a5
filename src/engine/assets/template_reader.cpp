/*
 * Turns parsed content nodes into inert object trees and data assets in two steps: the tree is
 * built first, then references are resolved. While fields are read, references come in through
 * resolveRef and wait in a queue, since a path such as "/Arm/Hand" may name an object that is read
 * later; resolve() then looks them up and hands the results to their assign callbacks. A `use` key
 * pulls in another template through copyTree, which copies in two passes for the same reason.
 * Faults are added to the caller's list and reading mostly goes on, so one pass can report
 * several.
 */
#include "engine/assets/template_reader.hpp"

#include "engine/core/layers.hpp"

#include "engine/assets/data_node.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace zel {
namespace {

// Serves the suggestions of nearestKey alone; readObject compares keys in its own chain, so a key
// added there must be added here too before it can be suggested.
constexpr const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                       "scale", "components", "children", "use",    "set"};

// Scores a candidate by the longer length minus the shared prefix, and accepts at most 3.
// "positon" shares "posit" with "position", so 8 - 5 = 3 and it is suggested. On a tie the earlier
// key stays; with no candidate below 4 the result is empty.
std::string nearestKey(std::string_view key) {
    std::string best;
    size_t bestScore = 4;
    for (const char* k : kObjectKeys) {
        std::string_view c = k;
        size_t common = 0;
        while (common < c.size() && common < key.size() && c[common] == key[common]) ++common;
        size_t score = std::max(c.size(), key.size()) - common;
        if (score < bestScore) bestScore = score, best = k;
    }
    return best;
}

// Number of the latest copy run. Copy marks on the originals carry it, so marks left by an earlier
// run are told apart without a pass to clear them.
std::uint32_t g_copyEpoch = 0;

// Answers where a reference points after the copy: to the counterpart marked in this run, or to
// the original itself when it lies outside the copied tree.
class TreeCopy final : public CopyContext {
public:
    explicit TreeCopy(std::uint32_t epoch) : epoch_(epoch) {}
    Entity* remap(Entity* original) const override {
        Entity* copy = original->copyIn(epoch_);
        return copy ? copy : original;
    }

private:
    std::uint32_t epoch_;
};

// First pass: makes the objects and components, parents before children, and marks every original
// with its copy. Field values wait for the second pass, because a field may refer to an object
// further on in the tree. `pairs` collects what that pass has to fill.
Object& copyStructure(const Object& src, Transform* parent, bool asTemplate, std::uint32_t epoch,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    World& w = src.world();
    Object& o = w.newObject(src.name(), asTemplate);
    o.setTag(src.tag());
    o.setLayer(src.layer());
    World::setFlagsSilently(o, src.activeSelf());
    src.setCopy(epoch, &o);
    const Transform& st = src.transform();
    // A new object starts with a plain transform; adding another transform type replaces it. The
    // reference `t` is therefore taken only after this line, or it would point at the replaced
    // one.
    if (st.typeInfo() != o.transform().typeInfo()) o.addComponent(*st.typeInfo());
    Transform& t = o.transform();
    st.setCopy(epoch, &t);
    t.setLocalScale(st.localScale());
    t.setLocalPose(st.localPosition(), st.localRotation());
    pairs.emplace_back(&st, &t);
    if (parent) World::linkChild(t, *parent);
    // Starts at 1 because component 0 is the transform, already copied above.
    for (size_t i = 1; i < src.componentCount(); ++i) {
        const Component& sc = src.component(i);
        Component& c = w.newComponent(o, *sc.typeInfo(), false);
        World::setFlagsSilently(c, sc.enabled());
        sc.setCopy(epoch, &c);
        pairs.emplace_back(&sc, &c);
    }
    for (size_t i = 0; i < src.childCount(); ++i) copyStructure(src.child(i), &t, asTemplate, epoch, pairs);
    return o;
}

}  // namespace

Object& copyTree(const Object& original, Transform* parent, bool asTemplate) {
    std::uint32_t epoch = ++g_copyEpoch;
    // Zero is skipped when the counter wraps around, so no run uses it as its number.
    if (epoch == 0) epoch = ++g_copyEpoch;
    std::vector<std::pair<const Component*, Component*>> pairs;
    pairs.reserve(64);
    Object& root = copyStructure(original, parent, asTemplate, epoch, pairs);
    // Worked out once from the root, when the whole structure and its own flags are in place.
    // Without a parent the surroundings count as active.
    root.world().updateActive(root, !parent || parent->object().activeInHierarchy());
    TreeCopy ctx(epoch);
    const TypeInfo& transformType = Types::get<Transform>();
    // The callback captures one pointer, so that it fits inside std::function: no allocation per component.
    struct Job {
        void* dst;
        const void* src;
        const TreeCopy* ctx;
    } job{};
    // Leaves out run-time fields, and `enabled`, which copyStructure has already set silently.
    auto copyField = [&job](const FieldInfo& f) {
        if (!f.runTime && f.name != "enabled") f.copy(job.dst, job.src, *job.ctx);
    };
    for (auto& [src, dst] : pairs) {
        const TypeInfo& type = *src->typeInfo();
        // Tests for exactly Transform: a derived transform type goes on to the field copy, since
        // it may describe fields beyond the pose.
        if (&type == &transformType) continue;  // its pose is copied above
        // The casts to Entity* come before the conversion to void*, since field functions take an
        // untyped pointer to the Entity part; the readers below pass theirs the same way. The job
        // must be set before forEachField, as the callback reads it through its captured pointer.
        job = {static_cast<Entity*>(dst), static_cast<const Entity*>(src), &ctx};
        type.forEachField(copyField);
    }
    return root;
}

// The use stack and the fault list are held by reference, shared with the caller, and must outlive
// the reader.
TemplateReader::TemplateReader(Resources& resources, std::string display, std::vector<std::string>& useStack,
                               std::vector<ContentFault>& faults)
    : resources_(resources), display_(std::move(display)), useStack_(useStack), faults_(faults) {}

// Falls back to the display name when the node has no known place in a file.
void TemplateReader::error(const DataNode& at, const std::string& message) {
    std::string where = at.spot().str();
    if (where.empty() || where == "?") where = display_;
    faults_.push_back({where + ": " + message});
}

// Keeps the addresses of the node and the target type, not copies: the parsed document must stay
// alive until resolve() has run.
void TemplateReader::resolveRef(const DataNode& at, const std::string& text, const TypeInfo& target,
                                std::function<void(Entity*)> assign) {
    pending_.push_back({&at, text, &target, std::move(assign)});
}

Object* TemplateReader::readTemplate(const DataNode& node) {
    if (!node.isMap()) {
        error(node, "expected an object (a map with name, components, children...)");
        return nullptr;
    }
    root_ = readObject(node, nullptr);
    return root_;
}

// Expects a node that has a `scene` key; the caller tells scenes from templates. The holder
// becomes the root for paths, so a root object named Arm is reached as "/Arm".
Object* TemplateReader::readScene(const DataNode& node) {
    const DataNode* name = node.find("scene");
    Object& holder = resources_.world().newObject(name->isScalar() ? name->text() : "Scene", true);
    root_ = &holder;
    for (auto& e : node.entries()) {
        if (e.key.text() == "scene") continue;
        if (e.key.text() != "roots") {
            error(e.key, fmt::format("a scene has no key '{}'; it has 'scene' and 'roots'", e.key.text()));
            continue;
        }
        if (!e.value.isList()) {
            error(e.value, "expected a list of root objects");
            continue;
        }
        for (auto& root : e.value.items()) readObject(root, &holder.transform());
    }
    return &holder;
}

// Expects a node with an `asset` key. An unknown or abstract type gives null, while a faulty field
// is reported and the rest of the asset is still read. root_ stays unset, so references starting
// with "/" fail in an asset file.
DataAsset* TemplateReader::readAsset(const DataNode& node, const std::string& name) {
    const DataNode* typeNode = node.find("asset");
    const TypeInfo* type = Types::find(typeNode->text());
    if (!type || type->family() != TypeFamily::Asset) {
        std::string near = Types::nearest(typeNode->text());
        error(*typeNode, fmt::format("unknown asset type '{}'{}", typeNode->text(),
                                     near.empty() ? "" : "; did you mean '" + near + "'?"));
        return nullptr;
    }
    if (type->isAbstract()) {
        error(*typeNode, fmt::format("{} cannot be made on its own", type->name()));
        return nullptr;
    }
    auto* asset = static_cast<DataAsset*>(type->create());
    asset->name_ = name;
    for (auto& e : node.entries()) {
        if (e.key.text() == "asset") continue;
        std::string why;
        const FieldInfo* f = type->authoredField(e.key.text(), why);
        if (!f) {
            error(e.key, why);
            continue;
        }
        f->read(static_cast<Entity*>(asset), e.value, *this);
    }
    return asset;
}

// Handles `use` first, wherever it stands in the map, and applies the other keys on top of the
// copy in file order. Order matters for `set`: it finds children from the used template or from a
// `children` key above it, but not those of a `children` key below it.
Object* TemplateReader::readObject(const DataNode& node, Transform* parent) {
    World& w = resources_.world();
    Object* object = nullptr;
    if (const DataNode* use = node.find("use")) {
        std::string why;
        Object* used = use->isScalar() ? resources_.templateFor(use->text(), useStack_, faults_, &why) : nullptr;
        if (!used) {
            error(*use,
                  why.empty() ? fmt::format("no template '{}' to use", use->isScalar() ? use->text() : "?") : why);
            object = &w.newObject("Missing", true);
            if (parent) object->transform().setParent(parent, false);
        } else {
            object = &copyTree(*used, parent, true);
        }
    } else {
        object = &w.newObject("Object", true);
        if (parent) object->transform().setParent(parent, false);
    }
    if (!node.isMap()) {
        error(node, "expected an object (a map with name, components, children...)");
        // The object is already linked to its parent and is returned empty; the siblings are read
        // as usual.
        return object;
    }
    for (auto& e : node.entries()) {
        // Fetched each time: a component entry may swap the transform for a layout rectangle.
        Transform& t = object->transform();
        const std::string& key = e.key.text();
        const DataNode& v = e.value;
        if (key == "name") {
            if (v.isScalar())
                object->setName(v.text());
            else
                error(v, "expected a name");
        } else if (key == "tag") {
            if (v.isScalar())
                object->setTag(v.text());
            else
                error(v, "expected a tag");
        } else if (key == "layer") {
            // A layer by its name or its number.
            int layer = v.isScalar() ? Layers::find(v.text()) : -1;
            // Without a matching name the value is read as a number into the same variable. If
            // that writes nothing, -1 remains and the range test reports it; 31 passes, 32 does
            // not.
            if (layer < 0) kindOf<int>().read(&layer, v, *this);
            if (layer < 0 || layer > 31)
                error(v, "a layer is 0..31");
            else
                object->setLayer(layer);
        } else if (key == "active") {
            bool active = true;
            kindOf<bool>().read(&active, v, *this);
            object->setActive(active);
        } else if (key == "position") {
            // Reading starts from the current value, here and for rotation and scale, so whatever
            // the read leaves unwritten keeps what the used template had.
            Vec3 p = t.localPosition();
            kindOf<Vec3>().read(&p, v, *this);
            t.setLocalPosition(p);
        } else if (key == "rotation") {
            Quat q = t.localRotation();
            kindOf<Quat>().read(&q, v, *this);
            t.setLocalRotation(q);
        } else if (key == "scale") {
            Vec3 s = t.localScale();
            // A single number scales evenly: `scale: 2` gives (2, 2, 2).
            if (v.isScalar()) {
                float f = 1;
                kindOf<float>().read(&f, v, *this);
                s = {f, f, f};
            } else {
                kindOf<Vec3>().read(&s, v, *this);
            }
            t.setLocalScale(s);
        } else if (key == "components") {
            readComponents(*object, v);
        } else if (key == "children") {
            if (!v.isList()) {
                // A `children:` key with nothing after it counts as an empty list.
                if (!v.isNull()) error(v, "expected a list of children");
                continue;
            }
            // Children are added to those the used template brought; they do not replace them.
            for (auto& child : v.items()) readObject(child, &t);
        } else if (key == "set") {
            applySet(*object, v);
        } else if (key != "use") {
            std::string near = nearestKey(key);
            error(e.key, fmt::format("an object has no key '{}'{}", key,
                                     near.empty() ? "" : "; did you mean '" + near + "'?"));
        }
    }
    return object;
}

void TemplateReader::readComponents(Object& object, const DataNode& list) {
    if (list.isNull()) return;
    if (!list.isList()) {
        error(list, "expected a list of components");
        return;
    }
    for (auto& entry : list.items()) readComponent(object, entry);
}

// Takes a bare type name, or a map with exactly one entry whose key is the type and whose value
// holds the fields. It adds a component; changing one that came with a used template is the work
// of `set`.
void TemplateReader::readComponent(Object& object, const DataNode& entry) {
    const DataNode* typeNode = &entry;
    const DataNode* fields = nullptr;
    if (entry.isMap()) {
        if (entry.size() != 1) {
            error(entry, "a component is written as its type, or as one 'Type: {fields}' pair");
            return;
        }
        typeNode = &entry.entries()[0].key;
        fields = &entry.entries()[0].value;
    } else if (!entry.isScalar()) {
        error(entry, "a component is written as its type, or as one 'Type: {fields}' pair");
        return;
    }
    const TypeInfo* type = Types::find(typeNode->text());
    if (!type || (type->family() != TypeFamily::Component && type->family() != TypeFamily::Script)) {
        std::string near = Types::nearest(typeNode->text());
        error(*typeNode, fmt::format("unknown component type '{}'{}", typeNode->text(),
                                     near.empty() ? "" : "; did you mean '" + near + "'?"));
        return;
    }
    if (type->isAbstract()) {
        error(*typeNode, fmt::format("{} cannot be added on its own", type->name()));
        return;
    }
    Component& c = object.addComponent(*type);
    // Fields are looked up in the type of the component actually made.
    if (fields) readFields(c, *c.typeInfo(), *fields);
}

// A faulty key is reported and skipped, the others still apply. An empty value leaves the target
// at what it had.
void TemplateReader::readFields(Entity& target, const TypeInfo& type, const DataNode& fields) {
    if (fields.isNull()) return;
    if (!fields.isMap()) {
        error(fields, fmt::format("expected a map of {} fields", type.name()));
        return;
    }
    for (auto& e : fields.entries()) {
        std::string why;
        const FieldInfo* f = type.authoredField(e.key.text(), why);
        if (!f) {
            error(e.key, why);
            continue;
        }
        f->read(&target, e.value, *this);
    }
}

void TemplateReader::applySet(Object& object, const DataNode& map) {
    // Keys: "Type", "child/path:Type" or "child/path" (the object's own keys).
    if (!map.isMap()) {
        error(map, "expected a map of 'Type' or 'child/path:Type' to fields");
        return;
    }
    for (auto& e : map.entries()) {
        std::string key = e.key.text();
        std::string path, typeName;
        size_t colon = key.rfind(':');
        // Splits at the last colon, and only if a known type follows it: "arm/hand:Transform"
        // gives path "arm/hand" and type "Transform". Otherwise the whole key is tried as a type
        // and, failing that, taken as a path, so a type wins over a child of the same name.
        if (colon != std::string::npos && Types::find(key.substr(colon + 1))) {
            path = key.substr(0, colon);
            typeName = key.substr(colon + 1);
        } else if (Types::find(key)) {
            typeName = key;
        } else {
            path = key;
        }
        Object* target = path.empty() ? &object : object.find(path);
        if (!target) {
            error(e.key, fmt::format("no child '{}' under {}", path, object.name()));
            continue;
        }
        if (typeName.empty()) {
            // These are the fields Object describes, read through readFields, not the key chain of
            // readObject.
            readFields(*target, Types::get<Object>(), e.value);
            continue;
        }
        // Cannot be null: typeName is filled above only after the same search has succeeded.
        const TypeInfo* type = Types::find(typeName);
        Component* c = target->getComponent(*type);
        if (!c) {
            error(e.key, fmt::format("{} has no {} to set", target->name(), typeName));
            continue;
        }
        readFields(*c, *c->typeInfo(), e.value);
    }
}

// Finds what a reference means, in this tree for a leading "/" and in the content folder
// otherwise, then picks the wanted part of the object found. Returns null with the reason in
// `why`.
Entity* TemplateReader::lookup(const Pending& p, std::string& why) {
    std::string base = p.text;
    const TypeInfo* named = nullptr;
    const TypeInfo& want = *p.target;
    // "/Path:Type" names a component; an asset's "file:Part" keeps its colon, whatever its part is called.
    size_t colon = base.rfind(':');
    bool wantsAsset = want.family() == TypeFamily::Asset;
    if (colon != std::string::npos && !wantsAsset) {
        if (const TypeInfo* t = Types::find(base.substr(colon + 1))) {
            named = t;
            base = base.substr(0, colon);
        }
    }
    Entity* found = nullptr;
    Object* object = nullptr;
    if (!base.empty() && base[0] == '/') {
        if (!root_) {
            why = "a path needs an object tree to look in";
            return nullptr;
        }
        std::string rest = base.substr(1);
        // "/" alone is the root; "/Arm/Hand" is searched from the root as "Arm/Hand".
        object = rest.empty() ? root_ : root_->find(rest);
        if (!object) {
            why = fmt::format("no object '{}' in this file", rest);
            return nullptr;
        }
    } else {
        // A reference to a component type cannot be loaded as such, so the object template is
        // loaded and the component picked from it below.
        const TypeInfo& loadAs =
            want.family() == TypeFamily::Asset || want.family() == TypeFamily::Entity ? want : Types::get<Object>();
        std::vector<ContentFault> inner;
        found = resources_.load(base, loadAs);
        if (!found) {
            why = fmt::format("no {} '{}' in the content folder", loadAs.name(), base);
            return nullptr;
        }
        // Null for an asset, which then skips the picking and goes straight to the type check.
        object = dynamic_cast<Object*>(found);
    }
    if (object) {
        // A type named in the text goes before the field's own type.
        const TypeInfo* pick = named ? named : &want;
        if (pick == &Types::get<Object>() || pick == &Types::get<Entity>())
            found = object;
        else if (pick->isA(Types::get<Transform>()))
            found = &object->transform();
        else
            found = object->getComponent(*pick);
        if (!found) {
            why = fmt::format("{} has no {}", object->name(), pick->name());
            return nullptr;
        }
    }
    // Needed because a named type may not suit the field: "/Arm:Transform" in a field for an
    // Object finds the transform, and is refused here.
    if (!found->typeInfo() || !found->typeInfo()->isA(want)) {
        why = fmt::format("'{}' is a {}, not a {}", p.text, found->typeInfo() ? found->typeInfo()->name() : "?",
                          want.name());
        return nullptr;
    }
    return found;
}

void TemplateReader::resolve() {
    // Resolving may read more references (a listener's constant): go on until none are left.
    while (!pending_.empty()) {
        std::vector<Pending> pending;
        // The batch is moved out first, because assign may call resolveRef, and growing the vector
        // being walked would invalidate the loop. New entries land in the emptied queue for the
        // next round.
        pending.swap(pending_);
        for (auto& p : pending) {
            std::string why;
            Entity* e = lookup(p, why);
            if (!e) {
                // The assign callback is not called for a dangling reference, so the field keeps
                // its earlier value.
                error(*p.node, fmt::format("dangling reference '{}': {}", p.text, why));
                continue;
            }
            p.assign(e);
        }
    }
}

}  // namespace zel
