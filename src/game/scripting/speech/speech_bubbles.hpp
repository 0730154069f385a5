#pragma once
// Speech bubbles over scene objects, drawn on a canvas: the canvas side that
// makes and removes bubble sprites, and the base of every sprite, which pops
// in and stands over its followed transform after every frame.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/scripting/speech/emoji_type.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zel::game {

class EmojiSpeechBubbleSprite;
class TextSpeechBubbleSprite;
class SpriteSpeechBubbleSprite;
class ProgressBarSpeechBubbleSprite;
class ProgressProvider;

/// Base of every bubble sprite that follows a scene transform.
class OverheadSpeechSprite : public Script {
public:
    static void describe(TypeBuilder<OverheadSpeechSprite>& type);

    Ref<Transform> followedTransform;
    Ref<RectTransform> canvasRectTransform;  ///< The enclosing canvas, found on creation.
    Ref<RectTransform> rectTransform;        ///< Its own, found on creation.
    Vec3 lastPosition;                       ///< The followed world position of the last placement.
    Ref<Camera> optionalCamera;              ///< None projects through the main camera.

    /// A world point's position on the canvas, relative to the canvas pivot.
    static Vec2 WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 worldPosition);
    /// Places the sprite over the followed transform now; nothing while it has none.
    void updatePosition();

protected:
    // Bubble kinds extend these and call them first.
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

private:
    Routine placeAtEndOfFrame();
};

/// The speech-bubble canvas: makes bubble sprites from its templates and removes them again.
class SpeechBubbleUI : public Script {
public:
    static void describe(TypeBuilder<SpeechBubbleUI>& type);

    Ref<EmojiSpeechBubbleSprite> emojiSpeechBubbleSpriteTemplate;
    Ref<TextSpeechBubbleSprite> textSpeechBubbleSpriteTemplate;
    Ref<SpriteSpeechBubbleSprite> spriteSpeechBubbleSpriteTemplate;
    Ref<ProgressBarSpeechBubbleSprite> progressBarSpeechBubbleSprite;
    Ref<Transform> speechBubbleReferenceTransform;  ///< New bubbles appear at its position, under its parent.

    // Each add makes one new bubble over `followedTransform`; callers find it again only through that transform.
    void addEmojiSpeechBubble(Transform* followedTransform, EmojiType emojiType, Camera* optionalCamera);
    /// Key id 0 shows `fallback` as it is; otherwise the entry of "Levels" replaces it once loaded.
    void addTextSpeechBubble(Transform* followedTransform, std::int64_t keyId, const std::string& fallback,
                             Camera* optionalCamera, bool allowAutomaticLineBreak);
    /// `width` and `height` are the picture's size in canvas units; the background is 50 larger each way.
    void addSpriteSpeechBubble(Transform* followedTransform, Sprite* sprite, float width, float height, Color color,
                               Camera* optionalCamera);
    /// A `picture` shows in the title's place.
    void addProgressBarSpeechBubble(ProgressProvider* progressProvider, Transform* followedTransform,
                                    std::int64_t keyId, const std::string& fallback, Color color,
                                    Sprite* picture = nullptr);
    /// Gives every text bubble below this canvas that follows `followedTransform` a new message.
    void refreshTextSpeechBubble(Transform* followedTransform, std::int64_t keyId, const std::string& fallback);
    /// Hides every bubble below this canvas that follows `followedTransform`.
    void removeSpeechBubble(Transform* followedTransform, bool fastHidingAnimation);
    /// Scales the bubble out (0.25 s when fast, else 1 s) and then destroys its object; twice is harmless.
    static void hideSpeechBubble(OverheadSpeechSprite& bubble, bool fastHidingAnimation);

protected:
    /// A copy of a sprite template at the reference position, identity rotation, under the reference's parent.
    OverheadSpeechSprite* createSprite(const OverheadSpeechSprite& spriteTemplate);
    template <class T>
    T* createSprite(const T& spriteTemplate) {
        return static_cast<T*>(createSprite(static_cast<const OverheadSpeechSprite&>(spriteTemplate)));
    }
};

}  // namespace zel::game
