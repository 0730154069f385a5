#pragma once
// The player's language and the string tables in it. The languages offered are
// listed in strings/locales.yaml, in the order the language picker shows them:
//
//     asset: LocaleList
//     locales:
//       - {name: English, code: en}
//       - {name: Español, code: es}
//
// The choice is saved in the preferences. Tables load asynchronously, one
// request per table and language, shared by everything that asks.

#include "engine/assets/data_asset.hpp"
#include "engine/assets/resources.hpp"
#include "engine/localization/string_table.hpp"
#include "engine/scene/event.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

struct Locale {
    static void describe(TypeBuilder<Locale>& type);
    std::string name;  ///< As the player reads it in the picker: "Español".
    std::string code;  ///< The culture code, compared exactly: "en", "es".
};

class LocaleList : public DataAsset {
public:
    static void describe(TypeBuilder<LocaleList>& type);
    std::vector<Locale> locales;
};

/// A table being loaded in one language.
struct TableLoad {
    std::string table;
    std::string code;
    std::shared_ptr<LoadRequest> request;
    bool reported = false;  ///< Its absence has been logged.
};

class Localization {
public:
    /// The preference key that holds the chosen culture code.
    static constexpr const char* kPreferenceKey = "SelectedLocale";

    /// The languages offered, never empty: English alone when the content lists none.
    static const std::vector<Locale>& locales();
    /// The saved choice when it is still offered, else the first language.
    static const Locale& selectedLocale();
    /// Chooses and saves a language; false, changing nothing, when none has that code.
    static bool selectLocale(std::string_view code);
    /// Raised after the language changed.
    static Signal<>& localeChanged();

    /// The request for a table in the chosen language, started on first ask.
    static std::shared_ptr<TableLoad> table(std::string_view name);
    /// The loaded table, completing the load when needed; nullptr, logged once, when it is missing or damaged.
    static const StringTable* result(TableLoad& load);
    /// "strings/UI/en".
    static std::string tablePath(std::string_view table, std::string_view code);
    /// Forgets the languages and tables; every world starts afresh.
    static void reset();
};

}  // namespace zel
