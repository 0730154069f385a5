#pragma once
// Announces the text of a localized string in the chosen language: when it is
// enabled, when it is given a new reference, on refresh() and whenever the
// language changes. It writes no text itself; the template wires textResolved
// to the text it feeds. Silent while disabled, for an empty reference, and for
// an entry its table lacks; a missing table announces the reference's key name.

#include "engine/localization/localization.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <cstdint>
#include <string>

namespace zel {

class StringBinding : public Script {
public:
    static void describe(TypeBuilder<StringBinding>& type);

    LocalizedString stringReference;
    Event<std::string> textResolved;

    const LocalizedString& reference() const { return stringReference; }
    /// Points at another entry and looks it up when enabled.
    void setReference(LocalizedString reference);
    /// Looks the entry up again.
    void refresh();
    /// The last lookup has finished (found or not).
    bool lookupDone() const { return done_; }
    /// Key name of the entry the last lookup found; empty when it found none.
    const std::string& resolvedKey() const { return resolvedKey_; }

private:
    void onEnable() override;
    void onDisable() override;
    void lookUp();
    void resolve(TableLoad& load, std::uint32_t ticket);
    Routine doWaitForTable(std::shared_ptr<TableLoad> load, std::uint32_t ticket);

    std::uint32_t ticket_ = 0;  ///< Bumped by every lookup, so that a late answer to an old one is dropped.
    bool done_ = false;
    std::string resolvedKey_;
};

}  // namespace zel
