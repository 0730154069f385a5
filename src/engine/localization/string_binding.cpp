/*
 * Every lookup takes a fresh ticket, asks Localization for the table, and reaches resolve() either
 * at once or through a routine that waits for the load. resolve() drops answers whose ticket is no
 * longer current, then records the outcome and raises textResolved.
 */
#include "engine/localization/string_binding.hpp"

#include "engine/core/field_kinds.hpp"

namespace zel {

void StringBinding::describe(TypeBuilder<StringBinding>& type) {
    type.field("stringReference", &StringBinding::stringReference)
        .field("textResolved", &StringBinding::textResolved)
        .operation("refresh", &StringBinding::refresh);
}

void StringBinding::setReference(LocalizedString reference) {
    stringReference = std::move(reference);
    lookUp();
}

void StringBinding::refresh() { lookUp(); }

void StringBinding::onEnable() {
    Localization::localeChanged().connect(*this, [this] { lookUp(); });
    lookUp();
}

void StringBinding::onDisable() {
    Localization::localeChanged().disconnect(*this);
    // Outdates a lookup still waiting, so its answer stays dropped even if the component is
    // enabled again before the load ends.
    ++ticket_;
}

void StringBinding::lookUp() {
    std::uint32_t ticket = ++ticket_;
    done_ = false;
    resolvedKey_.clear();
    // While disabled, done_ stays false; onEnable() runs the lookup again.
    if (!activeAndEnabled()) return;
    if (stringReference.empty()) {
        done_ = true;
        return;
    }
    auto load = Localization::table(stringReference.table);
    if (load->request->done())
        resolve(*load, ticket);
    else
        start(doWaitForTable(load, ticket));
}

// The load is taken by value so that the coroutine's own share keeps it alive across the wait.
Routine StringBinding::doWaitForTable(std::shared_ptr<TableLoad> load, std::uint32_t ticket) {
    co_await completion(*load->request);
    resolve(*load, ticket);
}

void StringBinding::resolve(TableLoad& load, std::uint32_t ticket) {
    if (ticket != ticket_ || !activeAndEnabled()) return;
    // State is set before the event is raised, so a handler that asks lookupDone() or
    // resolvedKey() sees this lookup's result.
    done_ = true;
    const StringTable* table = Localization::result(load);
    if (!table) {
        if (!stringReference.key.empty()) textResolved.invoke(stringReference.key);
        return;
    }
    const StringEntry* entry =
        stringReference.id != 0 ? table->find(stringReference.id) : table->find(stringReference.key);
    if (!entry) return;
    resolvedKey_ = entry->key;
    textResolved.invoke(entry->text);
}

}  // namespace zel
