/*
 * Indexes a table's entries by id and by key when it loads, and answers both find() overloads from
 * those indexes. They store positions in entries, so changing that list afterwards requires
 * onLoad() to run again.
 */
#include "engine/localization/string_table.hpp"

#include "engine/core/field_kinds.hpp"

#include <stdexcept>

namespace zel {

void StringEntry::describe(TypeBuilder<StringEntry>& type) {
    type.field("id", &StringEntry::id).field("key", &StringEntry::key).field("text", &StringEntry::text);
}

void StringTable::describe(TypeBuilder<StringTable>& type) { type.field("entries", &StringTable::entries); }

const StringEntry* StringTable::find(std::int64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &entries[it->second];
}

const StringEntry* StringTable::find(std::string_view key) const {
    auto it = byKey_.find(std::string(key));
    return it == byKey_.end() ? nullptr : &entries[it->second];
}

void StringTable::onLoad() {
    byId_.clear();
    byKey_.clear();
    // Stays false when a check below throws, which leaves the indexes only partly filled.
    valid_ = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const StringEntry& e = entries[i];
        if (e.id == 0) throw std::runtime_error("entry " + std::to_string(i + 1) + " has no id");
        if (!byId_.emplace(e.id, i).second) throw std::runtime_error("id " + std::to_string(e.id) + " is used twice");
        // Entries without a key are left out of this index, so several may lack one and are found
        // by id alone.
        if (!e.key.empty() && !byKey_.emplace(e.key, i).second)
            throw std::runtime_error("key '" + e.key + "' is used twice");
    }
    valid_ = true;
}

}  // namespace zel
