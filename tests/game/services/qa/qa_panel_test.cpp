/*
 * Drives the QA panel much as a tester would, by calling its handlers by name or clicking its
 * generated rows, then reads back the labels, feature flags and stored preferences. A press
 * changes a flag, saves it and rewrites the line's label, and some lines also update the shading,
 * haptics or language. Most handlers ignore presses during the panel's first second, so the tests
 * usually step past it first. Flags, managers and preferences are reached through static pointers,
 * which the fixture sets up and clears around each test.
 */
#include "game/services/qa/qa_panel.hpp"

#include "../../flow/screens/screens_fixture.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "game/meta/notifications/welcome_back.hpp"
#include "game/services/haptics/haptic_tuning_ui.hpp"
#include "game/services/haptics/vibration_manager.hpp"
#include "game/services/qa/ad_tuning_ui.hpp"
#include "game/services/shading/shading_manager.hpp"

#include <set>

#include "support/temp_folder.hpp"

namespace zel::game {
namespace {

// Each name in ZEL_QA_LABELS becomes a string here, so a label added to that list is picked up by
// the fixture and the checks below without another edit.
const char* const kLabels[] = {
#define ZEL_QA_LABEL_NAME(name) #name,
    ZEL_QA_LABELS(ZEL_QA_LABEL_NAME)
#undef ZEL_QA_LABEL_NAME
};

// Gives each test an empty in-memory preference store and known app versions, and offers helpers
// to build the panel, press a line and read a label.
class QaPanel : public ScreensTest {
protected:
    // Preferences receives a bare pointer, so ownership stays with the fixture and the store has
    // to live as long as it is installed.
    QaPanel() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        FeatureFlags& f = flags();
        f.currentAppVersion = 1.5f;
        f.originalAppVersion = 1;
    }
    // A destructor's body runs before the members are destroyed, so Preferences lets go of the
    // store while it still exists.
    ~QaPanel() override {
        ShadingManager::Instance = nullptr;
        CurrencyManager::Instance = nullptr;
        Localization::reset();
        Preferences::install(nullptr);
    }

    std::unique_ptr<PreferenceStore> store;

    /// The panel with one text per label, each on a child named for its label, and the overlay template.
    ProductionDebugConsoleUI& panel(bool pastFirstSecond = true) {
        // Writes the template from the label names. For "ostrel" the field line is ostrel:
        // "/ostrel:Text" and the matching child is named ostrel, which is also how label() finds
        // it later.
        std::string fields, children;
        for (const char* l : kLabels) {
            fields += std::string("      ") + l + ": \"/" + l + ":Text\"\n";
            children += std::string("  - {name: ") + l + ", components: [RectTransform, Text]}\n";
        }
        makeTemplate("name: Ad tuning\ncomponents: [RectTransform, Canvas, AdManagerDebugUI]");
        Object& o = spawn("name: QA\ncomponents:\n  - RectTransform\n  - Canvas\n  - ProductionDebugConsoleUI:\n" +
                          fields + "children:\n" + children);
        step();
        // The tests run 60 frames to the second, so 61 more frames end just past the first second,
        // when presses start to count.
        if (pastFirstSecond) step(61);
        return *o.getComponent<ProductionDebugConsoleUI>();
    }
    // Calls the handler through its type description, by name, as a template would wire it. A
    // failed ASSERT here only leaves press(), so the calling test goes on after an unknown
    // handler.
    static void press(ProductionDebugConsoleUI& p, const char* handler) {
        const OperationInfo* op = Types::get<ProductionDebugConsoleUI>().findOperation(handler);
        ASSERT_TRUE(op) << handler;
        op->invoke(static_cast<Entity*>(&p), Value());
    }
    static std::string label(ProductionDebugConsoleUI& p, const char* name) {
        return p.object().find(name)->getComponent<Text>()->text();
    }
};

// Checks the table of lines against the type descriptions. Handlers and flags are given there as
// strings, so a misspelt one would still compile and only shows up here.
TEST_F(QaPanel, EveryLineNamesADescribedLabelHandlerAndBoolSwitch) {
    const TypeInfo& panelType = Types::get<ProductionDebugConsoleUI>();
    const TypeInfo& flagsType = Types::get<FeatureFlags>();
    std::set<std::string> handlers;
    int labelled = 0;
    for (const auto& row : ProductionDebugConsoleUI::panelRows()) {
        if (row.label) ++labelled;
        if (row.handler) {
            // insert() reports false for a name already in the set, so two lines sharing a handler
            // fail here.
            EXPECT_TRUE(handlers.insert(row.handler).second) << row.handler;
            EXPECT_TRUE(panelType.findOperation(row.handler)) << row.handler;
        }
        if (row.flag) {
            const FieldInfo* f = flagsType.findField(row.flag);
            // An ASSERT, because the next line reads through the pointer.
            ASSERT_TRUE(f) << row.flag;
            EXPECT_EQ(f->kind, &kindOf<bool>()) << row.flag;
        }
        // A line with both a label and a handler needs a prefix or a text function, or there would
        // be nothing to write in its label after a press.
        EXPECT_TRUE(row.prefix || row.text || !row.label || !row.handler) << (row.handler ? row.handler : "a line");
    }
    // These totals are fixed on purpose: adding or removing a line means changing them here, and
    // the row count in the paging test may change too.
    EXPECT_EQ(labelled, 59);
    EXPECT_EQ(std::size(kLabels), 59u);
    EXPECT_EQ(handlers.size(), 58u);  // with the locale, coins and two overlay buttons: all the panel's buttons
    for (const char* l : kLabels) EXPECT_TRUE(panelType.findField(l)) << l;
}

TEST_F(QaPanel, APlainLineFlipsItsSwitchSavesAtOnceAndRewritesItsLabel) {
    ProductionDebugConsoleUI& p = panel();
    EXPECT_EQ(label(p, "abLevelOrderText"), "AB: Level Order: OFF");
    EXPECT_EQ(label(p, "fixSfxOverlayingAdText"), "Fix Sfx Overlaing Ad: OFF");
    press(p, "toggleABLevelOrderText");
    EXPECT_TRUE(FeatureFlags::Instance->abLevelOrder);
    EXPECT_EQ(label(p, "abLevelOrderText"), "AB: Level Order: ON");
    // The default given is the opposite of the expected value, here and in the read after the
    // second press, so a key that was never saved cannot pass.
    EXPECT_EQ(Preferences::getInt(FeatureFlags::AB_LEVEL_ORDER_CONFIG_KEY, 0), 1);
    press(p, "toggleABLevelOrderText");
    EXPECT_FALSE(FeatureFlags::Instance->abLevelOrder);
    EXPECT_EQ(Preferences::getInt(FeatureFlags::AB_LEVEL_ORDER_CONFIG_KEY, 1), 0);
    // A switch with no label changes all the same.
    press(p, "toggleABEasierGameText");
    EXPECT_TRUE(FeatureFlags::Instance->easierGame);
}

TEST_F(QaPanel, TapsInTheFirstSecondChangeNothingButCoinsAndLanguage) {
    CurrencyManager& coins = manager<CurrencyManager>("CurrencyManager");
    // Passing false stops after a single frame, well inside the first second.
    ProductionDebugConsoleUI& p = panel(false);
    FeatureFlags& f = *FeatureFlags::Instance;
    EXPECT_FALSE(p.validate());
    press(p, "toggleABMusic");
    press(p, "toggleABOstrelText");
    press(p, "showAdStats");
    EXPECT_FALSE(f.music);
    EXPECT_EQ(f.ostrelSeconds, 0);
    EXPECT_FALSE(TransformUtils::findInScene<AdManagerDebugUI>(2, true));
    // The ignored press must leave no key behind either; a stored value would outlast this panel.
    EXPECT_FALSE(Preferences::hasKey(FeatureFlags::AB_MUSIC));
    // Adding coins does not wait for the first second, unlike the three presses above.
    press(p, "clickAddCoinsText");
    EXPECT_EQ(coins.count, 300);
    step(61);
    EXPECT_TRUE(p.validate());
    press(p, "toggleABMusic");
    EXPECT_TRUE(f.music);
    EXPECT_EQ(label(p, "musicText"), "Music: ON");
}

/// Presses of one line from a starting state, and its label after each.
struct Cycle {
    // Found by name in the panel's type description, so it must match the method exactly.
    const char* handler;
    const char* label;
    // A plain function pointer, so the lambdas given for it cannot capture anything; they change
    // only the flags passed in.
    void (*setUp)(FeatureFlags&);
    // One entry for each press, so the length of the list is also the number of presses.
    std::vector<std::string> texts;
};

TEST_F(QaPanel, MultiStateLinesStepThroughTheirCycles) {
    // Most lists run until the line is off or back at its first state. Ostrel goes through 5, 7
    // and 10 seconds with RV off, again with RV on, then off: 3 × 2 + 1 = 7 presses. The no-touch
    // delay starts at 3, a value outside its cycle, and the first press still lands on 7. The
    // start seed begins at 2, so one press gives 3 and the next switches it off.
    const Cycle cycles[] = {
        {"toggleABOstrelText",
         "ostrel",
         [](FeatureFlags&) {},
         {"Ostrel: ON (5) RV: OFF", "Ostrel: ON (7) RV: OFF", "Ostrel: ON (10) RV: OFF", "Ostrel: ON (5) RV: ON (5)",
          "Ostrel: ON (7) RV: ON (5)", "Ostrel: ON (10) RV: ON (5)", "Ostrel: OFF"}},
        {"toggleAdDelayWhenNoTouchText",
         "adDelayWhenNoTouchText",
         [](FeatureFlags& f) { f.adDelayWhenNoTouch = 3; },
         {"No Touch Ad: 7 sec", "No Touch Ad: 10 sec", "No Touch Ad: 15 sec", "No Touch Ad: OFF",
          "No Touch Ad: 7 sec"}},
        {"toggleABWifiRequiredText",
         "wifiRequiredText",
         [](FeatureFlags&) {},
         {"Wifi Required: ON\nReachable", "Wifi Required: ON (Strict)\nReachable", "Wifi Required: OFF\nReachable"}},
        {"toggleABLevelsOn", "levelsOn", [](FeatureFlags&) {}, {"Levels On: 0", "Levels On: 1", "Levels On: 0"}},
        {"toggleABBrushing",
         "brushing",
         [](FeatureFlags&) {},
         {"Vibration: Brushing", "Vibration: Continuous", "Vibration: OFF", "Vibration: Brushing"}},
        {"toggleABToonShading",
         "toonShading",
         [](FeatureFlags&) {},
         {"Toon Shading: ON (BROKEN)", "Toon Shading: ON (FIX)", "Toon Shading: ON (FIX & NO CATS)",
          "Toon Shading: OFF"}},
        {"toggleABCurrencyMultiplier",
         "currencyMultiplierText",
         [](FeatureFlags&) {},
         {"Currency Multipier: ON", "Currency Multipier: ON (After Story)", "Currency Multipier: OFF"}},
        {"toggleABCareCenter",
         "careCenterText",
         [](FeatureFlags&) {},
         {"Care Center: ON", "Care Center: ON (Later)", "Care Center: OFF"}},
        {"toggleABNotificationsText",
         "notificationsText",
         [](FeatureFlags& f) { f.requireDelayForNotifs = true; },
         {"Notifications : ON (1)", "Notifications : ON (1) double", "Notifications : ON (2)",
          "Notifications : ON (2) double", "Notifications : OFF", "Notifications : ON (1)"}},
        {"toggleABMonsters",
         "monstersText",
         [](FeatureFlags&) {},
         {"Monsters: EarlyWithBonus", "Monsters: PartOfLevelsWithBonus", "Monsters: Early", "Monsters: Later",
          "Monsters: PartOfLevels", "Monsters: Bonus", "Monsters: OFF"}},
        {"toggleABEndGameRandomizationSeedText",
         "endGameRandomizationSeedText",
         [](FeatureFlags&) {},
         {"End Game Seed: ON (0)", "End Game Seed: ON (1)", "End Game Seed: ON (2)", "End Game Seed: ON (3)",
          "End Game Seed: OFF"}},
        {"toggleABStartGameRandomizationSeedText",
         "startGameRandomizationSeedText",
         [](FeatureFlags& f) { f.startGameRandomizationSeed = 2; },
         {"Start Game Seed: ON (3)", "Start Game Seed: OFF"}},
    };
    for (const Cycle& c : cycles) {
        ProductionDebugConsoleUI& p = panel();
        // Runs after panel() so that the first press meets exactly this state. Instance is read
        // anew for each case because the flags are set up again at the end of the loop.
        c.setUp(*FeatureFlags::Instance);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            press(p, c.handler);
            EXPECT_EQ(label(p, c.label), c.texts[i]) << c.handler << " press " << i + 1;
        }
        // The old panel goes and the flags are set up again before the next case, so a cycle that
        // ends switched on, such as the notifications one, does not leak into the next.
        destroy(p.object());
        manager<FeatureFlags>("FeatureFlags");
        step();
    }
}

TEST_F(QaPanel, TheMonstersLineMovesOnlyTheFirstSwitchThatIsOn) {
    ProductionDebugConsoleUI& p = panel();
    FeatureFlags& f = *FeatureFlags::Instance;
    // Two switches are on at once, a mix the cycle itself does not produce. Early comes before
    // Bonus in the order, so the press turns Early into Later and leaves the bonus switch as it
    // was.
    f.monstersEarly = f.bonusLevels = true;
    press(p, "toggleABMonsters");
    EXPECT_FALSE(f.monstersEarly);
    EXPECT_TRUE(f.monstersLater);
    EXPECT_TRUE(f.bonusLevels);
    EXPECT_FALSE(f.monstersEarlyWithBonus || f.monstersPartOfLevelsWithBonus || f.monstersPartOfLevels);
    // Leaving the strict-off state of notifications clears the delay requirement and keeps double off.
    f.requireDelayForNotifs = true;
    f.notificationDays = 0;
    press(p, "toggleABNotificationsText");
    EXPECT_FALSE(f.requireDelayForNotifs);
    EXPECT_TRUE(f.notifications);
}

TEST_F(QaPanel, TheFourUnrelatedLinesAndTheToonLineDecideTheShadingAgain) {
    ShadingManager& shading = *spawn("name: Shading\ncomponents: [ShadingManager]").getComponent<ShadingManager>();
    ProductionDebugConsoleUI& p = panel();
    FeatureFlags& f = *FeatureFlags::Instance;
    // Set directly on the flags, so the shading manager has not heard of it. It stays standard
    // until some line makes it decide again, which is what the rest of the test looks for.
    f.toonShader = true;
    press(p, "toggleABMusic");
    EXPECT_FALSE(shading.isToon()) << "an ordinary line leaves the shading alone";
    for (const char* handler : {"toggleABSpecialLevels", "toggleABFasterContinueBtn", "toggleABFasteSecondContinueBtn",
                                "toggleABAllowEasyBasedOnLevelDurationBtn"}) {
        // Back to standard before each press; otherwise the first handler would turn toon on and
        // the others would pass without doing anything.
        shading.forceStandard();
        ASSERT_FALSE(shading.isToon());
        press(p, handler);
        EXPECT_TRUE(shading.isToon()) << handler;
    }
    // Toon from fix and no-cats goes to off, and the shading follows.
    f.toonShaderFix = f.noToonShaderForCats = true;
    press(p, "toggleABToonShading");
    EXPECT_FALSE(f.toonShader);
    EXPECT_FALSE(shading.isToon());
}

// Flags and managers are filled in before the panel is made, since no line is pressed here to
// rewrite a label.
TEST_F(QaPanel, FactsAndTheirNumbersAreWrittenPlainly) {
    FeatureFlags& f = *FeatureFlags::Instance;
    f.isTestActive = true;
    f.activeTestKey = "Ostrel";
    f.activeTestValue = 2;
    f.notifications = true;
    NotificationManager& n = manager<NotificationManager>("NotificationManager");
    n.issuedNotification = "Come back 😘";
    f.hapticsDefinitionIndex = 3;
    f.testHapticsForLowEndDevices = true;
    ProductionDebugConsoleUI& p = panel();
    EXPECT_EQ(label(p, "versionText"), "v0.1.0");
    EXPECT_EQ(label(p, "notificationText"), "Issued notification: Come back 😘");
    // The current version comes before the original one, and whole numbers carry no decimals, so
    // 1.5 and 1 give "1.5/1". The two spaces at the end belong to the expected text.
    EXPECT_EQ(label(p, "levelCompatibilityVersionText"), "App Version: 1.5/1 (prod, test: Ostrel (2))  ");
    EXPECT_EQ(label(p, "hapticsIndexText"), "Haptics Index: 3 (low end)");
    EXPECT_EQ(label(p, "localeText"), "English");
    // Cleared here because the QaPanel destructor does not touch this pointer.
    NotificationManager::Instance = nullptr;
}

TEST_F(QaPanel, WithAWelcomeBackModelTheNotificationLineShowsItsSchedule) {
    zel::testing::TempFolder content;
    content.write("meta/welcome_back.yaml", "asset: SeasonalRewardModel\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    GameManager& gm = gameManager();
    gm.seasonalModel = world.resources().load<SeasonalRewardModel>("meta/welcome_back");
    ASSERT_TRUE(gm.seasonalModel);
    gm.seasonalModel->scheduledDelayBeforeNotification = 48;
    gm.seasonalModel->hoursSinceLastLaunch = 30;
    // The id, the issue count and the attempts are read from preferences, while the delay and the
    // hours come from the model's own fields. Each number is different, so a swapped pair would
    // show in the text.
    Preferences::setInt(SeasonalRewardModel::CONFIG_NOTIFICATION_ID, 4);
    Preferences::setInt(SeasonalRewardModel::CONFIG_ISSUED_NOTIFICATION_COUNT, 1);
    Preferences::setInt(SeasonalRewardModel::CONFIG_ATTEMP_COUNT, 2);
    FeatureFlags::Instance->notifications = true;
    manager<NotificationManager>("NotificationManager").issuedNotification = "Come back";
    ProductionDebugConsoleUI& p = panel(false);
    // The schedule replaces the message, so "Come back" does not appear. The label is already
    // written on the panel's first frame.
    EXPECT_EQ(label(p, "notificationText"),
              "Notification id: 4 delay: 48 issues count: 1 Hours since last launch: 30 Attempts: 2");
    NotificationManager::Instance = nullptr;
}

TEST_F(QaPanel, TheLanguageLineCyclesTheOfferedLanguagesAndAloneReselectsIt) {
    ProductionDebugConsoleUI& p = panel(false);
    ASSERT_EQ(Localization::locales().size(), 1u) << "with no content, English alone is offered";
    // With one language the cycle wraps straight back to it, so the press must leave English
    // selected.
    press(p, "handleLocaleClick");
    EXPECT_EQ(Localization::selectedLocale().code, "en");
    EXPECT_EQ(label(p, "localeText"), "English");

    zel::testing::TempFolder content;
    content.write("strings/locales.yaml",
                  "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n  - {name: Español, code: es}\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    // The list of languages was already asked for while there was no content, so localization is
    // reset before the new folder can count.
    Localization::reset();
    // English is selected at the start, so the first press gives Español, the second wraps round
    // to English and the third shows that the cycle goes on.
    for (const char* expected : {"Español", "English", "Español"}) {
        press(p, "handleLocaleClick");  // in the first second too
        EXPECT_EQ(label(p, "localeText"), expected);
        EXPECT_EQ(Localization::selectedLocale().name, expected);
    }
}

TEST_F(QaPanel, EachOverlayButtonOpensOneOverlay) {
    ProductionDebugConsoleUI& p = panel();
    p.adManagerDebugUITemplate = makeTemplate("name: Ad tuning\ncomponents: [RectTransform, Canvas, AdManagerDebugUI]")
                                     .getComponent<AdManagerDebugUI>();
    p.hapticSensitivityDebugUITemplate =
        makeTemplate("name: Haptics tuning\ncomponents: [RectTransform, Canvas, HapticSensitivityDebugUI]")
            .getComponent<HapticSensitivityDebugUI>();
    // The second round asks for overlays that are already open and must not add more. The step at
    // the end of each round lets the world settle before the next.
    for (int i = 0; i < 2; ++i) {
        press(p, "showAdStats");
        press(p, "showHapticSensitivityDebugUITemplate");
        step();
    }
    // The templates hold the same components but are not counted by findAll, so 1 means a single
    // open overlay.
    EXPECT_EQ(world.findAll<AdManagerDebugUI>().size(), 1u);
    EXPECT_EQ(world.findAll<HapticSensitivityDebugUI>().size(), 1u);
}

TEST_F(QaPanel, TheHapticsLineStepsThroughTheStoredTuningsAndOff) {
    ProductionDebugConsoleUI& p = panel();
    FeatureFlags& f = *FeatureFlags::Instance;
    HapticStorage& storage = HapticStorage::getInstance();
    // Starts one below the top, so three presses cover both edges: up to the highest index, on to
    // -1 for off, then back to 0.
    f.hapticsDefinitionIndex = storage.getMaxIndex() - 1;
    press(p, "toggleABHaptics");
    EXPECT_EQ(f.hapticsDefinitionIndex, storage.getMaxIndex());
    // The flag and the storage keep separate indexes, and a press has to move both.
    EXPECT_EQ(storage.getIndex(), storage.getMaxIndex());
    press(p, "toggleABHaptics");
    EXPECT_EQ(label(p, "hapticsIndexText"), "Haptics Index: -1");
    EXPECT_EQ(storage.getIndex(), -1);
    press(p, "toggleABHaptics");
    EXPECT_EQ(label(p, "hapticsIndexText"), "Haptics Index: 0");
    // The default is -1, so a missing key cannot be taken for the saved 0.
    EXPECT_EQ(Preferences::getInt(FeatureFlags::AB_HAPTICS_DEF_INDEX, -1), 0);
}

// Here the panel gets a parent for its rows and a page size in place of ready-made labels, so it
// builds the rows itself from the row template.
TEST_F(QaPanel, LinesAreMadeFromTheListAndShownAPageAtATime) {
    makeTemplate(R"(
name: Row
components: [RectTransform, Image, Button]
children:
  - {name: Label, components: [RectTransform, Text]}
)");
    Object& o = spawn(R"(
name: QA
components:
  - RectTransform
  - Canvas
  - ProductionDebugConsoleUI: {rows: "/Rows:RectTransform", rowsPerPage: 12, pageText: "/Page:Text"}
children:
  - {name: Rows, components: [RectTransform, VerticalLayoutGroup]}
  - {name: Page, components: [RectTransform, Text]}
)");
    auto& p = *o.getComponent<ProductionDebugConsoleUI>();
    p.rowTemplate = makeTemplate(R"(
name: Row
components: [RectTransform, Image, Button]
children:
  - {name: Label, components: [RectTransform, Text]}
)");
    // The rows have to exist before they are counted, and the clicks further down count only after
    // the first second.
    step(62);
    Transform& rows = *o.transform().find("Rows");
    ASSERT_EQ(rows.childCount(), 58u);  // 55 labelled switch lines and the three without a label
    // 58 rows at 12 a page fill four pages with 48 and leave 10 for a fifth.
    EXPECT_EQ(p.pageCount(), 5);
    EXPECT_EQ(textOf(*o.find("Page")), "1 / 5");
    // Rows on other pages stay as inactive children, so childCount() is the same on each page and
    // only the active ones tell what is shown. Each true adds 1.
    auto shown = [&] {
        int n = 0;
        for (size_t i = 0; i < rows.childCount(); ++i) n += rows.child(i).object().activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 12);
    // A row with a handler is named after it, which lets the test find this one while it is hidden
    // on the first page.
    Object& music = *o.find("Rows/toggleABMusic");
    EXPECT_FALSE(music.activeSelf());
    p.nextPage();
    EXPECT_TRUE(music.activeSelf());
    EXPECT_EQ(textOf(*music.find("Label")), "Music: OFF");
    music.getComponent<Button>()->click();
    EXPECT_TRUE(FeatureFlags::Instance->music);
    EXPECT_EQ(textOf(*music.find("Label")), "Music: ON");
    // One page was turned above, so three more lead from page 2 to page 5, which holds the last 10
    // rows.
    for (int i = 0; i < 3; ++i) p.nextPage();
    EXPECT_EQ(shown(), 10);
    // This row goes by its text instead of a handler name. It is clicked through its button, and
    // it still flips its flag and rewrites its label.
    Object& thick = *o.find("Rows/Thicker circles");
    EXPECT_TRUE(thick.activeSelf());
    EXPECT_EQ(textOf(*thick.find("Label")), "Thicker circles: OFF");
    thick.getComponent<Button>()->click();
    EXPECT_TRUE(FeatureFlags::Instance->useThickerCircleHints);
    EXPECT_EQ(textOf(*thick.find("Label")), "Thicker circles: ON");
    // Paging wraps at both ends: forward from page 5 to page 1, then back from page 1 to page 5.
    p.nextPage();
    EXPECT_EQ(textOf(*o.find("Page")), "1 / 5");
    p.previousPage();
    EXPECT_EQ(textOf(*o.find("Page")), "5 / 5");
}

}  // namespace
}  // namespace zel::game
