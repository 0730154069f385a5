/*
 * Puts bubbles on a canvas over scene objects, keeps them there and takes them away. An add call
 * copies a template at the reference transform and then fills in what the copy follows and shows;
 * from there the sprite pops in and places itself again at the end of each frame. No list of
 * bubbles is kept: refreshing and removing search below this canvas and match on the followed
 * transform. The reference's parent therefore has to lie below this canvas for its bubbles to be
 * found again.
 */
#include "game/scripting/speech/speech_bubbles.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/sprite.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/progress_bubbles.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/scripting/speech/bubble_sprites.hpp"

#include <stdexcept>

namespace zel::game {

void OverheadSpeechSprite::describe(TypeBuilder<OverheadSpeechSprite>& type) {
    type.field("followedTransform", &OverheadSpeechSprite::followedTransform)
        .field("optionalCamera", &OverheadSpeechSprite::optionalCamera);
}

Vec2 OverheadSpeechSprite::WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera,
                                                 Vec3 worldPosition) {
    return UIUtils::WorldToCanvasPosition(canvas, camera, worldPosition);
}

// Without an enclosing canvas the reference stays empty, and updatePosition then records the
// followed position but does not move the sprite.
void OverheadSpeechSprite::onCreate() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    Canvas* canvas = TransformUtils::findParent<Canvas>(&transform(), true);
    canvasRectTransform = canvas ? &canvas->rectTransform() : nullptr;
}

void OverheadSpeechSprite::onFirstFrame() {
    transform().setLocalScale(Vec3::zero());
    // An elastic pop with a plain amplitude: it springs about a third past its size. The library's default
    // amplitude nearly doubles it, which throws a bubble near the top over the title bar and off the screen.
    Tweens::scale(transform(), 1, 1.5f).ease(Ease::OutElastic, 1);
    // Placed once right away, so the first visible frame is not spent at the reference position
    // the copy was created at.
    updatePosition();
}

void OverheadSpeechSprite::onUpdate() { start(placeAtEndOfFrame()); }

// Waiting for the end of the frame lets this frame's updates move the followed object and the
// camera first; placing in onUpdate could trail them by a frame.
Routine OverheadSpeechSprite::placeAtEndOfFrame() {
    co_await endOfFrame();
    updatePosition();
}

void OverheadSpeechSprite::updatePosition() {
    // Some screens make bubbles that follow nothing, and followed objects die first; the bubble then stays put.
    if (!followedTransform) return;
    // Recorded ahead of the checks below, so it stays current even when there is no camera or
    // canvas to project with.
    lastPosition = followedTransform->position();
    // Looked up on every placement, so a bubble without its own camera follows a change of main
    // camera.
    Camera* camera = optionalCamera ? optionalCamera.get() : Camera::main();
    if (!camera || !canvasRectTransform || !rectTransform) return;
    rectTransform->setAnchoredPosition(WorldToCanvasPosition(*canvasRectTransform, *camera, lastPosition));
}

void SpeechBubbleUI::describe(TypeBuilder<SpeechBubbleUI>& type) {
    type.field("emojiSpeechBubbleSpriteTemplate", &SpeechBubbleUI::emojiSpeechBubbleSpriteTemplate)
        .field("textSpeechBubbleSpriteTemplate", &SpeechBubbleUI::textSpeechBubbleSpriteTemplate)
        .field("spriteSpeechBubbleSpriteTemplate", &SpeechBubbleUI::spriteSpeechBubbleSpriteTemplate)
        .field("progressBarSpeechBubbleSprite", &SpeechBubbleUI::progressBarSpeechBubbleSprite)
        .field("speechBubbleReferenceTransform", &SpeechBubbleUI::speechBubbleReferenceTransform);
}

namespace {
// Turns an unassigned template into an error that names the kind: "emoji bubble" gives "The
// speech-bubble canvas has no emoji bubble template". It throws before anything is created, so a
// failed add leaves no half-made bubble behind.
template <class T>
const T& required(const Ref<T>& spriteTemplate, const char* kind) {
    if (!spriteTemplate) throw std::runtime_error(std::string("The speech-bubble canvas has no ") + kind + " template");
    return *spriteTemplate;
}
}  // namespace

void SpeechBubbleUI::addEmojiSpeechBubble(Transform* followedTransform, EmojiType emojiType, Camera* optionalCamera) {
    auto& bubble = *createSprite(required(emojiSpeechBubbleSpriteTemplate, "emoji bubble"));
    bubble.optionalCamera = optionalCamera;
    bubble.followedTransform = followedTransform;
    bubble.emojiType = emojiType;
}

void SpeechBubbleUI::addTextSpeechBubble(Transform* followedTransform, std::int64_t keyId, const std::string& fallback,
                                         Camera* optionalCamera, bool allowAutomaticLineBreak) {
    auto& bubble = *createSprite(required(textSpeechBubbleSpriteTemplate, "text bubble"));
    // Set ahead of setMessage, so the line-break choice is already in place when the message
    // arrives.
    bubble.allowAutomaticLineBreak = allowAutomaticLineBreak;
    bubble.optionalCamera = optionalCamera;
    bubble.setMessage(keyId, fallback);
    bubble.followedTransform = followedTransform;
}

void SpeechBubbleUI::addSpriteSpeechBubble(Transform* followedTransform, Sprite* sprite, float width, float height,
                                           Color color, Camera* optionalCamera) {
    auto& bubble = *createSprite(required(spriteSpeechBubbleSpriteTemplate, "picture bubble"));
    bubble.optionalCamera = optionalCamera;
    bubble.sprite = sprite;
    bubble.followedTransform = followedTransform;
    bubble.width = width;
    bubble.height = height;
    bubble.color = color;
}

// Takes no camera, unlike the other adds: the bubble projects through the main camera unless its
// template carries one of its own.
void SpeechBubbleUI::addProgressBarSpeechBubble(ProgressProvider* progressProvider, Transform* followedTransform,
                                                std::int64_t keyId, const std::string& fallback, Color color,
                                                Sprite* picture) {
    auto& bubble = *createSprite(required(progressBarSpeechBubbleSprite, "progress bubble"));
    bubble.progressProvider = progressProvider;
    bubble.followedTransform = followedTransform;
    bubble.color = color;
    bubble.setMessage(keyId, fallback);
    bubble.setPicture(picture);
}

// Bubbles of other kinds over the same transform are left alone, since the search is by the text
// sprite's type. A bubble that is still shrinking away also matches until its object is destroyed.
void SpeechBubbleUI::refreshTextSpeechBubble(Transform* followedTransform, std::int64_t keyId,
                                             const std::string& fallback) {
    std::vector<TextSpeechBubbleSprite*> bubbles;
    TransformUtils::findAll<TextSpeechBubbleSprite>(&transform(), bubbles, 5, false);
    for (TextSpeechBubbleSprite* bubble : bubbles)
        if (bubble->followedTransform.get() == followedTransform) bubble->setMessage(keyId, fallback);
}

// The parameter has the base type, but the copy has the template's own kind; the typed overload
// relies on that when it casts the result back down.
OverheadSpeechSprite* SpeechBubbleUI::createSprite(const OverheadSpeechSprite& spriteTemplate) {
    if (!speechBubbleReferenceTransform)
        throw std::runtime_error("The speech-bubble canvas has no reference transform");
    Transform& reference = *speechBubbleReferenceTransform;
    return &instantiate(spriteTemplate, reference.position(), Quat::identity(), reference.parent());
}

// Passing null matches the bubbles that follow nothing. Hiding only starts an animation and
// destroys the objects later, so the collected pointers stay valid throughout the loop.
void SpeechBubbleUI::removeSpeechBubble(Transform* followedTransform, bool fastHidingAnimation) {
    std::vector<OverheadSpeechSprite*> bubbles;
    TransformUtils::findAll<OverheadSpeechSprite>(&transform(), bubbles, 5, false);
    for (OverheadSpeechSprite* bubble : bubbles)
        if (bubble->followedTransform.get() == followedTransform) hideSpeechBubble(*bubble, fastHidingAnimation);
}

void SpeechBubbleUI::hideSpeechBubble(OverheadSpeechSprite& bubble, bool fastHidingAnimation) {
    Transform& t = bubble.transform();
    // Has to come before the new tween is made, or it would end that one as well.
    Tweens::kill(t);  // a bubble still popping in must not grow back
    // The fast way shrinks from the start, while InBack swells the bubble a little before it
    // shrinks. Both start from the current scale, so a bubble caught halfway through its pop does
    // not jump to full size.
    Tween out = fastHidingAnimation ? Tweens::scale(t, 0, 0.25f).ease(Ease::OutSine)
                                    : Tweens::scale(t, 0, 1).ease(Ease::InBack);
    // The callback holds a reference it can test instead of a plain pointer: if the object has
    // gone by the time the scaling ends, through an earlier hide or otherwise, there is nothing
    // left to destroy.
    Ref<Object> gone(bubble.object());
    Tweens::sequence(bubble).append(out).appendCallback(bubble, [gone] {
        if (gone) destroy(*gone);
    });
}

}  // namespace zel::game
