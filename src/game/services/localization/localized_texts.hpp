#pragma once
// The game's layer over the engine's string tables: components and titles that
// carry a plain fallback text and, optionally, a reference into a table ("UI"
// for screens, "Levels" for level titles and speech), and small adapters that
// react to a binding's resolved text or to the chosen language.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/localization/string_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <cstdint>
#include <string>

namespace zel {
class Font;
class StringBinding;
}  // namespace zel

namespace zel::game {

/// Upper case by code point, so that "¡qué bien!" becomes "¡QUÉ BIEN!" without breaking a multi-byte letter.
std::string upperCase(const std::string& text);

/// The text of the entry `reference` names, in the language chosen now; `fallback` while its table is not
/// loaded or lacks the entry, and for an empty reference.
std::string localizedText(const LocalizedString& reference, std::string fallback);

class LocalizableStringHolder {
public:
    virtual ~LocalizableStringHolder() = default;
    /// The text shown when there is no localized entry.
    virtual std::string getLocalizationFallbackString() = 0;
    /// 0 when the reference names no entry by id; the fallback is then shown.
    virtual std::int64_t getLocalizedStringKeyId() = 0;
    virtual void setLocalizedString(std::string tableName, std::int64_t keyId) = 0;
    virtual LocalizedString getLocalizedString() = 0;
};

/// The base of scene components that carry one localized string.
class LocalizedStringComponent : public Script, public LocalizableStringHolder {
public:
    static void describe(TypeBuilder<LocalizedStringComponent>& type);

    LocalizedString localizedString;
    bool ignoreLocalization = false;  ///< For the authoring tools; the game does not read it.

    std::int64_t getLocalizedStringKeyId() override;
    void setLocalizedString(std::string tableName, std::int64_t keyId) override;
    LocalizedString getLocalizedString() override { return localizedString; }
};

/// One title embedded by value in other objects: a fallback text and an optional table entry.
class LocalizedTitle {
public:
    static void describe(TypeBuilder<LocalizedTitle>& type);

    LocalizedTitle() = default;
    LocalizedTitle(const LocalizedTitle&) = default;
    /// A copy keeps a fixed table (a UI title stays a UI title, also when copied into a plain one).
    LocalizedTitle& operator=(const LocalizedTitle& other);
    virtual ~LocalizedTitle() = default;

    std::string title;  ///< Shown while the localized text loads, and without an entry.
    LocalizedString localizedTitle;
    bool ignoreLocalization = false;  ///< For the authoring tools only.

    /// The table the title binds into: the reference's own, or "Levels" with an error when it names none.
    std::string getTableReference() const;
    /// Through the text's own binding, when it has one.
    void setTitle(Text& text) const;
    /// Shows the plain title, then, with an entry id and a binding, points the binding at the entry.
    void setTitle(Text& text, StringBinding* binding) const;
    /// Every active text on the button.
    void setTitle(Button& button) const;
    /// True with no entry id above 0; otherwise when the plain title is empty.
    bool isEmpty() const;

protected:
    const char* fixedTable_ = nullptr;  ///< Not authored: set by the kind of title.
};

/// A title that always binds into the "UI" table, whatever its reference names.
class UILocalizedTitle : public LocalizedTitle {
public:
    static void describe(TypeBuilder<UILocalizedTitle>&) {}  ///< Its fields are the plain title's.
    UILocalizedTitle() { fixedTable_ = "UI"; }
    UILocalizedTitle(const UILocalizedTitle&) = default;
    UILocalizedTitle& operator=(const UILocalizedTitle&) = default;
};

/// Loads the two tables for direct lookups by key.
class LocalizationManager : public Script {
public:
    static void describe(TypeBuilder<LocalizationManager>& type);

    static inline Ref<LocalizationManager> Instance;

    std::string uiTableReference = "UI";
    std::string levelTableReference = "Levels";
    Ref<StringTable> uiTable;     ///< Empty until loaded, two frames after the first frame.
    Ref<StringTable> levelTable;  ///< Published together with `uiTable`.

    std::string getUiString(const std::string& key, const std::string& fallback) const;
    std::string getLevelString(const std::string& key, const std::string& fallback) const;
    /// The fallback while the table is not loaded or lacks the key.
    static std::string getString(const StringTable* table, const std::string& key, const std::string& fallback);
    /// The id of the first Levels entry whose text is exactly `value`; 0 for none.
    std::int64_t findLevelStringKeyId(const std::string& value) const;

private:
    void onCreate() override { Instance = this; }
    void onFirstFrame() override { start(doLoadTables()); }
    Routine doLoadTables();
};

/// Shows the binding's text in upper case.
class CapitalizeLocalizedText : public Script {
public:
    static void describe(TypeBuilder<CapitalizeLocalizedText>&) {}

private:
    void onCreate() override;
    void apply();
    Ref<Text> text;
};

/// Removes every "!" from the binding's text.
class RemoveExclamationMarksFromLocalizedText : public Script {
public:
    static void describe(TypeBuilder<RemoveExclamationMarksFromLocalizedText>&) {}

private:
    void onCreate() override;
    void apply();
    Ref<Text> text;
};

/// Plays the voice-over named by the resolved entry's key, once per entry.
class VoiceOverLocalizedText : public Script {
public:
    static void describe(TypeBuilder<VoiceOverLocalizedText>&) {}

private:
    void onCreate() override;
    void update();
    Ref<StringBinding> stringEvent;
    std::string lastPlayedKey;
};

/// Gives the text on its object another font in one language.
class OverrideTextFontForLocale : public Script {
public:
    static void describe(TypeBuilder<OverrideTextFontForLocale>& type);
    std::string locale;  ///< Culture code, compared exactly: "es".
    Ref<Font> font;

private:
    void onFirstFrame() override;
};

/// Enables a component in one language; in others it stays as authored.
class EnableForLocale : public Script {
public:
    static void describe(TypeBuilder<EnableForLocale>& type);
    std::string locale;  ///< Culture code, compared exactly.
    Ref<Component> component;

private:
    void onFirstFrame() override;
};

/// Helpers of the authoring tools; in the running game they do nothing.
class LocalizationUtils {
public:
    static void identifyLocalizableComponents() {}
    static bool identifyLocalizableComponent(Component&) { return false; }
    static void identifyIgnoredLocalization() {}
};

}  // namespace zel::game
