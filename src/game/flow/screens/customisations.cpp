#include "game/flow/screens/customisations.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/failed_ui.hpp"

#include <vector>

namespace zel::game {

void TitleCompletionUICustomization::describe(TypeBuilder<TitleCompletionUICustomization>& type) {
    type.field("title", &TitleCompletionUICustomization::title);
}

void TitleCompletionUICustomization::customize(BlendShapeCompleteUI& ui) {
    if (!ui.titleText) return;
    ui.titleText->setText(title);
    // The binding is pointed at our entry; whether it runs stays the screen's choice.
    if (auto* binding = ui.titleText->object().getComponent<StringBinding>()) binding->setReference(localizedString);
}

void SetTitleFailUICutomization::describe(TypeBuilder<SetTitleFailUICutomization>& type) {
    type.field("title", &SetTitleFailUICutomization::title);
}

void SetTitleFailUICutomization::customize(BlendShapeGameOverUI& ui) { ui.setSubtitle(localizedString, title); }

void SetButtonTextFailUICustomization::describe(TypeBuilder<SetButtonTextFailUICustomization>& type) {
    type.operation("skip", &SetButtonTextFailUICustomization::skip);
}

void SetButtonTextFailUICustomization::customize(BlendShapeGameOverUI& ui) {
    screen = &ui;
    if (!ui.tryAgainButton) return;
    Button& button = *ui.tryAgainButton;
    // The plain text first, so that an entry that is missing, or still loading, reads "Continue".
    std::vector<Text*> texts;
    TransformUtils::findAll<Text>(&button.transform(), texts, 5, false);
    for (Text* text : texts) text->setText(getLocalizationFallbackString());
    bool bound = getLocalizedStringKeyId() != 0;
    std::vector<StringBinding*> bindings;
    TransformUtils::findAll<StringBinding>(&button.transform(), bindings, 5, true);
    for (StringBinding* binding : bindings) {
        if (bound) binding->setReference(localizedString);
        binding->setEnabled(bound);
    }
    button.onClick.wired.clear();
    button.onClick.removeAllListeners();
    button.onClick.addListener(*this, [this] { skip(); });
}

void SetButtonTextFailUICustomization::skip() {
    if (screen) {
        if (!screen->inputEnabled) return;
        screen->inputEnabled = false;
    }
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->issueLevelCompletedAnalyticsEvent();
    gm->handleAdvanceLevel(true, true, false, true);
}

void MessageFeedback::describe(TypeBuilder<MessageFeedback>& type) {
    type.field("message", &MessageFeedback::message)
        .field("visible", &MessageFeedback::visible)
        .field("hideOnDisable", &MessageFeedback::hideOnDisable)
        .operation("setVisible", &MessageFeedback::setVisible)
        .operation("makeInvisibleIfTrue", &MessageFeedback::makeInvisibleIfTrue);
}

void MessageFeedbackText::describe(TypeBuilder<MessageFeedbackText>& type) {
    type.field("messageFeedback", &MessageFeedbackText::messageFeedback)
        .field("text", &MessageFeedbackText::text)
        .field("stringEvent", &MessageFeedbackText::stringEvent)
        .operation("setVisible", &MessageFeedbackText::setVisible);
}

void MessageFeedbackText::setText(std::int64_t keyId, const std::string& fallback) {
    if (keyId == 0) {
        if (stringEvent) stringEvent->setEnabled(false);
        if (text) text->setText(fallback);
        return;
    }
    if (!stringEvent) return;
    // The message's own table is not used: level messages always live in "Levels".
    stringEvent->setReference(LocalizedString{"Levels", keyId, {}});
    stringEvent->setEnabled(true);
}

void MessageFeedbackText::setVisible(bool b) {
    visible = b;
    if (text) text->setEnabled(b);
}

void MessageFeedbackText::onFirstFrame() {
    if (messageFeedback) setText(messageFeedback->getLocalizedStringKeyId(), messageFeedback->message);
}

void MessageFeedbackText::onUpdate() {
    if (messageFeedback && messageFeedback->visible != visible) setVisible(messageFeedback->visible);
}

}  // namespace zel::game
