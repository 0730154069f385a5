#pragma once
// Speech bubbles over scene objects, drawn on a canvas.

#include "engine/scene/component.hpp"

namespace zel::game {

/// The speech-bubble canvas; the gameplay overlay derives from it.
class SpeechBubbleUI : public Script {
public:
    static void describe(TypeBuilder<SpeechBubbleUI>& type);
};

/// Base of every bubble sprite that follows a scene transform.
class OverheadSpeechSprite : public Script {
public:
    static void describe(TypeBuilder<OverheadSpeechSprite>& type);
    Ref<Transform> followedTransform;
};

}  // namespace zel::game
