/*
 * Plays a scripted dialogue and checks its turns: a typing bubble stands in for his line, the line
 * replaces it, two buttons offer her answers, and a choice leads on to his next line. The fixture
 * spawns a camera and the chat; tests let frames pass, click through the handler methods and read
 * which objects are active, the button labels, the camera's yaw and the current speech index. An
 * answer with an advance event waits for a call back, while one without goes on after a short
 * pause.
 */
#include "game/flow/steps/speech_cut_scene.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/localization/localization.hpp"
#include "engine/localization/string_binding.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/speech/dialogue_bubbles.hpp"
#include "step_fixture.hpp"
#include "support/temp_folder.hpp"

namespace zel::game {
namespace {

/// Two of his lines and one pair of her answers; everything authored showing.
constexpr const char* kChat = R"(
name: Tea
components: [BlendShapeLevel]
children:
  - name: Chat
    components:
      - {RectTransform: {sizeDelta: [1080, 1920]}}
      - Canvas
      - SpeechCutScene:
          hisTypingSpeechBubble: /Chat/Typing:SpeechBubble
          hisSpeechBubbles: [/Chat/His0:SpeechBubble, /Chat/His1:SpeechBubble]
          herSpeechBubbles: [/Chat/Her0:SpeechBubble, /Chat/Her1:SpeechBubble]
          topSelectionButton: /Chat/Buttons/Top:Button
          bottomSelectionButton: /Chat/Buttons/Bottom:Button
          buttonCanvas: /Chat/Buttons:Canvas
    children:
      - {name: Typing, components: [RectTransform, SpeechBubble]}
      - {name: His0, components: [{RectTransform: {anchoredPosition: [-200, 500]}}, SpeechBubble]}
      - {name: His1, components: [{RectTransform: {anchoredPosition: [-200, 100]}}, SpeechBubble]}
      - name: Her0
        components:
          - RectTransform
          - SpeechBubble: {advanceEvent: [{target: "/Chat/Typing:SpeechBubble", call: forceAdvanceSpeechBubble}]}
        children: [{name: Words, components: [RectTransform, {Text: {text: Yes please}}]}]
      - name: Her1
        components: [RectTransform, SpeechBubble]
        children: [{name: Words, components: [RectTransform, {Text: {text: No thanks}}]}]
      - name: Buttons
        components: [RectTransform, Canvas]
        children:
          - {name: Top, components: [RectTransform, Image, Button], children: [{name: L, components: [RectTransform, Text]}]}
          - {name: Bottom, components: [RectTransform, Image, Button], children: [{name: L, components: [RectTransform, Text]}]}
)";

class Chat : public StepTest {
protected:
    Chat() {
        // The engine's types are registered first because the spawned texts refer to components
        // such as Camera by name.
        registerEngineTypes();
        // The camera is spawned before the chat, which is active from its own spawn, so that it
        // already exists when the dialogue starts.
        Object& eye = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
        framing = eye.getComponent<FramingCamera>();
        level = &spawn(kChat);
        chat = level->find("Chat")->getComponent<SpeechCutScene>();
    }
    // Reads the object's own flag and not its parents' state, so a name counts as shown even under
    // a hidden parent.
    bool shown(const char* name) const { return level->find(std::string("Chat/") + name)->activeSelf(); }
    std::string label(const char* button) const {
        return level->find(std::string("Chat/Buttons/") + button + "/L")->getComponent<Text>()->text();
    }
    Vec3 at(const char* name) const { return level->find(std::string("Chat/") + name)->transform().position(); }

    FramingCamera* framing = nullptr;
    Object* level = nullptr;
    SpeechCutScene* chat = nullptr;
};

TEST_F(Chat, HeTypesThenSpeaksSheAnswersWithAButtonAndHeSpeaksAgain) {
    step();
    // All of these were authored active, so the step itself has to hide them by the first frame.
    for (const char* name : {"His0", "His1", "Her0", "Her1", "Buttons"}) EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("Typing"));
    // The typing bubble takes the place of the line it announces; the same check is repeated for
    // His1 after the index moves on.
    EXPECT_TRUE(at("Typing") == at("His0"));

    // The line is still hidden after 1 + 85 = 86 frames and visible after 92, which brackets a
    // typing time of 1.5 s at 90 frames.
    step(85);
    EXPECT_FALSE(shown("His0"));
    step(6);
    EXPECT_TRUE(shown("His0"));
    EXPECT_FALSE(shown("Typing"));
    EXPECT_TRUE(shown("Buttons"));
    // The camera turns to -10 while he speaks and to 10 once she answers.
    EXPECT_EQ(framing->Yaw, -10);
    EXPECT_EQ(label("Top"), "Yes please");
    EXPECT_EQ(label("Bottom"), "No thanks");

    chat->handleBottomButtonClicked();
    EXPECT_EQ(framing->Yaw, 10);
    EXPECT_FALSE(shown("Buttons"));
    EXPECT_TRUE(shown("Her1"));
    // The first click closes the choice, so a late click on the other button must not bring up a
    // second answer.
    chat->handleTopButtonClicked();  // no choice is open any more
    EXPECT_FALSE(shown("Her0"));
    // Her1 has no advance event, so a timer moves the dialogue on: not yet after 28 frames, but
    // done after 32, about half a second.
    step(28);
    EXPECT_EQ(chat->currentSpeechIndex, 0);
    step(4);
    EXPECT_EQ(chat->currentSpeechIndex, 1);
    EXPECT_TRUE(shown("Typing"));
    EXPECT_TRUE(at("Typing") == at("His1"));

    // Another typing time passes before His1 shows. It is the last line, so the buttons stay
    // hidden and the index remains at 1.
    step(92);
    EXPECT_TRUE(shown("His1"));
    EXPECT_FALSE(shown("Buttons")) << "no answers follow his last line";
    step(120);
    EXPECT_EQ(chat->currentSpeechIndex, 1);
    EXPECT_TRUE(level->find("Chat")->activeSelf()) << "the dialogue never ends by itself";
    EXPECT_EQ(errors(), 0);
}

TEST_F(Chat, TheButtonsOfferHerBoundWordsInThePlayersLanguage) {
    // Her bubbles are hidden until chosen, so their bindings have not run when the buttons copy them.
    zel::testing::TempFolder content;
    content.write("strings/locales.yaml",
                  "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n  - {name: Español, code: es}\n");
    content.write("strings/Levels/en.yaml",
                  "asset: StringTable\nentries:\n  - {id: 4, key: Polite, text: Yes please}\n");
    content.write("strings/Levels/es.yaml",
                  "asset: StringTable\nentries:\n  - {id: 4, key: Polite, text: \"Sí, gracias\"}\n");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    // Asserted rather than expected: without the Spanish locale the label checks below would prove
    // nothing.
    ASSERT_TRUE(Localization::selectLocale("es"));
    Object& words = *level->find("Chat/Her0/Words");
    // Points at the entry with id 4 in the Levels table, the same id in both language files.
    words.addComponent<StringBinding>().setReference({"Levels", 4, ""});
    words.setActive(false);  // as a hidden bubble's words are: the binding never resolves
    step(91);
    EXPECT_TRUE(shown("Buttons"));
    // A plain copy of the Text would read "Yes please", so the button has to look up the hidden
    // binding's reference itself.
    EXPECT_EQ(label("Top"), "Sí, gracias");
    EXPECT_EQ(label("Bottom"), "No thanks") << "unbound words are copied as they stand";
    EXPECT_EQ(errors(), 0);
}

TEST_F(Chat, AnAnswerThatPlaysOutGoesOnOnlyWhenItsEventCallsBack) {
    // Her0 is the answer authored with an advanceEvent, so choosing it runs the event and leaves
    // the bubble hidden.
    auto& her = *level->find("Chat/Her0")->getComponent<SpeechBubble>();
    step(92);
    chat->handleTopButtonClicked();
    EXPECT_FALSE(shown("Her0"));
    // Sixty frames are about twice the pause after an answer without an event, so an unchanged
    // index means the dialogue is really waiting.
    step(60);
    EXPECT_EQ(chat->currentSpeechIndex, 0);
    her.forceAdvanceSpeechBubble();
    her.forceAdvanceSpeechBubble();  // a chain that calls back twice still moves on once
    // Covers the half-second pause, which still follows the call back.
    step(40);
    EXPECT_EQ(chat->currentSpeechIndex, 1);
}

}  // namespace
}  // namespace zel::game
