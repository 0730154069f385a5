#include "engine/assets/template_writer.hpp"

#include "engine/assets/data_asset.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/field_kinds.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <fmt/format.h>

#include <memory>

namespace zel {
namespace {

bool inside(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

/// "/" for the root, "/A/B" below it.
std::string pathOf(const Transform& t, const Transform& root) {
    if (&t == &root) return "/";
    std::string path;
    for (const Transform* p = &t; p != &root; p = p->parent()) path = "/" + p->object().name() + path;
    return path;
}

class Writer {
public:
    explicit Writer(const Object& root) : root_(root.transform()) {
        ctx_.nameOf = [this, &root](const Entity* e) -> std::string {
            if (auto* o = dynamic_cast<const Object*>(e))
                // An object outside the written one can only be named when it is a template of the content.
                return inside(&o->transform(), root_) ? pathOf(o->transform(), root_)
                                                      : root.world().resources().pathOf(*o);
            if (auto* c = dynamic_cast<const Component*>(e)) {
                if (!inside(&c->transform(), root_)) return "";
                return pathOf(c->transform(), root_) + ":" + c->typeInfo()->name();
            }
            // An asset no content file holds (a primitive's mesh, built again as the copy loads) is left out; a
            // copy made while playing (a renderer's own material) is written as what it was copied from, which
            // the copy's maker (a colour setter, say) changes again as the template loads.
            if (auto* a = dynamic_cast<const DataAsset*>(e)) {
                while (a->copiedFrom() && root.world().resources().pathOf(*a).empty()) a = a->copiedFrom();
                return root.world().resources().pathOf(*a);
            }
            return "";
        };
    }

    void object(const Object& o, const std::string& indent, bool listItem) {
        std::string first = listItem ? indent.substr(0, indent.size() - 2) + "- " : indent;
        line(first, "name: " + text(o.name()));
        const Transform& t = o.transform();
        if (o.tag() != "Untagged") line(indent, "tag: " + text(o.tag()));
        if (o.layer() != 0) line(indent, fmt::format("layer: {}", o.layer()));
        if (!o.activeSelf()) line(indent, "active: false");
        if (!(t.localPosition() == Vec3::zero())) line(indent, "position: " + value(t.localPosition()));
        if (Quat::angle(t.localRotation(), Quat::identity()) > 1e-4f)
            line(indent, "rotation: " + value(t.localEulerAngles()));
        if (!(t.localScale() == Vec3::one())) line(indent, "scale: " + value(t.localScale()));
        bool any = false;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.component(i);
            const TypeInfo* type = c.typeInfo();
            if (!type || type->name() == "Transform") continue;
            if (!any) line(indent, "components:");
            any = true;
            line(indent + "  - ", type->name() + ": " + fields(c, *type));
        }
        if (t.childCount() > 0) {
            line(indent, "children:");
            for (size_t i = 0; i < t.childCount(); ++i) object(t.child(i).object(), indent + "    ", true);
        }
    }

    std::string result() const { return out_; }

private:
    void line(const std::string& indent, const std::string& text) { out_ += indent + text + "\n"; }

    std::string text(const std::string& s) {
        std::string out;
        return kindOf<std::string>().write(&s, ctx_, out) ? out : "\"\"";
    }
    std::string value(Vec3 v) {
        std::string out;
        kindOf<Vec3>().write(&v, ctx_, out);
        return out;
    }

    /// The fields that differ from a fresh component's, as an inline map.
    std::string fields(const Component& c, const TypeInfo& type) {
        std::unique_ptr<Entity> fresh(type.isAbstract() ? nullptr : type.create());
        std::string out = "{";
        bool first = true;
        type.forEachField([&](const FieldInfo& f) {
            std::string mine, theirs;
            if (f.runTime || !f.write || !f.write(&c, ctx_, mine)) return;
            if (fresh && f.write(fresh.get(), ctx_, theirs) && theirs == mine) return;
            out += (first ? "" : ", ") + f.name + ": " + mine;
            first = false;
        });
        return out + "}";
    }

    const Transform& root_;
    WriteContext ctx_;
    std::string out_;
};

}  // namespace

std::string writeTemplate(const Object& root) {
    Writer w(root);
    w.object(root, "", false);
    return w.result();
}

}  // namespace zel
