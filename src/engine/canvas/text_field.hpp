#pragma once
// A one-line text field on the canvas: once activated it takes the text typed
// each frame and Backspace, and shows what it holds in its text graphic. Keys
// pressed go on arriving in Input for everyone else while it has focus.

#include "engine/scene/component.hpp"

#include <string>

namespace zel {

class Text;

class TextField : public Component {
public:
    static void describe(TypeBuilder<TextField>& type);

    /// Shows the field's text; nothing shows it when empty.
    Ref<Text> textComponent;
    /// At most this many bytes; 0 for no limit.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit at a whole character) and shows it.
    void setText(std::string text);
    /// Makes this the field that takes typing; any other field of the world lets go of it.
    void select();
    /// Starts taking typing from the next frame's text on.
    void activate();
    /// Stops taking typing.
    void deactivate();
    bool isFocused() const { return focused_; }

    /// The focused field of the current world, or nullptr.
    static TextField* focused();

private:
    void onUpdate() override;
    void onDisable() override;
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace zel
