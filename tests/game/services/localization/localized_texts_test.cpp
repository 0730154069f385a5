/*
 * Runs localized titles, string holders, text adapters and locale gates in a small world whose
 * content folder holds English and Spanish string tables. A title hands its table name and entry
 * id to the StringBinding beside a Text, and the binding sends the resolved string to that Text
 * through setText. Selecting a locale makes the binding resolve again. Results arrive some frames
 * later, so the tests step the world between a change and its check.
 */
#include "game/services/localization/localized_texts.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/preferences/preferences.hpp"
#include "support/temp_folder.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

/// The title text of a screen: the template wires the binding's text into it.
constexpr const char* kTitle = R"(
name: Title
components:
  - Text
  - StringBinding:
      enabled: false
      textResolved: [{target: /:Text, call: setText}]
)";

// Writes the string tables into a temporary folder before each test and clears the global
// localization state after it.
class LocalizedTexts : public zel::testing::WorldTest {
protected:
    LocalizedTexts() {
        registerEngineTypes();
        Preferences::install(nullptr);
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n  - {name: Español, code: es}\n");
        // The larger id is 2^53 + 1, the first whole number a double cannot hold. Id 42 is used
        // again in the UI tables for another text, so an id means something only together with its
        // table.
        content.write("strings/Levels/en.yaml", R"(asset: StringTable
entries:
  - {id: 42, key: WaveHello, text: Wave hello!!}
  - {id: 9007199254740993, key: StarJump, text: Star jump}
)");
        content.write("strings/Levels/es.yaml", R"(asset: StringTable
entries:
  - {id: 42, key: WaveHello, text: ¡Saluda!}
  - {id: 9007199254740993, key: StarJump, text: salto de estrella}
)");
        content.write("strings/UI/en.yaml", "asset: StringTable\nentries:\n  - {id: 42, key: Retry, text: Retry}\n");
        content.write("strings/UI/es.yaml",
                      "asset: StringTable\nentries:\n  - {id: 42, key: Retry, text: Reintentar}\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    ~LocalizedTexts() override {
        // Instance is static and would outlive the test, so a later test could meet a manager from
        // this one.
        LocalizationManager::Instance = nullptr;
        Preferences::install(nullptr);
    }
    // Builds a title from its plain text and entry id; id 0 stands for no entry.
    static LocalizedTitle titled(std::string text, std::int64_t id, std::string table = "Levels") {
        LocalizedTitle t;
        t.title = std::move(text);
        t.localizedTitle = LocalizedString{std::move(table), id, {}};
        return t;
    }
    zel::testing::TempFolder content;
};

TEST_F(LocalizedTexts, ATitleFollowsTheLanguageThroughItsBinding) {
    Object& o = spawn(kTitle);
    auto& text = *o.getComponent<Text>();
    titled("Wave hello", 42).setTitle(text);
    EXPECT_EQ(text.text(), "Wave hello") << "the plain title shows while the table loads";
    step(2);
    EXPECT_EQ(text.text(), "Wave hello!!");
    Localization::selectLocale("es");
    step(2);
    EXPECT_EQ(text.text(), "¡Saluda!");

    titled("Plain", 0).setTitle(text);  // no entry: the binding stops
    EXPECT_FALSE(o.getComponent<StringBinding>()->enabled());
    Localization::selectLocale("en");
    step(2);
    EXPECT_EQ(text.text(), "Plain");
}

TEST_F(LocalizedTexts, WithoutABindingThePlainTitleShows) {
    Object& o = spawn("name: Bare\ncomponents: [Text]");
    titled("Wave hello", 42).setTitle(*o.getComponent<Text>());
    step(2);
    EXPECT_EQ(o.getComponent<Text>()->text(), "Wave hello");
}

TEST_F(LocalizedTexts, AUiTitleBindsIntoUiEvenAfterACopyIntoAPlainTitle) {
    UILocalizedTitle ui;
    ui.title = "Retry";
    ui.localizedTitle = LocalizedString{"Levels", 42, {}};
    LocalizedTitle copied = ui;
    // Assignment is checked apart from copy construction, since C++ uses separate functions for
    // the two.
    LocalizedTitle assigned;
    assigned = ui;
    EXPECT_EQ(ui.getTableReference(), "UI");
    EXPECT_EQ(copied.getTableReference(), "UI");
    EXPECT_EQ(assigned.getTableReference(), "UI");
    Object& o = spawn(kTitle);
    // The stored string names Levels, where id 42 would give "¡Saluda!" in Spanish. Getting
    // "Reintentar" shows that the UI table won, even through the plain copy.
    copied.setTitle(*o.getComponent<Text>());
    Localization::selectLocale("es");
    step(2);
    EXPECT_EQ(o.getComponent<Text>()->text(), "Reintentar");

    // An empty table name falls back to Levels, and the fallback leaves an error in the log.
    EXPECT_EQ(titled("x", 5, "").getTableReference(), "Levels");
    EXPECT_TRUE(log.contains("Unable to fine table reference name", LogLevel::Error));
}

TEST_F(LocalizedTexts, EmptinessNeedsBothAnEntryAndAText) {
    EXPECT_TRUE(titled("Hi", 0).isEmpty());
    EXPECT_TRUE(titled("", 7).isEmpty());
    EXPECT_FALSE(titled("Hi", 7).isEmpty());
    // Negative ids count as no entry, just as 0 does.
    EXPECT_TRUE(titled("Hi", -3).isEmpty());
}

TEST_F(LocalizedTexts, KeyIdsKeepAllSixtyFourBitsFromTemplateToLookup) {
    Object& o = spawn(R"(
name: Level
components:
  - {LocalizationManager: {}}
  - {SetTitle: {title: Star, localizedString: {table: Levels, id: 9007199254740993}}}
)");
    LocalizableStringHolder* holder = o.getComponent<LocalizedStringComponent>();
    ASSERT_TRUE(holder);
    // Had the id passed through a double on its way from the template, it would have come back as
    // 9007199254740992 and matched no entry.
    EXPECT_EQ(holder->getLocalizedStringKeyId(), 9007199254740993);
    EXPECT_EQ(holder->getLocalizationFallbackString(), "Star");
    auto& manager = *LocalizationManager::Instance;
    step();
    EXPECT_EQ(manager.getLevelString("StarJump", "fallback"), "fallback") << "not published on its first frame";
    // A reverse lookup gives 0 when the text is not found, the same value that marks a missing
    // entry.
    EXPECT_EQ(manager.findLevelStringKeyId("Star jump"), 0);
    step(2);
    EXPECT_EQ(manager.getLevelString("StarJump", "fallback"), "Star jump");
    EXPECT_EQ(manager.getUiString("Missing", "fallback"), "fallback");
    EXPECT_EQ(manager.findLevelStringKeyId("Star jump"), 9007199254740993);
    holder->setLocalizedString("UI", 42);
    EXPECT_EQ(holder->getLocalizedString(), (LocalizedString{"UI", 42, {}}));
}

TEST_F(LocalizedTexts, UpperCaseWorksOnWholeLetters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"wave hello", "WAVE HELLO"},
        {"¡qué niña más ágil!", "¡QUÉ NIÑA MÁS ÁGIL!"},
        {"łódź", "ŁÓDŹ"},
        {"straße 3 ÷ 4", "STRAßE 3 ÷ 4"},
        {"😀 ok", "😀 OK"},
    };
    // Letters need different offsets: ñ (U+00F1) becomes Ñ (U+00D1), 32 lower, but ł (U+0142)
    // becomes Ł (U+0141), one lower. The sign ÷ (U+00F7) sits among the small letters, and taking
    // 32 from it would give ×, so it must be left out. ß stays as it is.
    for (auto& c : cases) EXPECT_EQ(upperCase(c.in), c.out) << c.in;
}

TEST_F(LocalizedTexts, AdaptersRewriteEachResolvedText) {
    Object& o = spawn(R"(
name: Title
components:
  - Text
  - StringBinding:
      stringReference: {table: Levels, id: 42}
      textResolved: [{target: /:Text, call: setText}]
  - CapitalizeLocalizedText
  - RemoveExclamationMarksFromLocalizedText
)");
    step(2);
    // "Wave hello!!" loses both marks and is capitalized, so the two adapters work on the same
    // text.
    EXPECT_EQ(o.getComponent<Text>()->text(), "WAVE HELLO");
    Localization::selectLocale("es");
    step(2);
    // Only the closing mark goes; the opening ¡ is a different character and stays.
    EXPECT_EQ(o.getComponent<Text>()->text(), "¡SALUDA");
}

TEST_F(LocalizedTexts, LocaleGatesActOnTheChosenLanguageOnly) {
    Localization::selectLocale("es");
    Object& o = spawn(R"(
name: Label
components:
  - Text
  - {Holder: {enabled: false}}
  - {EnableForLocale: {locale: es, component: /:Holder}}
  - {EnableForLocale: {locale: ES, component: /:Text}}
)");
    // Switched off by hand so that the ES gate would visibly turn it on if it matched the chosen
    // es.
    o.getComponent<Text>()->setEnabled(false);
    step();
    EXPECT_TRUE(o.getComponent<zel::testing::Holder>()->enabled());
    EXPECT_FALSE(o.getComponent<Text>()->enabled()) << "codes compare exactly";
}

}  // namespace
}  // namespace zel::game
