#pragma once
// The cover of every level change: it fades in, runs an action under itself,
// and fades out again.

#include "engine/math/color.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <functional>

namespace zel {
class Image;
}

namespace zel::game {

class UITransition : public UIManager {
public:
    static void describe(TypeBuilder<UITransition>& type);

    /// Makes the routine to run under the cover. Call a named routine that takes its values by value.
    using Action = std::function<Routine()>;

    Ref<Image> image;
    float transitionInDuration = 0.5f;
    float transitionOutDuration = 0.5f;
    Color color = Color::white();

    virtual void transition(Action action);
    virtual Routine doAction(Action action);

protected:
    void onFirstFrame() override {}
};

}  // namespace zel::game
