#include "game/scripting/speech/speech_bubbles.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/search/transform_utils.hpp"

namespace zel::game {

void OverheadSpeechSprite::describe(TypeBuilder<OverheadSpeechSprite>& type) {
    type.field("followedTransform", &OverheadSpeechSprite::followedTransform)
        .field("optionalCamera", &OverheadSpeechSprite::optionalCamera);
}

Vec2 OverheadSpeechSprite::WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera,
                                                 Vec3 worldPosition) {
    Vec3 v = camera.worldToViewportPoint(worldPosition);
    Vec2 size = canvas.size(), pivot = canvas.pivot();
    return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

void OverheadSpeechSprite::onCreate() {
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    Canvas* canvas = TransformUtils::findParent<Canvas>(&transform(), true);
    canvasRectTransform = canvas ? &canvas->rectTransform() : nullptr;
}

void OverheadSpeechSprite::onFirstFrame() {
    transform().setLocalScale(Vec3::zero());
    Tweens::scale(transform(), 1, 1.5f).ease(Ease::OutElastic);
    updatePosition();
}

void OverheadSpeechSprite::onUpdate() { start(placeAtEndOfFrame()); }

Routine OverheadSpeechSprite::placeAtEndOfFrame() {
    co_await endOfFrame();
    updatePosition();
}

void OverheadSpeechSprite::updatePosition() {
    // Some screens make bubbles that follow nothing, and followed objects die first; the bubble then stays put.
    if (!followedTransform) return;
    lastPosition = followedTransform->position();
    Camera* camera = optionalCamera ? optionalCamera.get() : Camera::main();
    if (!camera || !canvasRectTransform || !rectTransform) return;
    rectTransform->setAnchoredPosition(WorldToCanvasPosition(*canvasRectTransform, *camera, lastPosition));
}

void SpeechBubbleUI::describe(TypeBuilder<SpeechBubbleUI>& type) {
    type.field("speechBubbleReferenceTransform", &SpeechBubbleUI::speechBubbleReferenceTransform);
}

OverheadSpeechSprite* SpeechBubbleUI::createSprite(const OverheadSpeechSprite& spriteTemplate) {
    Transform& reference = *speechBubbleReferenceTransform;
    return &instantiate(spriteTemplate, reference.position(), Quat::identity(), reference.parent());
}

void SpeechBubbleUI::removeSpeechBubble(Transform* followedTransform, bool fastHidingAnimation) {
    std::vector<OverheadSpeechSprite*> bubbles;
    TransformUtils::findAll<OverheadSpeechSprite>(&transform(), bubbles, 5, false);
    for (OverheadSpeechSprite* bubble : bubbles)
        if (bubble->followedTransform.get() == followedTransform) hideSpeechBubble(*bubble, fastHidingAnimation);
}

void SpeechBubbleUI::hideSpeechBubble(OverheadSpeechSprite& bubble, bool fastHidingAnimation) {
    Transform& t = bubble.transform();
    Tweens::kill(t);  // a bubble still popping in must not grow back
    Tween out = fastHidingAnimation ? Tweens::scale(t, 0, 0.25f).ease(Ease::OutSine)
                                    : Tweens::scale(t, 0, 1).ease(Ease::InBack);
    Ref<Object> gone(bubble.object());
    Tweens::sequence(bubble).append(out).appendCallback(bubble, [gone] {
        if (gone) destroy(*gone);
    });
}

}  // namespace zel::game
