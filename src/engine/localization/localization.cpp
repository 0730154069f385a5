/*
 * Holds the locale list, the selected locale and the string tables requested so far in one static
 * state. The first call through state() loads the list and restores the saved choice, while
 * localeChanged and reset use raw() and load nothing. table starts one asynchronous load per table
 * name and locale code and shares it with later callers; result turns such a load into a usable
 * table or nullptr.
 */
#include "engine/localization/localization.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/core/field_kinds.hpp"
#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/world.hpp"

namespace zel {
namespace {

/// Everything here belongs to one world and starts afresh with the next.
struct State {
    bool loaded = false;
    std::vector<Locale> locales;
    size_t selected = 0;
    Signal<> changed;
    std::vector<std::shared_ptr<TableLoad>> tables;
};

State& raw() {
    static State s;
    return s;
}

State& state() {
    State& s = raw();
    if (s.loaded) return s;
    // Set before the loading below, so that a call back into state() during it returns at once
    // instead of starting over.
    s.loaded = true;
    if (auto list = Resources::current().load<LocaleList>("strings/locales"))
        for (auto& l : list->locales)
            if (!l.code.empty()) s.locales.push_back(l);
    // The list is never left empty, which is what makes indexing it with `selected` valid
    // elsewhere.
    if (s.locales.empty()) s.locales.push_back({"English", "en"});
    std::string saved = Preferences::getString(Localization::kPreferenceKey);
    // A saved code that matches no locale leaves the first one selected.
    for (size_t i = 0; i < s.locales.size(); ++i)
        if (s.locales[i].code == saved) s.selected = i;
    return s;
}

}  // namespace

void Locale::describe(TypeBuilder<Locale>& type) { type.field("name", &Locale::name).field("code", &Locale::code); }

void LocaleList::describe(TypeBuilder<LocaleList>& type) { type.field("locales", &LocaleList::locales); }

const std::vector<Locale>& Localization::locales() { return state().locales; }

const Locale& Localization::selectedLocale() {
    State& s = state();
    return s.locales[s.selected];
}

bool Localization::selectLocale(std::string_view code) {
    State& s = state();
    for (size_t i = 0; i < s.locales.size(); ++i) {
        if (s.locales[i].code != code) continue;
        // The choice is saved even when it is already the current locale, but the signal fires
        // only on a real change, after `selected` is updated, so listeners read the new locale.
        Preferences::setString(kPreferenceKey, code);
        Preferences::save();
        if (i != s.selected) {
            s.selected = i;
            s.changed.emit();
        }
        return true;
    }
    return false;
}

Signal<>& Localization::localeChanged() { return raw().changed; }

void Localization::reset() { raw() = State{}; }

std::string Localization::tablePath(std::string_view table, std::string_view code) {
    return "strings/" + std::string(table) + "/" + std::string(code);
}

std::shared_ptr<TableLoad> Localization::table(std::string_view name) {
    State& s = state();
    const std::string& code = s.locales[s.selected].code;
    // Loads for other locales stay in the list, so switching back to an earlier language reuses
    // its tables.
    for (auto& t : s.tables)
        if (t->table == name && t->code == code) return t;
    auto load = std::make_shared<TableLoad>();
    load->table = std::string(name);
    load->code = code;
    load->request = Resources::current().loadAsync<StringTable>(tablePath(name, code));
    s.tables.push_back(load);
    return load;
}

const StringTable* Localization::result(TableLoad& load) {
    auto table = load.request ? load.request->resultAs<StringTable>() : Ref<StringTable>();
    if (table && table->valid()) return table.get();
    if (!load.reported) {
        // Set even when nothing is logged, so the folder lookup runs once per load at most.
        load.reported = true;
        // A damaged file has had its line from the loader already.
        std::string path = tablePath(load.table, load.code);
        const ContentFolder* folder = Resources::current().contentFolder();
        if (!table && !(folder && folder->find(path, {".yaml", ".yml"})))
            logError("String table {} not found; showing key names", path);
    }
    return nullptr;
}

}  // namespace zel
