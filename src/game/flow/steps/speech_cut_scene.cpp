/*
 * Plays a dialogue as a loop of exchanges. doHisLine shows the typing bubble, then his line, and
 * opens the choice; a click reaches choose, which closes the choice and gives the chosen bubble a
 * callback. That callback starts doHerLine, which shows her answer, moves currentSpeechIndex on
 * and starts doHisLine again. The loop stops when his lines run out or two answers are not there
 * to offer.
 */
#include "game/flow/steps/speech_cut_scene.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel::game {

void SpeechCutScene::describe(TypeBuilder<SpeechCutScene>& type) {
    type.field("hisTypingSpeechBubble", &SpeechCutScene::hisTypingSpeechBubble)
        .field("hisSpeechBubbles", &SpeechCutScene::hisSpeechBubbles)
        .field("herSpeechBubbles", &SpeechCutScene::herSpeechBubbles)
        .field("topSelectionButton", &SpeechCutScene::topSelectionButton)
        .field("bottomSelectionButton", &SpeechCutScene::bottomSelectionButton)
        .field("buttonCanvas", &SpeechCutScene::buttonCanvas)
        .runTimeField("currentSpeechIndex", &SpeechCutScene::currentSpeechIndex)
        .field("yawEffectAngle", &SpeechCutScene::yawEffectAngle)
        .operation("handleTopButtonClicked", &SpeechCutScene::handleTopButtonClicked)
        .operation("handleBottomButtonClicked", &SpeechCutScene::handleBottomButtonClicked);
}

namespace {
void setShown(const Ref<SpeechBubble>& bubble, bool shown) {
    if (bubble) bubble->object().setActive(shown);
}

/// Her bubble's words onto a button. A bubble not shown yet still holds its authored words, so a text
/// bound to a table entry gives that entry in the player's language instead.
void copyText(SpeechBubble* from, const Ref<Button>& to) {
    Text* target = to ? TransformUtils::find<Text>(&to->transform(), 5) : nullptr;
    if (!from || !from->text || !target) return;
    auto* binding = from->text->getComponent<StringBinding>();
    target->setText(binding ? localizedText(binding->reference(), from->text->text()) : from->text->text());
}
}  // namespace

void SpeechCutScene::onFirstFrame() {
    // Everything is hidden first, so a bubble left visible in the scene does not show before its
    // turn.
    for (auto& bubble : hisSpeechBubbles) setShown(bubble, false);
    for (auto& bubble : herSpeechBubbles) setShown(bubble, false);
    setShown(hisTypingSpeechBubble, false);
    if (buttonCanvas) buttonCanvas->object().setActive(false);
    start(doHisLine());
}

// Null both for an index past the end and for an empty entry, so callers need only one test.
SpeechBubble* SpeechCutScene::hers(std::size_t index) const {
    return index < herSpeechBubbles.size() ? herSpeechBubbles[index].get() : nullptr;
}

void SpeechCutScene::setCameraYaw(float yaw) {
    Camera* main = Camera::main();
    // Without a main camera, or without framing on it, the yaw is skipped and the dialogue carries
    // on.
    if (auto* framing = main ? main->getComponent<FramingCamera>() : nullptr) framing->Yaw = yaw;
}

Routine SpeechCutScene::doHisLine() {
    auto i = static_cast<std::size_t>(currentSpeechIndex);
    if (i >= hisSpeechBubbles.size()) co_return;  // the dialogue ended on her answer
    SpeechBubble* his = hisSpeechBubbles[i].get();
    SpeechBubble* typing = hisTypingSpeechBubble.get();
    // Puts the typing bubble where his line is about to appear, so the line takes its place.
    if (typing && his && typing->rectTransform && his->rectTransform)
        typing->rectTransform->setPosition(his->rectTransform->position());
    setShown(hisTypingSpeechBubble, true);
    co_await seconds(kTypingSeconds);
    setShown(hisTypingSpeechBubble, false);
    setShown(hisSpeechBubbles[i], true);
    // Both answers must have a slot: exchange 1 uses entries 2 and 3, so a list of three ends here
    // with his line as the last one.
    if (2 * i + 1 >= herSpeechBubbles.size()) co_return;
    setCameraYaw(-yawEffectAngle);
    choiceOpen = true;
    if (buttonCanvas) buttonCanvas->object().setActive(true);
    copyText(hers(2 * i), topSelectionButton);
    copyText(hers(2 * i + 1), bottomSelectionButton);
}

void SpeechCutScene::choose(int choice) {
    // The bottom button in exchange 1 gives 2 * 1 + 1 = 3.
    int answer = 2 * currentSpeechIndex + choice;
    SpeechBubble* chosen = hers(static_cast<std::size_t>(answer));
    // Clicks outside an open choice are ignored. An answer without a bubble is ignored too, and
    // the choice stays open for the other button.
    if (!choiceOpen || !chosen) return;
    // Closed now rather than when the bubble calls back, so a second click in between cannot pick
    // another answer.
    choiceOpen = false;
    setCameraYaw(yawEffectAngle);
    // The bubble may call back much later, from its own events, when this step may be gone.
    chosen->advanceSpeechBubble(Callback<>(*this, [this, answer] {
        if (object().activeInHierarchy()) start(doHerLine(answer));
    }));
    if (buttonCanvas) buttonCanvas->object().setActive(false);
}

Routine SpeechCutScene::doHerLine(int answer) {
    setShown(herSpeechBubbles[static_cast<std::size_t>(answer)], true);
    co_await seconds(kAnswerSeconds);
    // Dividing by two gives the exchange back: answers 2 and 3 both give 1. Once the first call
    // has moved the index to 2, a repeat for answer 3 stops here.
    if (answer / 2 != currentSpeechIndex) co_return;  // a second call back for the same answer
    // Must precede the restart, because doHisLine reads the index to choose his next line.
    ++currentSpeechIndex;
    start(doHisLine());
}

}  // namespace zel::game
