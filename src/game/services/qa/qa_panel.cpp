/*
 * Runs the QA panel, whose lines come from the table behind panelRows(). On the first frame it
 * adds the missing lines, fills in the labels and shows one page of them. A press flips the row's
 * switch in FeatureFlags by name or runs the row's step, then refreshes the labels and saves the
 * flags. Coins, language and the two debug overlays have their own handlers. Rows are held by
 * address in listeners, captions and operations, so the table must stay in place while these
 * exist.
 */
#include "game/services/qa/qa_panel.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/localization.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "game/meta/notifications/welcome_back.hpp"
#include "game/services/haptics/haptic_tuning_ui.hpp"
#include "game/services/qa/ad_tuning_ui.hpp"
#include "game/services/shading/shading_manager.hpp"
#include "platform/platform.hpp"

#include <stdexcept>

namespace zel::game {
namespace {

constexpr float kIgnoreTapsSeconds = 1;  ///< After opening, taps change nothing.

/// A plain line's switch, found by name in the switches' own description.
const FieldInfo& switchField(const char* name) {
    const FieldInfo* field = Types::get<FeatureFlags>().findField(name);
    // A misspelt or inaccessible name in the row table throws here instead of leaving a line that
    // silently does nothing.
    if (!field || !field->get || !field->set) throw std::logic_error(std::string("no switch named ") + name);
    return *field;
}

bool readSwitch(const FeatureFlags& flags, const char* name) {
    bool on = false;
    // The accessors take the Entity base, hence the cast before the call.
    switchField(name).get(static_cast<const Entity*>(&flags)).toBool(on);
    return on;
}

void writeSwitch(FeatureFlags& flags, const char* name, bool on) {
    switchField(name).set(static_cast<Entity*>(&flags), Value(on));
}

}  // namespace

void ProductionDebugConsoleUI::describe(TypeBuilder<ProductionDebugConsoleUI>& type) {
    using P = ProductionDebugConsoleUI;
// Expands once for each entry of the label list, so the described field names follow the members'
// names.
#define ZEL_QA_LABEL_DESCRIBE(name) type.field(#name, &P::name);
    ZEL_QA_LABELS(ZEL_QA_LABEL_DESCRIBE)
#undef ZEL_QA_LABEL_DESCRIBE
    type.runTimeField("startTimestamp", &P::startTimestamp)
        .field("adManagerDebugUITemplate", &P::adManagerDebugUITemplate)
        .field("hapticSensitivityDebugUITemplate", &P::hapticSensitivityDebugUITemplate)
        .field("rowTemplate", &P::rowTemplate)
        .field("rows", &P::rows)
        .field("rowsPerPage", &P::rowsPerPage)
        .field("pageText", &P::pageText)
        .runTimeField("page", &P::page_)
        .operation("validate", &P::validate)
        .operation("refreshText", &P::refreshText)
        .operation("clickAddCoinsText", &P::clickAddCoinsText)
        .operation("handleLocaleClick", &P::handleLocaleClick)
        .operation("showAdStats", &P::showAdStats)
        .operation("showHapticSensitivityDebugUITemplate", &P::showHapticSensitivityDebugUITemplate)
        .operation("nextPage", &P::nextPage)
        .operation("previousPage", &P::previousPage);
    // Each row with a handler becomes an operation under that handler's name, with press doing the
    // work. The lambda refers to the row itself, not to a copy.
    for (const Row& row : panelRows())
        if (row.handler) type.operation(row.handler, [&row](P& panel) { panel.press(row); });
}

// Measured from the first frame: opened at 12.0, the panel refuses a tap at 12.6 and accepts one
// at 13.0.
bool ProductionDebugConsoleUI::validate() const { return Clock::time() - startTimestamp >= kIgnoreTapsSeconds; }

void ProductionDebugConsoleUI::onFirstFrame() {
    // Comes before refreshText, so that the labels made here are filled in the same pass.
    makeRows();
    startTimestamp = Clock::time();
    refreshText();
    if (versionText) versionText->setText("v" + platform::Platform::current().device().appVersion());
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (notificationText && flags && flags->notifications && NotificationManager::Instance &&
        !NotificationManager::Instance->issuedNotification.empty())
        notificationText->setText("Issued notification: " + NotificationManager::Instance->issuedNotification);
    GameManager* gm = GameManager::Instance.get();
    // Writes to the same label as the step above, so a seasonal model's figures replace the issued
    // notification.
    if (notificationText && gm && gm->seasonalModel) {
        SeasonalRewardModel& m = *gm->seasonalModel;
        notificationText->setText("Notification id: " + std::to_string(m.getCurrentNotificationId()) +
                                  " delay: " + std::to_string(m.scheduledDelayBeforeNotification) +
                                  " issues count: " + std::to_string(m.getIssuedNotificationCount()) +
                                  " Hours since last launch: " + std::to_string(m.hoursSinceLastLaunch) +
                                  " Attempts: " + std::to_string(m.getAttemptCount()));
    }
    UIManager::onFirstFrame();
}

void ProductionDebugConsoleUI::makeRows() {
    if (!rowTemplate || !rows) return;
    for (const Row& row : panelRows()) {
        // A row whose label is already assigned has its line, so making another would duplicate
        // it. Rows without a handler get none either.
        if (!row.handler || (row.label && this->*row.label)) continue;
        Object& made = instantiate(*rowTemplate, rows->transform());
        made.setName(row.label ? row.handler : row.caption);
        Text* text = TransformUtils::find<Text>(&made.transform(), 5, true);
        // Storing the new text in the row's label member lets refreshText treat it like an
        // authored label. Rows without such a member go into the captions list instead.
        if (row.label)
            this->*row.label = text;
        else if (text)
            captions_.push_back({&row, text});
        if (Button* button = TransformUtils::find<Button>(&made.transform(), 5, true)) {
            // The listener outlives this loop, so it captures the address of the table's row.
            const Row* pressed = &row;
            button->onClick.addListener(*this, [this, pressed] { press(*pressed); });
        }
    }
    // Paging counts the container's children, so it has to wait until the rows are in it.
    showPage();
}

// Rounds up: 23 children at 10 per page give (23 + 9) / 10 = 3. The result is at least 1, so the
// callers can use it as a divisor. A page size of 0 or less means a single page.
int ProductionDebugConsoleUI::pageCount() const {
    if (!rows || rowsPerPage <= 0) return 1;
    int count = int(rows->transform().childCount());
    return std::max(1, (count + rowsPerPage - 1) / rowsPerPage);
}

void ProductionDebugConsoleUI::showPage() {
    if (!rows) return;
    // Brings the page back into range when it no longer fits the number of children.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    Transform& parent = rows->transform();
    // Integer division assigns the pages: at 10 per page, child 12 belongs to page 1, shown as
    // "2". With no page size all children are shown.
    for (size_t i = 0; i < parent.childCount(); ++i)
        parent.child(i).object().setActive(rowsPerPage <= 0 || int(i) / rowsPerPage == page_);
    if (pageText) pageText->setText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
}

void ProductionDebugConsoleUI::nextPage() {
    page_ = (page_ + 1) % pageCount();
    showPage();
}

void ProductionDebugConsoleUI::previousPage() {
    // Adding the count first keeps the value from going negative: from page 0 of 3, (0 + 3 - 1) %
    // 3 gives 2.
    page_ = (page_ + pageCount() - 1) % pageCount();
    showPage();
}

void ProductionDebugConsoleUI::refreshText() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags) return;
    // A prefix marks an ON/OFF line, which also needs a flag name; otherwise the row's text
    // function supplies the whole line. A row with neither keeps its present text.
    for (const Row& row : panelRows()) {
        Text* label = row.label ? (this->*row.label).get() : nullptr;
        if (!label) continue;
        if (row.prefix)
            label->setText(std::string(row.prefix) + (readSwitch(*flags, row.flag) ? "ON" : "OFF"));
        else if (row.text)
            label->setText(row.text(*flags));
    }
    // The lines of switches with no label of their own still say how they stand.
    for (auto& [row, text] : captions_)
        if (text) text->setText(std::string(row->caption) + (readSwitch(*flags, row->flag) ? ": ON" : ": OFF"));
}

// A press that comes too early, or without the flags, is dropped before anything changes or is
// saved.
void ProductionDebugConsoleUI::press(const Row& row) {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!validate() || !flags) return;
    // A flag takes precedence, so a step on the same row would not run.
    if (row.flag)
        writeSwitch(*flags, row.flag, !readSwitch(*flags, row.flag));
    else if (row.step)
        row.step(*flags);
    refreshText();
    flags->saveState();
    // Follows the switch's change, so the reset takes place with the new value already set.
    if (row.resetsShading && ShadingManager::Instance) ShadingManager::Instance->reset();
}

void ProductionDebugConsoleUI::clickAddCoinsText() {
    if (CurrencyManager::Instance) CurrencyManager::Instance->addCurrency(300);
}

// Steps to the next offered language and wraps at the end: from index 2 of 3, (2 + 1) % 3 gives 0.
// If no name matches, the language stays.
void ProductionDebugConsoleUI::handleLocaleClick() {
    const std::vector<Locale>& locales = Localization::locales();
    const std::string& selected = Localization::selectedLocale().name;
    for (size_t i = 0; i < locales.size(); ++i) {
        if (locales[i].name != selected) continue;
        Localization::selectLocale(locales[(i + 1) % locales.size()].code);
        // Ending at the first match means that one press moves one language on.
        break;
    }
    refreshText();
}

void ProductionDebugConsoleUI::showAdStats() {
    if (!validate() || !adManagerDebugUITemplate) return;
    // An overlay found in the scene blocks a second one, so repeated taps do not stack copies.
    if (TransformUtils::findInScene<AdManagerDebugUI>(2, true)) return;
    instantiate(adManagerDebugUITemplate->object());
}

void ProductionDebugConsoleUI::showHapticSensitivityDebugUITemplate() {
    if (!validate() || !hapticSensitivityDebugUITemplate) return;
    // The same guard against a second copy, for the haptic overlay.
    if (TransformUtils::findInScene<HapticSensitivityDebugUI>(2, true)) return;
    instantiate(hapticSensitivityDebugUITemplate->object());
}

}  // namespace zel::game
