#pragma once
// A reference to one entry of a string table: the table's name and the entry's
// id, or its key name. Written in data as "UI/Continue", "UI/1001" or
// {table: UI, id: 1001}; an id of 0 with no key refers to nothing.

#include "engine/core/types.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace zel {

struct LocalizedString {
    std::string table;    ///< "UI", "Levels".
    std::int64_t id = 0;  ///< The entry's id; 0 when the entry is named by key, or for none.
    std::string key;      ///< The entry's key name, when it is named that way.

    bool empty() const { return table.empty() || (id == 0 && key.empty()); }
    /// "UI/1001" when the id is known, else "UI/Continue"; empty for none.
    std::string str() const;
    /// Reads the text form; a part after the slash that is all digits is an id.
    static bool parse(std::string_view text, LocalizedString& out);

    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

template <>
struct KindFor<LocalizedString> {
    static const FieldKind& get();
};

}  // namespace zel
