#include "game/services/ads/ad_screens.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/graphic.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {

void MockAdUI::describe(TypeBuilder<MockAdUI>& type) {
    type.field("delayBetweenAds", &MockAdUI::delayBetweenAds)
        .field("text", &MockAdUI::text)
        .field("title", &MockAdUI::title)
        .operation("handleClose", &MockAdUI::handleClose);
}

// Locking at creation covers the time the mock is open; handleClose lays a second lock whose full
// life counts from the close.
void MockAdUI::onCreate() { addLock(); }

void MockAdUI::onFirstFrame() {
    if (text) text->setText(title + " " + std::to_string(counter));
    // Counts up even without a text. The first interstitial mock of a run therefore reads
    // "Interstitial Ad 0" if it opens the count.
    ++counter;
    UIManager::onFirstFrame();
}

void MockAdUI::addLock() {
    logInfo("Adding Ad lock for delay: {}", decimalText(delayBetweenAds));
    if (auto* manager = TavrolinAdManager::Instance.get()) AdLock::add(manager->object(), delayBetweenAds, false);
}

void MockAdUI::handleClose() {
    addLock();
    hideAndDestroy();
}

void TimeScaleRescueCanvas::describe(TypeBuilder<TimeScaleRescueCanvas>& type) {
    type.operation("restoreTimeScale", &TimeScaleRescueCanvas::restoreTimeScale);
}

void TimeScaleRescueCanvas::restoreTimeScale() {
    logInfo("Restoring time scale");
    TavrolinAdManager::releaseTimeScale();
}

void TimeScaleRescueCanvas::onUpdate() {
    // This check, not the button, removes the overlay. A partial scale such as 0.5 keeps it up.
    if (Clock::timeScale() >= 1) destroy(object());
}

void AdNotReadyFeedback::describe(TypeBuilder<AdNotReadyFeedback>& type) {
    type.field("shadow", &AdNotReadyFeedback::shadow).operation("destroySelf", &AdNotReadyFeedback::destroySelf);
}

void AdNotReadyFeedback::destroySelf() { destroy(object()); }

void AdNotReadyFeedback::onFirstFrame() {
    transform().setLocalPosition(Vec3::zero());
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect) rect->setAnchoredPosition(Vec2::zero());
    Graphic* graphic = getComponent<Graphic>();
    Graphic* shade = shadow.get();
    auto sequence = Tweens::sequence(*this);
    // Each graphic fades in from nothing to the alpha its template gives it.
    for (Graphic* g : {graphic, shade}) {
        if (!g) continue;
        // Read before the reset to 0, or the fade would have no target. A template alpha of 0.8 is
        // reached at 0.2 s, held until 1.2 s and back at 0 by 1.45 s.
        float alpha = g->color.a;
        g->color.a = 0;
        sequence.insert(0, CanvasTweens::fade(*g, alpha, 0.2f));
        sequence.insert(1.2f, CanvasTweens::fade(*g, 0, 0.25f));
    }
    if (rect) {
        sequence.insert(0, CanvasTweens::anchorMoveAxis(*rect, 1, 140, 0.2f).ease(Ease::OutSine));
        sequence.insert(1.2f, CanvasTweens::anchorMoveAxis(*rect, 1, 80, 0.2f).ease(Ease::InSine));
    }
    // 1.45 is the fade-out's start plus its length, 1.2 + 0.25; the move has ended by 1.4. Change
    // them together, or the popup is cut off mid-fade.
    sequence.insertCallback(1.45f, *this, [this] { destroySelf(); });
}

void ShowInterstitialAd::onEnable() {
    if (auto* manager = TavrolinAdManager::Instance.get()) manager->showInterstitialAd(false);
}

}  // namespace zel::game
