/*
 * Builds the picker's flag buttons from a list of language models and keeps the check mark and the
 * settings flag in step with the selected locale. On its first frame the picker clones a button
 * for each usable model. A tap goes from the button to its model, from there to the offered
 * locale, and then back up to the picker, which refreshes its buttons. The settings button hears
 * of the change through the locale signal instead. Locale codes are the shared key throughout.
 */
#include "game/services/localization/language_picker.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/sprite.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"

namespace zel::game {

void LanguageModel::describe(TypeBuilder<LanguageModel>& type) {
    type.field("locale", &LanguageModel::locale)
        .field("displayName", &LanguageModel::displayName)
        .field("image", &LanguageModel::image);
}

const Locale* LanguageModel::findLocale() const {
    for (const Locale& offered : Localization::locales())
        if (offered.code == locale) return &offered;
    Log::write(LogLevel::Error, "Unrecognized locale: " + name());
    return nullptr;
}

// Goes through findLocale, so an unrecognized code counts as not selected and is logged again on
// each query.
bool LanguageModel::isLocaleSelected() const {
    const Locale* found = findLocale();
    return found && found->code == Localization::selectedLocale().code;
}

void LanguageUI::describe(TypeBuilder<LanguageUI>& type) {
    type.field("languageModels", &LanguageUI::languageModels)
        .field("languageButtonTemplate", &LanguageUI::languageButtonTemplate)
        .field("buttonContainer", &LanguageUI::buttonContainer)
        .operation("refresh", &LanguageUI::refresh);
}

void LanguageUI::onFirstFrame() {
    if (languageButtonTemplate && buttonContainer) {
        Transform& container = buttonContainer->transform();
        for (const Ref<LanguageModel>& model : languageModels) {
            // Skipped models leave no gap, so an index into the buttons need not match one into
            // the models.
            if (!model) continue;
            LanguageButton& button =
                instantiate(*languageButtonTemplate, container.position(), Quat::identity(), &container);
            // Must be set before the button's own first frame, which reads the model to decide on
            // the check mark.
            button.model = model;
            // Named for its language, so that a play script can tap the one it wants.
            button.object().setName(button.object().name() + " " + model->locale);
            if (button.flagImage) button.flagImage->sprite = model->image;
            // Comes last, once the model, name and flag are in place.
            button.object().setActive(true);
            buttons.push_back(&button);
        }
    }
    // Runs after the buttons exist, and also when a missing template or container means none were
    // made.
    UIManager::onFirstFrame();
}

void LanguageUI::refresh() {
    for (const Ref<LanguageButton>& button : buttons)
        if (button) button->refresh();
}

void LanguageButton::describe(TypeBuilder<LanguageButton>& type) {
    type.field("flagImage", &LanguageButton::flagImage)
        .field("model", &LanguageButton::model)
        .field("checkmarkImage", &LanguageButton::checkmarkImage)
        .operation("refresh", &LanguageButton::refresh)
        .operation("handleClick", &LanguageButton::handleClick);
}

void LanguageButton::refresh() { setSelected(model && model->isLocaleSelected()); }

void LanguageButton::setSelected(bool selected) {
    if (checkmarkImage) checkmarkImage->object().setActive(selected);
}

void LanguageButton::handleClick() {
    if (!model) return;
    const Locale* found = model->findLocale();
    if (!found) return;
    std::string code = found->code;  // selecting may rebuild the list the pointer points into
    // Selection precedes the refresh, because the buttons compare themselves with the locale
    // selected at that moment.
    Localization::selectLocale(code);
    // The whole picker is refreshed, since the button selected before has to lose its mark too.
    if (auto* picker = TransformUtils::findParent<LanguageUI>(&transform(), false)) picker->refresh();
}

void LanguageIconButton::describe(TypeBuilder<LanguageIconButton>& type) {
    type.field("languageUiTemplate", &LanguageIconButton::languageUiTemplate)
        .field("flagImage", &LanguageIconButton::flagImage)
        .operation("handleClick", &LanguageIconButton::handleClick);
}

void LanguageIconButton::onFirstFrame() {
    // The signal reports later changes, so the current flag is set here first.
    showSelectedFlag();
    // The picker opens over this button, so the flag must follow a choice made there.
    Localization::localeChanged().connect(*this, [this] { showSelectedFlag(); });
}

// Reads the models from the template, so no picker needs to be open. Without a matching model the
// sprite stays as it was.
void LanguageIconButton::showSelectedFlag() {
    if (!languageUiTemplate || !flagImage) return;
    for (const Ref<LanguageModel>& model : languageUiTemplate->languageModels)
        if (model && model->isLocaleSelected()) flagImage->sprite = model->image;
}

void LanguageIconButton::handleClick() {
    if (languageUiTemplate) instantiate(*languageUiTemplate);
}

}  // namespace zel::game
