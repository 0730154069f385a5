/*
 * Runs, reads and copies the authored listeners of an event. Reading happens in two stages: the
 * list is sized and its plain fields filled, then each target is handed to the read context, whose
 * callback checks the operation and reads the constant. Invoking looks the operation up by name on
 * the live target and logs failures instead of passing them on. Copying duplicates the list and
 * then remaps the entities it refers to.
 */
#include "engine/scene/event.hpp"

#include "engine/assets/data_node.hpp"

#include <fmt/format.h>

namespace zel {
namespace detail {

void invokeWired(const std::vector<WiredListener>& wired, const Value* value) {
    size_t n = wired.size();
    // The count is taken once, so listeners appended by a call wait for the next invoke; the
    // second test covers a list that a call has shortened.
    for (size_t i = 0; i < n && i < wired.size(); ++i) {
        const WiredListener& l = wired[i];
        Entity* target = l.target.entity();
        if (!target) continue;  // destroyed targets are skipped
        const OperationInfo* op = target->typeInfo() ? target->typeInfo()->findOperation(l.call) : nullptr;
        if (!op) {
            Log::caught(fmt::format("listener failed: {} has no operation '{}'",
                                    target->typeInfo() ? target->typeInfo()->name() : "?", l.call),
                        target->label());
            continue;
        }
        // An event without a value passes null, so its listeners get their stored constant even
        // when useEventValue is true.
        Value argument = l.useEventValue && value ? *value : l.constant;
        try {
            op->invoke(target, argument);
        } catch (const std::exception& e) {
            // One failing listener does not keep the later ones from running.
            Log::caught(fmt::format("listener {} failed: {}", l.call, e.what()), target->label());
        }
    }
}

void readWired(std::vector<WiredListener>& wired, const DataNode& node, ReadContext& ctx) {
    wired.clear();
    if (node.isNull()) return;
    const DataNode* list = &node;
    if (node.isMap()) {
        list = node.find("listeners");
        // The map form may hold the listeners key and nothing else.
        if (!list || node.size() != 1) {
            ctx.error(node, "an event is a list of listeners, or {listeners: [...]}");
            return;
        }
    }
    if (!list->isList()) {
        ctx.error(*list, "expected a list of listeners like {target: /Door, call: setActive, with: true}");
        return;
    }
    wired.resize(list->items().size());  // fixed before references resolve into it
    for (size_t i = 0; i < list->items().size(); ++i) {
        const DataNode& item = list->items()[i];
        WiredListener* l = &wired[i];
        const DataNode* target = item.find("target");
        const DataNode* call = item.find("call");
        if (!item.isMap() || !target || !call || !call->isScalar()) {
            ctx.error(item, "a listener needs a target and a call");
            // The entry stays in the list with no target, and invokeWired passes over it.
            continue;
        }
        for (auto& e : item.entries())
            if (e.key.text() != "target" && e.key.text() != "call" && e.key.text() != "with")
                ctx.error(e.key, fmt::format("a listener has no key '{}'", e.key.text()));
        l->call = call->text();
        const DataNode* with = item.find("with");
        l->useEventValue = with == nullptr;
        ReadContext* context = &ctx;
        // The callback keeps pointers to the list entry, the nodes and the context, so these must
        // stay in place until references are resolved.
        ctx.resolveRef(*target, target->text(), Types::get<Entity>(), [l, call, with, context](Entity* e) {
            l->target.assign(e);
            const OperationInfo* op = e->typeInfo() ? e->typeInfo()->findOperation(l->call) : nullptr;
            if (!op) {
                std::string near = e->typeInfo() ? e->typeInfo()->nearestOperation(l->call) : "";
                context->error(*call,
                               fmt::format("{} has no operation '{}'{}", e->typeInfo() ? e->typeInfo()->name() : "?",
                                           l->call, near.empty() ? "" : "; did you mean '" + near + "'?"));
                return;
            }
            // The constant can be read only now, because its kind comes from the operation's
            // parameter, which is known once the target is.
            if (with) {
                if (!op->parameter)
                    context->error(*with, fmt::format("{} takes no value", l->call));
                else
                    op->parameter->readValue(l->constant, *with, *context);
            }
        });
    }
}

void copyWired(std::vector<WiredListener>& dst, const std::vector<WiredListener>& src, const CopyContext& ctx) {
    dst = src;
    for (size_t i = 0; i < src.size(); ++i) {
        // Reads from src and writes to dst, so an entity is remapped just once.
        if (Entity* e = src[i].target.entity()) dst[i].target.assign(ctx.remap(e));
        RefBase r;
        // A constant may itself refer to an entity and then needs the same remapping as a target.
        if (src[i].constant.toRef(r) && !src[i].constant.isNone())
            if (Entity* e = r.entity()) {
                RefBase mapped;
                mapped.assign(ctx.remap(e));
                dst[i].constant = Value(mapped);
            }
    }
}

}  // namespace detail
}  // namespace zel
