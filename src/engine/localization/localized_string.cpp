/*
 * Converts a localized string between its fields and its text form, and offers that conversion to
 * the field system as a value kind. Data may hold either the text or a map of parts, while get()
 * and set() deal in text alone. The text paths share str() and parse(), so there is one grammar to
 * maintain.
 */
#include "engine/localization/localized_string.hpp"

#include "engine/assets/data_node.hpp"
#include "engine/core/field_kinds.hpp"

#include <algorithm>
#include <charconv>

namespace zel {
namespace {

// Nineteen digits is the length of the largest int64. A longer run, or a signed number such as -5,
// is therefore read as a key name.
bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 19 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class LocalizedStringKind final : public ValueKind<LocalizedString> {
public:
    std::string name() const override { return "localized string"; }

    void read(void* value, const DataNode& node, ReadContext& ctx) const override {
        auto& out = *static_cast<LocalizedString*>(value);
        // Cleared first, so null, empty text, bad text or a map with parts left out keeps nothing
        // of the old value.
        out = {};
        if (node.isNull()) return;
        if (node.isScalar()) {
            if (!node.text().empty() && !LocalizedString::parse(node.text(), out))
                ctx.error(node, "expected a localized string as Table/Key or Table/Id, got \"" + node.text() + "\"");
            return;
        }
        if (!node.isMap()) {
            ctx.error(node, "expected a localized string as Table/Key or {table: ..., id: ...}");
            return;
        }
        for (auto& entry : node.entries()) {
            const std::string& field = entry.key.text();
            if (field == "table")
                kindOf<std::string>().read(&out.table, entry.value, ctx);
            else if (field == "id")
                kindOf<std::int64_t>().read(&out.id, entry.value, ctx);
            else if (field == "key")
                kindOf<std::string>().read(&out.key, entry.value, ctx);
            else
                ctx.error(entry.key, "unknown part '" + field + "' of a localized string (table, id or key)");
        }
        // An empty map passes and means no reference; a table alone also passes and counts as
        // empty.
        if (out.table.empty() && (out.id != 0 || !out.key.empty()))
            ctx.error(node, "a localized string needs its table");
    }

    Value get(const void* value) const override { return Value(static_cast<const LocalizedString*>(value)->str()); }

    bool set(void* value, const Value& v) const override {
        std::string text;
        if (!v.toText(text)) return false;
        LocalizedString parsed;
        // Empty text clears the value, while text that does not parse leaves the old one in place.
        if (!text.empty() && !LocalizedString::parse(text, parsed)) return false;
        *static_cast<LocalizedString*>(value) = parsed;
        return true;
    }
};

}  // namespace

std::string LocalizedString::str() const {
    if (empty()) return {};
    // The id wins when both are set, so the key is lost in text: table UI, id 1001, key Continue
    // gives "UI/1001".
    return table + "/" + (id != 0 ? std::to_string(id) : key);
}

bool LocalizedString::parse(std::string_view text, LocalizedString& out) {
    // The last slash splits, so a table name may contain slashes: "Menus/UI/1001" is entry 1001 of
    // "Menus/UI".
    auto slash = text.rfind('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return false;
    LocalizedString r;
    r.table = std::string(text.substr(0, slash));
    std::string_view entry = text.substr(slash + 1);
    if (allDigits(entry)) {
        auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), r.id);
        // Nineteen digits can still overflow, as 9999999999999999999 does; that fails instead of
        // becoming a key.
        if (ec != std::errc() || end != entry.data() + entry.size()) return false;
    } else
        r.key = std::string(entry);
    out = std::move(r);
    return true;
}

const FieldKind& KindFor<LocalizedString>::get() {
    static LocalizedStringKind kind;
    return kind;
}

}  // namespace zel
