/*
 * Checks how a label's text follows the chosen language, from table files on disk to the listeners
 * of a binding. The fixture writes small locale and string tables to a temporary folder;
 * useContent() points the world at them, label() spawns a bound object, and step() lets pending
 * table loads finish. Each announced text goes to the heard list and, through the wiring in the
 * template, to a Holder. The chosen language is static state that is also saved in Preferences.
 * The last test reads the real content folder instead.
 */
#include "engine/localization/string_binding.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/preferences/preferences.hpp"
#include "support/temp_folder.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include <filesystem>
#include "support/paths.hpp"

namespace zel::testing {
namespace {

// The binding's event is wired in the template to setText on the Holder beside it, so a test can
// check listeners named in content as well as those added in code.
constexpr const char* kLabel = R"(
name: Label
components:
  - Holder
  - StringBinding:
      stringReference: UI/Continue
      textResolved:
        - {target: /:Holder, call: setText}
)";

class LocalizationTest : public WorldTest {
protected:
    LocalizationTest() {
        // The saved language lives in Preferences, outside the world, so the same call is made
        // before and after each test.
        Preferences::install(nullptr);
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n  - {name: Español, code: es}\n"
                      "  - {name: Français, code: fr}\n  - {name: Deutsch, code: de}\n");
        content.write("strings/UI/en.yaml", R"(asset: StringTable
entries:
  - {id: 1001, key: Continue, text: Continue}
  - {id: 1002, key: CoinsWon, text: "You won {0} coins!"}
)");
        content.write("strings/UI/es.yaml",
                      "asset: StringTable\nentries:\n  - {id: 1001, key: Continue, text: Continuar}\n");
        // Unclosed YAML makes German the damaged table. French is listed as a locale but gets no
        // table file, which makes it the missing one.
        content.write("strings/UI/de.yaml", "asset: StringTable\nentries: [{id: 1001, key: Continue, text: [oops");
    }
    ~LocalizationTest() override { Preferences::install(nullptr); }
    // Kept out of the constructor so that a test can also run without a locale list.
    void useContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }

    /// Spawns the label and counts what its binding announces.
    StringBinding& label() {
        Object& o = spawn(kLabel);
        auto& binding = *o.getComponent<StringBinding>();
        // The listener is added after spawning and would miss a text announced during it. That
        // works because the first text waits for its table to load.
        binding.textResolved.addListener(o, [this](const std::string& t) { heard.push_back(t); });
        holder = o.getComponent<Holder>();
        return binding;
    }
    TempFolder content;
    std::vector<std::string> heard;
    Holder* holder = nullptr;
};

TEST_F(LocalizationTest, LocalesAreOrderedAndTheChoiceIsSaved) {
    useContent();
    ASSERT_EQ(Localization::locales().size(), 4u);
    // The list keeps the order of the file; sorted by name, index 1 would be English.
    EXPECT_EQ(Localization::locales()[1].name, "Español");
    EXPECT_EQ(Localization::selectedLocale().code, "en");
    EXPECT_FALSE(Localization::selectLocale("EN"));  // codes compare exactly
    EXPECT_TRUE(Localization::selectLocale("es"));
    EXPECT_EQ(Preferences::getString(Localization::kPreferenceKey), "es");
    {
        // A new world with the same content starts from the saved choice, so "es" holds without
        // another selectLocale().
        World next;
        next.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        EXPECT_EQ(Localization::selectedLocale().code, "es");
    }
}

TEST_F(LocalizationTest, WithNoListEnglishIsTheOneLanguage) {
    ASSERT_EQ(Localization::locales().size(), 1u);
    EXPECT_EQ(Localization::selectedLocale().code, "en");
}

TEST_F(LocalizationTest, TheBindingAnnouncesOnEnableNewReferenceRefreshAndLocaleChange) {
    useContent();
    StringBinding& binding = label();
    EXPECT_TRUE(heard.empty());  // the table loads asynchronously
    EXPECT_FALSE(binding.lookupDone());
    step();
    EXPECT_EQ(heard, std::vector<std::string>{"Continue"});
    EXPECT_EQ(holder->text, "Continue");  // through the wired listener
    EXPECT_EQ(binding.resolvedKey(), "Continue");

    binding.setReference({"UI", 1002, ""});
    EXPECT_EQ(heard.back(), "You won {0} coins!");  // a loaded table answers at once; braces stay
    binding.refresh();
    // One text came from the first load, one from the new reference and one from refresh(), which
    // announces even when the text is unchanged.
    EXPECT_EQ(heard.size(), 3u);

    // The Spanish table has no entry 1002, so the reference goes back to 1001 before the language
    // changes.
    binding.setReference({"UI", 1001, ""});
    Localization::selectLocale("es");
    step();
    EXPECT_EQ(heard.back(), "Continuar");

    binding.setEnabled(false);
    Localization::selectLocale("en");
    binding.refresh();
    step(2);
    EXPECT_EQ(heard.back(), "Continuar");  // silent while disabled
    size_t before = heard.size();
    binding.setEnabled(true);
    // Enabling announces exactly once, without a step, and in the language chosen while the
    // binding was disabled.
    EXPECT_EQ(heard.size(), before + 1);
    EXPECT_EQ(heard.back(), "Continue");
    EXPECT_EQ(errors(), 0);
}

TEST_F(LocalizationTest, AMissingEntryOrAnEmptyReferenceIsSilent) {
    useContent();
    StringBinding& binding = label();
    step();
    // Drops the text from the first load, so that the list shows only what the references below
    // announce.
    heard.clear();
    // An unknown id, an unknown key and an empty reference. In each case the lookup must still
    // count as done, so a waiting caller can tell "nothing found" from "still loading".
    for (LocalizedString ref :
         {LocalizedString{"UI", 999, ""}, LocalizedString{"UI", 0, "Nothing"}, LocalizedString{}}) {
        binding.setReference(ref);
        step();
        EXPECT_TRUE(binding.lookupDone()) << ref.str();
        EXPECT_TRUE(binding.resolvedKey().empty());
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(LocalizationTest, AMissingOrDamagedTableIsOneErrorLineAndFallsBackToTheKey) {
    useContent();
    for (const char* code : {"fr", "de"}) {
        SCOPED_TRACE(code);
        log.clear();
        heard.clear();
        Localization::selectLocale(code);
        StringBinding& first = label();
        StringBinding& second = label();
        second.setReference({"UI", 1001, ""});
        step(2);
        EXPECT_EQ(heard, std::vector<std::string>{"Continue"});  // the key name; the id-only reference stays silent
        EXPECT_TRUE(first.lookupDone() && second.lookupDone());
        // Two bindings ask for the same broken table, yet its failure is logged once.
        EXPECT_EQ(errors(), 1);
        EXPECT_TRUE(log.contains(std::string("strings/UI/") + code, LogLevel::Error));
        // All labels write to the same heard list, so both must be gone before the next language
        // is selected, or they would announce there too.
        destroyImmediate(first.object());
        destroyImmediate(second.object());
    }
}

TEST_F(LocalizationTest, ReferencesReadFromTextOrAMap) {
    struct Case {
        const char* yaml;
        LocalizedString expected;
    };
    // After the slash, a number is read as an id and anything else as a key. The id
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it through a
    // floating-point number would give a neighbouring id.
    for (auto& c : {Case{"UI/Continue", {"UI", 0, "Continue"}}, Case{"Levels/123", {"Levels", 123, ""}},
                    Case{"{table: UI, id: 9007199254740993}", {"UI", 9007199254740993, ""}},
                    Case{"{table: UI, key: Continue}", {"UI", 0, "Continue"}}, Case{"\"\"", {}}}) {
        Object& o = spawn(std::string("name: L\ncomponents: [{StringBinding: {stringReference: ") + c.yaml + "}}]");
        EXPECT_EQ(o.getComponent<StringBinding>()->stringReference, c.expected) << c.yaml;
    }
    // In turn: no slash, an unknown field, no table name, and a list where text or a map is
    // needed.
    for (const char* bad : {"Continue", "{table: UI, idd: 3}", "{id: 3}", "[UI, 3]"}) {
        // Faults add up in the list, so it is cleared to count those of one reference.
        world.resources().clearFaults();
        world.resources().templateFromText(std::string("name: L\ncomponents: [{StringBinding: {stringReference: ") +
                                           bad + "}}]");
        EXPECT_EQ(world.resources().faults().size(), 1u) << bad;
    }
}

TEST_F(LocalizationTest, TheShippedTablesHaveTheSameEntriesInEveryLanguage) {
    auto root = std::filesystem::path(zel::testing::sourceDir()) / "content";
    world.resources().setContentFolder(std::make_shared<ContentFolder>(root));
    // With no locales the inner loop would check nothing and the test would pass.
    ASSERT_FALSE(Localization::locales().empty());
    for (auto& dir : std::filesystem::directory_iterator(root / "strings")) {
        // Each table is a folder with one file per language, so plain files beside the folders are
        // skipped.
        if (!dir.is_directory()) continue;
        std::string name = dir.path().filename().string();
        auto english = world.resources().load<StringTable>(Localization::tablePath(name, "en"));
        ASSERT_TRUE(english) << name;
        for (auto& locale : Localization::locales()) {
            auto table = world.resources().load<StringTable>(Localization::tablePath(name, locale.code));
            ASSERT_TRUE(table && table->valid()) << name << "/" << locale.code;
            // An equal count together with every English id being found means that no language has
            // extra entries either, as long as ids are unique within a table.
            EXPECT_EQ(table->entries.size(), english->entries.size()) << name << "/" << locale.code;
            for (auto& e : english->entries)
                EXPECT_TRUE(table->find(e.id)) << name << "/" << locale.code << " " << e.key;
        }
    }
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::testing
