/*
 * Turns the data node of a state's behaviours into live objects. Each entry gives a type name,
 * looked up in the type registry, and may carry fields for the new object. A bad entry is reported
 * through the context and skipped, so the rest still load in their written order.
 */
#include "engine/animation/state_behaviour.hpp"

#include "engine/assets/data_node.hpp"

#include <fmt/format.h>

namespace zel {

void KindFor<StateBehaviours>::Kind::read(void* value, const DataNode& node, ReadContext& ctx) const {
    auto& list = static_cast<StateBehaviours*>(value)->items;
    list.clear();
    if (node.isNull()) return;
    if (!node.isList()) {
        ctx.error(node, "expected a list of state behaviours");
        return;
    }
    const TypeInfo& base = Types::get<StateBehaviour>();
    for (const DataNode& entry : node.items()) {
        const DataNode* typeNode = &entry;
        const DataNode* fields = nullptr;
        // `{Foo: {x: 1}}` gives type `Foo` and fields `{x: 1}`; a bare `Foo` leaves `fields` null
        // and the object as created.
        if (entry.isMap() && entry.size() == 1) {
            typeNode = &entry.entries()[0].key;
            fields = &entry.entries()[0].value;
        } else if (!entry.isScalar()) {
            ctx.error(entry, "a state behaviour is written as its type, or as one 'Type: {fields}' pair");
            continue;
        }
        const TypeInfo* type = Types::find(typeNode->text());
        if (!type || !type->isA(base) || type->isAbstract()) {
            std::string near = Types::nearest(typeNode->text());
            ctx.error(*typeNode, fmt::format("unknown state behaviour '{}'{}", typeNode->text(),
                                             near.empty() ? "" : "; did you mean '" + near + "'?"));
            continue;
        }
        // Owned before its fields are read, so an exception there cannot leak it.
        std::shared_ptr<StateBehaviour> made(static_cast<StateBehaviour*>(type->create()));
        if (fields) detail::readRecordFields(*type, static_cast<Entity*>(made.get()), *fields, ctx);
        list.push_back(std::move(made));
    }
}

}  // namespace zel
