/*
 * Runs the language picker, its settings button and the text layout adapters against small content
 * files written to a temporary folder. A click on a language button selects the locale, which
 * moves the check mark and changes the flag within the click, while bound texts follow some steps
 * later. Types, content and the starting locale must be set up in that order before anything is
 * spawned. The locale is shared between the components, so one test can change it in the picker
 * and see it on another object.
 */
#include "game/services/localization/language_picker.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/localization/localization.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/game_types.hpp"
#include "game/services/localization/text_adapters.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

// The template is inactive and serves as the source of the copies, which go under Flags in the
// order of languageModels. Tests index the buttons by that order: 0 English, 1 Spanish, 2 French.
constexpr const char* kPicker = R"(
name: Picker
components:
  - RectTransform
  - Canvas
  - LanguageUI:
      languageModels: [languages/english, languages/spanish, languages/french]
      languageButtonTemplate: /Template:LanguageButton
      buttonContainer: /Flags
children:
  - {name: Flags, components: [RectTransform]}
  - name: Template
    active: false
    components: [RectTransform, Image, {LanguageButton: {flagImage: /Template:Image, checkmarkImage: /Template/Check:Image}}]
    children: [{name: Check, components: [RectTransform, Image]}]
)";

class LanguagePicker : public zel::testing::WorldTest {
protected:
    LanguagePicker() {
        // The types come first, because the scene text and the assets name them as strings.
        registerEngineTypes();
        registerLocalizationTypes();
        registerScreensTypes();
        // Done here and again in the destructor, so a test neither depends on the preferences of
        // the one before nor leaves its own behind.
        Preferences::install(nullptr);
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n"
                      "  - {name: Español, code: es}\n  - {name: Français, code: fr}\n");
        // All tables share the id 7, so the reference UI/7 gives Continue, Continuar or Continuer
        // depending on the locale.
        for (auto [code, text] : {std::pair{"en", "Continue"}, {"es", "Continuar"}, {"fr", "Continuer"}})
            content.write(
                std::string("strings/UI/") + code + ".yaml",
                std::string("asset: StringTable\nentries:\n  - {id: 7, key: Continue, text: ") + text + "}\n");
        content.write("ui/flag.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        // "shouty" names the code EN, which differs from the listed en in case alone, to test that
        // codes are compared exactly.
        for (auto [file, code] : {std::pair{"english", "en"}, {"spanish", "es"}, {"french", "fr"}, {"shouty", "EN"}})
            content.write(std::string("languages/") + file + ".yaml",
                          std::string("asset: LanguageModel\nlocale: ") + code + "\nimage: ui/flag\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        // Comes after the content folder is set, since the list of locales is read from it.
        // Starting with Spanish puts the first check mark in the middle, where a default to the
        // first entry would show.
        Localization::selectLocale("es");
    }
    ~LanguagePicker() override { Preferences::install(nullptr); }
    // Reads activeSelf, the mark's own switch, so the answer does not depend on whether a parent
    // is hidden.
    static std::vector<bool> checks(LanguageUI& picker) {
        std::vector<bool> shown;
        for (auto& b : picker.languageButtons()) shown.push_back(b->checkmarkImage->object().activeSelf());
        return shown;
    }
    zel::testing::TempFolder content;
};

TEST_F(LanguagePicker, OneFlagPerLanguageAndTheCheckMarkFollowsAClick) {
    Object& label = spawn(R"(
name: Label
components: [Text, {StringBinding: {stringReference: UI/7, textResolved: [{target: /:Text, call: setText}]}}]
)");
    Object& o = spawn(kPicker);
    auto& picker = *o.getComponent<LanguageUI>();
    step(2);
    ASSERT_EQ(picker.languageButtons().size(), 3u);
    EXPECT_EQ(picker.languageButtons()[0]->model->locale, "en");
    EXPECT_EQ(&picker.languageButtons()[2]->transform().parent()->object(), o.find("Flags"));
    // A copy is named after the template and its locale code.
    EXPECT_EQ(picker.languageButtons()[2]->object().name(), "Template fr");
    EXPECT_TRUE(picker.languageButtons()[0]->flagImage->sprite);
    EXPECT_EQ(checks(picker), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(label.getComponent<Text>()->text(), "Continuar");

    picker.languageButtons()[2]->handleClick();
    // No step in between: the marks and the selected locale change inside handleClick, while the
    // label needs the steps below.
    EXPECT_EQ(checks(picker), (std::vector<bool>{false, false, true})) << "at once";
    EXPECT_EQ(Localization::selectedLocale().code, "fr");
    step(2);
    EXPECT_EQ(label.getComponent<Text>()->text(), "Continuer");
}

TEST_F(LanguagePicker, ACodeThatDiffersOnlyInCaseIsUnknownAndIgnored) {
    Object& o = spawn(kPicker);
    auto& picker = *o.getComponent<LanguageUI>();
    // Replacing the list after the spawn still works, because the buttons are built on a later
    // step; the single button proves it.
    picker.languageModels = {Resources::current().load<LanguageModel>("languages/shouty")};
    step(2);
    ASSERT_EQ(picker.languageButtons().size(), 1u);
    EXPECT_EQ(checks(picker), (std::vector<bool>{false}));
    EXPECT_TRUE(log.contains("Unrecognized locale: languages/shouty", LogLevel::Error));
    // The click on an unknown locale must leave Spanish selected and not fall back to another
    // language.
    picker.languageButtons()[0]->handleClick();
    EXPECT_EQ(Localization::selectedLocale().code, "es");
}

TEST_F(LanguagePicker, TheSettingsButtonShowsTheFlagInUseAndOpensThePicker) {
    Object& picker = makeTemplate(kPicker);
    Object& o = spawn("name: Flag\ncomponents: [RectTransform, Image, LanguageIconButton]");
    auto& icon = *o.getComponent<LanguageIconButton>();
    // The picker is a template and not part of the scene, so the references are set by hand
    // instead of by path.
    icon.languageUiTemplate = picker.getComponent<LanguageUI>();
    icon.flagImage = o.getComponent<Image>();
    step();
    EXPECT_TRUE(icon.flagImage->sprite);
    icon.handleClick();
    step(2);
    LanguageUI* opened = nullptr;
    // The opened picker is a root object of its own. The test for an active one keeps an inactive
    // template from being taken for it.
    for (Object* root : world.activeScene().roots())
        if (root->getComponent<LanguageUI>() && root->activeInHierarchy()) opened = root->getComponent<LanguageUI>();
    ASSERT_TRUE(opened);
    // A choice in the picker shows at once on the button under it.
    icon.flagImage->sprite = nullptr;
    opened->languageButtons()[2]->handleClick();
    EXPECT_TRUE(icon.flagImage->sprite);
}

TEST_F(LanguagePicker, LayoutAdaptersFitTheResolvedText) {
    Object& o = spawn(R"(
name: Badge
components: [RectTransform, Canvas]
children:
  - name: Label
    components:
      - {RectTransform: {sizeDelta: [100, 30]}}
      - {Text: {text: continuar, bestFit: true, maxSize: 40}}
      - {StringBinding: {stringReference: UI/7, textResolved: [{target: /Label:Text, call: setText}]}}
      - {ResizeTextRectTransformToFitText: {margin: 40}}
  - name: Dot
    components: [RectTransform, {PositionImageNextToText: {text: /Label:Text, margin: 40}}]
)");
    Object& label = *o.find("Label");
    auto& text = *label.getComponent<Text>();
    // Adapters first meet the text from the scene, before the binding has resolved UI/7; that text
    // is the one turned into capitals.
    EXPECT_EQ(text.text(), "CONTINUAR") << "the text shown at creation is upper-cased once";
    step(3);
    EXPECT_EQ(text.text(), "Continuar") << "a resolved text keeps its case";
    // Widening can let best fit grow the text; fitted again, the height holds the size and the layout settles.
    label.getComponent<ResizeTextRectTransformToFitText>()->fit();
    // Fitted after the label, because the dot's place depends on the width that the text ends up
    // with.
    o.find("Dot")->getComponent<PositionImageNextToText>()->fit();
    step();
    float width = text.preferredWidth();
    EXPECT_GT(width, 0);
    auto& rect = static_cast<RectTransform&>(label.transform());
    // The box is the text's width plus the margin of 40, and the height of 30 from the scene is
    // left alone.
    EXPECT_NEAR(rect.sizeDelta().x, width + 40, 1e-3);
    EXPECT_EQ(rect.sizeDelta().y, 30);
    auto& dot = static_cast<RectTransform&>(o.find("Dot")->transform());
    // Half the text's width leads from its centre to its right edge, and the margin of 40 comes on
    // top.
    EXPECT_NEAR(dot.anchoredPosition().x, width * 0.5f + 40, 1e-3);
    // Best fit works in pixels while fontSize is in canvas units, so the size is divided by
    // pixelsPerUnit and rounded down to a whole number.
    EXPECT_EQ(float(text.fontSize), std::floor(text.bestFitSize() / text.pixelsPerUnit()));
}

}  // namespace
}  // namespace zel::game
