/*
 * Each frame, passes real keyboard input to the local device's on-screen keyboard and keeps a
 * prompt object in step with it. The device owns the typed text and the open or closed state; this
 * class holds just the prompt and whether loading it failed. Input is delivered first, then the
 * state is read again, then the prompt is made, updated or destroyed.
 */
#include "app/keypad_stand_in.hpp"

#include "engine/assets/resources.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/instantiate.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"

namespace zel::app {

void KeypadStandInView::beginFrame(World& world) {
    auto& device = platform::Platform::of(world).localDevice();
    bool open = device.keyboardStatus() == platform::KeyboardStatus::Visible;
    if (open) {
        device.type(Input::textThisFrame());
        for (const std::string& key : Input::keysThisFrame()) {
            if (key == "Backspace")
                device.backspace();
            else if (key == "Return" || key == "Keypad Enter")
                device.confirm();
            else if (key == "Escape")
                device.cancel();
        }
        // Return or Escape may just have closed the keyboard; reading the status again removes the
        // prompt in this same frame.
        open = device.keyboardStatus() == platform::KeyboardStatus::Visible;
    }
    if (!open) {
        // Closing clears the failure, so the next opening tries the template again and may log
        // once more.
        failed_ = false;
        if (prompt_) destroy(*prompt_);
        prompt_ = {};
        return;
    }
    if (!prompt_ && !failed_) {
        Ref<Object> source = world.resources().loadTemplate(kPromptTemplate);
        if (!source) {
            logError("the keyboard stand-in has no screen {}: typing goes on unseen", kPromptTemplate);
            failed_ = true;
            return;
        }
        Object& made = instantiate(*source);
        // The keyboard can stay open over a scene change, and its prompt has to survive that.
        world.keepAcrossLoads(made);
        prompt_ = made;
    }
    if (!prompt_) return;
    if (Object* field = prompt_->find("Prompt/Typed"))
        if (auto* text = field->getComponent<Text>()) text->setText(device.shownText());
}

}  // namespace zel::app
