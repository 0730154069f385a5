#include "app/keypad_stand_in.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "platform/local/local_services.hpp"
#include "support/world_test.hpp"

#include "support/paths.hpp"

namespace zel::app {
namespace {

class KeypadStandIn : public testing::WorldTest {
protected:
    KeypadStandIn() {
        registerEngineTypes();
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        platform::Platform::of(world);
        world.addSystem(std::make_unique<InputSystem>());
        view = &world.addSystem(std::make_unique<KeypadStandInView>());
    }
    platform::Device& device() { return platform::Platform::of(world).device(); }
    static void send(InputEvent::Kind kind, std::string text) {
        InputEvent e;
        e.kind = kind;
        e.text = std::move(text);
        Input::queue(e);
    }
    // Call this only while the prompt is up, since the label is looked for inside it.
    std::string shown() { return view->prompt()->find("Prompt/Typed")->getComponent<Text>()->text(); }

    KeypadStandInView* view = nullptr;
};

TEST_F(KeypadStandIn, TypingReachesAnOpenKeypadOnlyAndItsKeysEditConfirmAndCancel) {
    send(InputEvent::Kind::Text, "12");
    step();
    EXPECT_FALSE(view->prompt()) << "nothing shows while the keyboard is closed";
    device().openKeyboard("", true, true);
    send(InputEvent::Kind::Text, "83a7");
    step();
    EXPECT_EQ(device().keyboardText(), "837") << "a numeric keypad keeps digits, and nothing typed before it opened";
    ASSERT_TRUE(view->prompt());
    EXPECT_EQ(shown(), "\u2022\u2022\u2022");
    // Backspace takes the 7 off 837 and leaves 83; the 70 typed next is added to that, which gives
    // the 8370 below.
    send(InputEvent::Kind::Key, "Backspace");
    step();
    send(InputEvent::Kind::Text, "70");
    step();
    EXPECT_EQ(device().keyboardText(), "8370");
    send(InputEvent::Kind::Key, "Return");
    step();
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Done);
    EXPECT_FALSE(view->prompt());
    // With both flags false letters are kept and the label shows them as typed, where the first
    // keypad showed one bullet for each digit.
    device().openKeyboard("", false, false);
    send(InputEvent::Kind::Text, "hi");
    step();
    EXPECT_EQ(shown(), "hi");
    send(InputEvent::Kind::Key, "Escape");
    step();
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Canceled);
    EXPECT_FALSE(view->prompt());
}

}  // namespace
}  // namespace zel::app
