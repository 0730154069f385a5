#pragma once
// One table of texts in one language, a file of its own under
// strings/<Table>/<code>.yaml:
//
//     asset: StringTable
//     entries:
//       - {id: 1001, key: Continue, text: Continue}
//       - {id: 1002, key: CoinsWon, text: "You won {0} coins!"}
//
// Texts are kept exactly as written: braces are the caller's business.

#include "engine/assets/data_asset.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zel {

struct StringEntry {
    static void describe(TypeBuilder<StringEntry>& type);
    std::int64_t id = 0;  ///< Unique in its table and the same in every language; never 0.
    std::string key;      ///< A readable name, unique in its table; voice-overs are named by it.
    std::string text;
};

class StringTable : public DataAsset {
public:
    static void describe(TypeBuilder<StringTable>& type);

    std::vector<StringEntry> entries;

    const StringEntry* find(std::int64_t id) const;
    const StringEntry* find(std::string_view key) const;
    /// False when the file broke a rule (a missing or repeated id); such a table is not used.
    bool valid() const { return valid_; }

private:
    void onLoad() override;
    std::unordered_map<std::int64_t, size_t> byId_;
    std::unordered_map<std::string, size_t> byKey_;
    bool valid_ = true;
};

}  // namespace zel
