/*
 * Checks typing into text fields. Events are queued and delivered by the next world step, and at
 * most one field, the focused one, takes them. The character limit is counted in UTF-8 bytes but
 * never splits a character.
 */
#include "engine/canvas/text_field.hpp"

#include "engine/canvas/text.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

#include <memory>

namespace zel {
namespace {

class TextFieldTest : public zel::testing::WorldTest {
protected:
    // Queued events reach the fields through this system, so it must be in the world before the
    // first step.
    TextFieldTest() { world.addSystem(std::make_unique<InputSystem>()); }
    TextField& field(const std::string& name, const std::string& fields = "") {
        Object& o = spawn("name: " + name +
                          "\ncomponents:\n  - RectTransform\n  - Text\n  - TextField: {textComponent: \"/:Text\"" +
                          (fields.empty() ? "" : ", " + fields) + "}");
        return *o.getComponent<TextField>();
    }
    void send(InputEvent::Kind kind, const std::string& text) {
        InputEvent e;
        e.kind = kind;
        e.text = text;
        Input::queue(e);
        step();
    }
};

TEST_F(TextFieldTest, TypingGoesToTheOneActiveFieldAndBackspaceTakesAWholeCharacter) {
    TextField& a = field("A");
    TextField& b = field("B");
    send(InputEvent::Kind::Text, "x");
    // Nothing is focused yet, so the text is dropped, not kept for later.
    EXPECT_EQ(a.text(), "");
    a.activate();
    send(InputEvent::Kind::Text, "né");
    EXPECT_EQ(a.text(), "né");
    EXPECT_EQ(a.textComponent->text(), "né");
    // The é is two bytes, and both must go or broken UTF-8 would remain.
    send(InputEvent::Kind::Key, "Backspace");
    EXPECT_EQ(a.text(), "n");
    b.activate();
    EXPECT_FALSE(a.isFocused());
    EXPECT_EQ(TextField::focused(), &b);
    send(InputEvent::Kind::Text, "y");
    EXPECT_EQ(a.text(), "n");
    EXPECT_EQ(b.text(), "y");
    // The key went by as a key for everyone else too.
    send(InputEvent::Kind::Key, "Return");
    EXPECT_EQ(b.text(), "y");
    // A field that is switched off must give up the focus, or focused() would still return it.
    b.object().setActive(false);
    EXPECT_EQ(TextField::focused(), nullptr);
}

TEST_F(TextFieldTest, TheLimitCutsAtAWholeCharacter) {
    TextField& f = field("F", "characterLimit: 4");
    f.setText("abcé!");  // é takes two bytes: keeping them would make five
    // Four bytes would end in the middle of é, so the cut falls back to three.
    EXPECT_EQ(f.text(), "abc");
    f.activate();
    send(InputEvent::Kind::Text, "d");
    EXPECT_EQ(f.text(), "abcd");
    send(InputEvent::Kind::Text, "e");
    EXPECT_EQ(f.text(), "abcd");
    // Two presses leave "ab" only if the refused "e" was not stored anywhere.
    send(InputEvent::Kind::Key, "Backspace");
    send(InputEvent::Kind::Key, "Backspace");
    EXPECT_EQ(f.text(), "ab");
}

}  // namespace
}  // namespace zel
