/*
 * Keeps the text of an input field, edits it from the frame's keys and typed text, and passes it
 * to a Text for display. One shared reference holds the selected field; input is taken once
 * activate() has also set focused_. Edits happen at the end of the text, and show() follows a
 * change.
 */
#include "engine/canvas/text_field.hpp"

#include "engine/canvas/text.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"

namespace zel {

namespace {

Ref<TextField>& focusedField() {
    static Ref<TextField> field;
    return field;
}

/// Drops the last whole UTF-8 character.
void popCharacter(std::string& s) {
    while (!s.empty()) {
        // Continuation bytes look like 10xxxxxx, so this pops until a lead or plain byte is gone:
        // for C3 A9 it removes both.
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

/// Cuts at `limit` bytes without splitting a character.
void cutTo(std::string& s, int limit) {
    // A limit of 0 or less means none. Otherwise s[end] exists, as the text is longer than the
    // limit: 61 C3 A9 cut at 2 steps back to 1 and leaves 61.
    if (limit <= 0 || s.size() <= size_t(limit)) return;
    size_t end = size_t(limit);
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
}

}  // namespace

void TextField::describe(TypeBuilder<TextField>& type) {
    type.field("textComponent", &TextField::textComponent)
        .field("characterLimit", &TextField::characterLimit)
        .property("text", &TextField::text, &TextField::setText)
        .operation("select", &TextField::select)
        .operation("activate", &TextField::activate)
        .operation("deactivate", &TextField::deactivate);
}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    cutTo(text_, characterLimit);
    show();
}

void TextField::select() {
    TextField* other = focused();
    if (other && other != this) other->deactivate();
    // Selecting alone does not set focused_, so focused() stays null until activate().
    focusedField() = this;
}

void TextField::activate() {
    select();
    focused_ = true;
}

void TextField::deactivate() {
    focused_ = false;
    // Clears the shared reference just when it is its own, so disabling one field leaves another's
    // focus alone.
    if (focusedField().get() == this) focusedField() = nullptr;
}

TextField* TextField::focused() {
    TextField* f = focusedField().get();
    return f && f->focused_ ? f : nullptr;
}

void TextField::onDisable() { deactivate(); }

void TextField::onUpdate() {
    if (!focused_) return;
    bool changed = false;
    // Backspaces are applied before the frame's typed text, whatever order they came in.
    for (const std::string& key : Input::keysThisFrame())
        if (key == "Backspace" && !text_.empty()) {
            popCharacter(text_);
            changed = true;
        }
    const std::string& typed = Input::textThisFrame();
    if (!typed.empty()) {
        text_ += typed;
        cutTo(text_, characterLimit);
        changed = true;
    }
    if (changed) show();
}

void TextField::show() {
    if (textComponent) textComponent->setText(text_);
}

}  // namespace zel
