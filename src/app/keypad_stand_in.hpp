#pragma once
// The stand-in for the phone's on-screen keyboard: while the game has it open,
// what is typed on the real keyboard (or by a play script's `type` and `key`
// lines) goes into it, Backspace takes a character back, Return confirms and
// Escape cancels; a small prompt over everything shows what has been typed,
// as bullets when the game asked for hidden input.

#include "engine/scene/world.hpp"

namespace zel::app {

class KeypadStandInView : public WorldSystem {
public:
    static constexpr const char* kPromptTemplate = "screens/keypad";

    /// The prompt on the screen now; nullptr while the keyboard is closed.
    Object* prompt() const { return prompt_.get(); }

    void beginFrame(World& world) override;

private:
    Ref<Object> prompt_;
    bool failed_ = false;  ///< A missing template is reported once, not every frame.
};

}  // namespace zel::app
