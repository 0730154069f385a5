/*
 * Resolves table references to text and applies the result to labels, voice-overs and fonts.
 * Titles write their plain text first and then hand over to a StringBinding, which supplies the
 * localized text. The small components listen to that binding and also run once on creation, so
 * they handle text that is already there. Direct lookups by key go through the manager's two
 * tables and give the caller's fallback until those are loaded. The locale-dependent components
 * check the language once, on their first frame.
 */
#include "game/services/localization/localized_texts.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/services/audio/audio_manager.hpp"

#include <algorithm>

namespace zel::game {

namespace {

// Maps one code point to one code point and returns whatever it does not cover unchanged. For
// example, é at 0xE9 becomes 0xC9, É.
char32_t upperCodePoint(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Below 0xE0 just the micro sign changes, to the Greek capital mu. ß at 0xDF stays, as its
    // usual capital form "SS" would need two code points.
    if (c < 0xE0) return c == 0xB5 ? 0x39C : c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // Latin-1 letters; the division sign stays
    // The capital of ÿ lies outside Latin-1, so subtracting 0x20 would not reach it.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A pairs its letters as upper, lower, except in two runs where the lower comes second.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Capitals are odd in these runs: ł at 0x142 becomes 0x141, while 0x141 stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    // Has to precede the range below, which would turn it into 0x3A2, an unassigned code point.
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // These capitals sit before the basic Cyrillic block, hence the larger step: ё at 0x451
    // becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

std::string localizedText(const LocalizedString& reference, std::string fallback) {
    if (reference.empty()) return fallback;
    const StringTable* table = Localization::result(*Localization::table(reference.table));
    // A nonzero id takes precedence; the key is tried just when the id is 0. An id that is not
    // found does not fall back to the key.
    const StringEntry* entry = !table              ? nullptr
                               : reference.id != 0 ? table->find(reference.id)
                                                   : table->find(std::string_view(reference.key));
    return entry ? entry->text : std::move(fallback);
}

std::string upperCase(const std::string& text) {
    std::u32string chars = decodeUtf8(text);
    for (char32_t& c : chars) c = upperCodePoint(c);
    return encodeUtf8(chars);
}

void LocalizedStringComponent::describe(TypeBuilder<LocalizedStringComponent>& type) {
    type.field("localizedString", &LocalizedStringComponent::localizedString)
        .field("ignoreLocalization", &LocalizedStringComponent::ignoreLocalization);
}

// An id without a table name cannot be looked up, so it is reported as 0.
std::int64_t LocalizedStringComponent::getLocalizedStringKeyId() {
    return localizedString.table.empty() ? 0 : localizedString.id;
}

void LocalizedStringComponent::setLocalizedString(std::string tableName, std::int64_t keyId) {
    // The key is cleared along with the change, so nothing of the former reference remains.
    localizedString = LocalizedString{std::move(tableName), keyId, {}};
}

void LocalizedTitle::describe(TypeBuilder<LocalizedTitle>& type) {
    type.field("title", &LocalizedTitle::title)
        .field("localizedTitle", &LocalizedTitle::localizedTitle)
        .field("ignoreLocalization", &LocalizedTitle::ignoreLocalization);
}

LocalizedTitle& LocalizedTitle::operator=(const LocalizedTitle& other) {
    title = other.title;
    localizedTitle = other.localizedTitle;
    ignoreLocalization = other.ignoreLocalization;
    // The target's own fixed table wins; otherwise it adopts the source's. The pointer is copied,
    // not the characters, so a derived type must point it at text that outlives the titles, as the
    // literal "UI" does.
    if (!fixedTable_) fixedTable_ = other.fixedTable_;
    return *this;
}

std::string LocalizedTitle::getTableReference() const {
    if (fixedTable_) return fixedTable_;
    if (!localizedTitle.table.empty()) return localizedTitle.table;
    // The misspelt line stays: log filters already look for it.
    Log::write(LogLevel::Error, "Unable to fine table reference name");
    return "Levels";
}

void LocalizedTitle::setTitle(Text& text) const { setTitle(text, text.object().getComponent<StringBinding>()); }

void LocalizedTitle::setTitle(Text& text, StringBinding* binding) const {
    std::int64_t keyId = localizedTitle.id;
    text.setText(title);
    if (keyId == 0 || !binding) {
        // A binding left enabled could replace the plain title with the text of its earlier
        // reference.
        if (binding) binding->setEnabled(false);
        return;
    }
    // The reference is set before enabling, so a disabled binding is not switched on with its old
    // entry.
    binding->setReference(LocalizedString{getTableReference(), keyId, {}});
    binding->setEnabled(true);
}

void LocalizedTitle::setTitle(Button& button) const {
    std::vector<Text*> texts;
    TransformUtils::findAll<Text>(&button.transform(), texts, 5, false);
    for (Text* text : texts) setTitle(*text);
}

// A title with plain text but id 0 counts as empty here, although setTitle still shows it.
bool LocalizedTitle::isEmpty() const { return localizedTitle.id < 1 || title.empty(); }

void LocalizationManager::describe(TypeBuilder<LocalizationManager>& type) {
    type.field("uiTableReference", &LocalizationManager::uiTableReference)
        .field("levelTableReference", &LocalizationManager::levelTableReference);
}

// Both tables are held in locals across the waits and assigned together at the end, so a reader
// never finds the first published without the second. A table that gives null leaves its member
// empty, and lookups then return their fallback.
Routine LocalizationManager::doLoadTables() {
    Ref<StringTable> ui = const_cast<StringTable*>(Localization::result(*Localization::table(uiTableReference)));
    co_await nextFrame();
    Ref<StringTable> levels = const_cast<StringTable*>(Localization::result(*Localization::table(levelTableReference)));
    co_await nextFrame();
    uiTable = ui;
    levelTable = levels;
}

std::string LocalizationManager::getUiString(const std::string& key, const std::string& fallback) const {
    return getString(uiTable.get(), key, fallback);
}

std::string LocalizationManager::getLevelString(const std::string& key, const std::string& fallback) const {
    return getString(levelTable.get(), key, fallback);
}

std::string LocalizationManager::getString(const StringTable* table, const std::string& key,
                                           const std::string& fallback) {
    if (!table) return fallback;
    const StringEntry* entry = table->find(std::string_view(key));
    return entry ? entry->text : fallback;
}

// Scans the entries in order, comparing their text in the loaded language. 0 also stands for a
// table that is not loaded.
std::int64_t LocalizationManager::findLevelStringKeyId(const std::string& value) const {
    if (!levelTable) return 0;
    for (const StringEntry& entry : levelTable->entries)
        if (entry.text == value) return entry.id;
    return 0;
}

// The listener ignores the event's string and reads the Text component, so it relies on the
// binding having written the text before it reports.
void CapitalizeLocalizedText::onCreate() {
    text = getComponent<Text>();
    if (auto* binding = getComponent<StringBinding>())
        binding->textResolved.addListener(*this, [this](const std::string&) { apply(); });
    // Covers text that was authored or resolved before the listener was added, and objects with no
    // binding.
    apply();
}

void CapitalizeLocalizedText::apply() {
    if (text) text->setText(upperCase(text->text()));
}

void RemoveExclamationMarksFromLocalizedText::onCreate() {
    text = getComponent<Text>();
    if (auto* binding = getComponent<StringBinding>())
        binding->textResolved.addListener(*this, [this](const std::string&) { apply(); });
    apply();
}

void RemoveExclamationMarksFromLocalizedText::apply() {
    // Text without the mark is left alone, which spares a needless setText.
    if (!text || text->text().find('!') == std::string::npos) return;
    std::string cleaned = text->text();
    // Erasing single bytes cannot damage UTF-8, where an ASCII byte never occurs inside a longer
    // character: "¡Hola!" becomes "¡Hola".
    std::erase(cleaned, '!');
    text->setText(std::move(cleaned));
}

void VoiceOverLocalizedText::onCreate() {
    stringEvent = getComponent<StringBinding>();
    if (stringEvent) stringEvent->textResolved.addListener(*this, [this](const std::string&) { update(); });
    update();
}

void VoiceOverLocalizedText::update() {
    try {
        // Waits for the lookup to finish, so that the key read below belongs to the current
        // reference.
        if (!stringEvent || stringEvent->reference().id <= 0 || !stringEvent->lookupDone()) return;
        const std::string& key = stringEvent->resolvedKey();
        // Just the last key is remembered: keys A, A, B, A play A, B and A again.
        if (key.empty() || key == lastPlayedKey) return;
        // Recorded before playing, so a line that fails or finds no audio manager is not tried
        // again on the next update.
        lastPlayedKey = key;
        if (AudioManager::Instance) AudioManager::Instance->playVoiceOver(key, object());
    } catch (const std::exception& e) {
        Log::write(LogLevel::Error, e.what());
    }
}

void OverrideTextFontForLocale::describe(TypeBuilder<OverrideTextFontForLocale>& type) {
    type.field("locale", &OverrideTextFontForLocale::locale).field("font", &OverrideTextFontForLocale::font);
}

void OverrideTextFontForLocale::onFirstFrame() {
    // Checked once, so choosing another language later neither applies nor undoes the font on this
    // object.
    if (Localization::selectedLocale().code != locale) return;
    if (Text* text = getComponent<Text>()) text->font = font;
}

void EnableForLocale::describe(TypeBuilder<EnableForLocale>& type) {
    type.field("locale", &EnableForLocale::locale).field("component", &EnableForLocale::component);
}

// It never disables anything, so the component has to be authored disabled for the locale to make
// a difference.
void EnableForLocale::onFirstFrame() {
    if (Localization::selectedLocale().code == locale && component) component->setEnabled(true);
}

}  // namespace zel::game
