/*
 * Holds typed values in a map beside a record of what the next save must write: changed keys,
 * removed keys and whether to empty the file first. All setters go through one function that skips
 * equal values and keeps that record in step with the map. The static calls share one process-wide
 * state with the installed store, a fallback made on demand and a count of open batches, which
 * holds saves back until it returns to zero.
 */
#include "engine/preferences/preferences.hpp"

#include "engine/preferences/folder_lock.hpp"
#include "engine/preferences/preference_file.hpp"

#include <bit>
#include <cstdint>

namespace zel {
namespace {

/// Equal for the purpose of skipping a write: floats by their bits, so that -0 replaces 0 and NaN equals NaN.
bool same(const PreferenceValue& a, const PreferenceValue& b) {
    // Int 1 and float 1 count as different, so the new type is stored. This check also keeps the
    // std::get below from throwing.
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Null for a missing key and for another type alike, which is how the getters reach their
// fallback. The pointer leads into the map, so use it before the key is changed or erased.
template <class T>
const T* find(const PreferenceMap& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

struct Installed {
    PreferenceStore* store = nullptr;
    std::unique_ptr<PreferenceStore> fallback;
    int batches = 0;          ///< Open SaveBatch scopes.
    bool saveWanted = false;  ///< A save was asked for inside them.
};

Installed& installed() {
    static Installed s;
    return s;
}

}  // namespace

int PreferenceStore::getInt(std::string_view key, int fallback) const {
    auto* v = find<int>(values_, key);
    return v ? *v : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    auto* v = find<float>(values_, key);
    return v ? *v : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    auto* v = find<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it != values_.end() && same(it->second, value)) return;  // The game sets the same values again and again.
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // A key deleted and then set again before a save has to be written, not deleted.
    if (auto gone = removed_.find(key); gone != removed_.end()) removed_.erase(gone);
    changed_.emplace(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (auto pending = changed_.find(key); pending != changed_.end()) changed_.erase(pending);
    // Recorded even for a key set since the last save, as nothing here tells whether the file
    // holds it.
    removed_.emplace(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Emptying the file covers every earlier change; keys set from now on gather in changed_
    // afresh.
    changed_.clear();
    removed_.clear();
    clearAll_ = true;
}

void Preferences::install(PreferenceStore* store) {
    installed().store = store;
    // Values written to the fallback before this are dropped, not carried over to the new store.
    installed().fallback.reset();
}

PreferenceStore& Preferences::store() {
    auto& s = installed();
    if (s.store) return *s.store;
    if (!s.fallback) s.fallback = PreferenceStore::inMemory();
    return *s.fallback;
}

bool Preferences::save() {
    auto& s = installed();
    if (s.batches > 0) {
        s.saveWanted = true;
        // True here means only that the save was noted.
        return true;
    }
    return store().save();
}

Preferences::SaveBatch::SaveBatch() { ++installed().batches; }

Preferences::SaveBatch::~SaveBatch() {
    auto& s = installed();
    // With two scopes open, closing the inner one takes the count from 2 to 1 and saves nothing.
    if (--s.batches > 0 || !s.saveWanted) return;
    s.saveWanted = false;
    store().save();  // A failure is logged by the store, and the changes wait for the next save.
}

void Preferences::forget(const PreferenceStore* store) {
    // The comparison keeps a dying store from uninstalling one that has since replaced it.
    if (installed().store == store) installed().store = nullptr;
}

}  // namespace zel
