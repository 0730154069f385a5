/*
 * Counts down on a button and then clicks it, or the no-thanks button, for the player. onCreate
 * takes the seconds from the feature flags, dims the button's image and begins at once or through
 * doStartTimer. startTimer then lays a filling copy on the image and leaves the click to
 * doClickAfterDelay. The dimming has to come first, because the fill takes the colour saved in
 * ownColor.
 */
#include "game/meta/multipliers/auto_continue.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace zel::game {

namespace {

/// The light grey the button takes while it counts down.
constexpr const char* kCountdownTint = "0xDBDBDB";

Color countdownTint() {
    Color tint = Color::white();
    // The + 2 steps over the "0x", so the parser is handed "DBDBDB".
    Color::parseHex(kCountdownTint + 2, tint);
    return tint;
}

}  // namespace

void OstrelButton::describe(TypeBuilder<OstrelButton>& type) {
    type.field("noThanksButton", &OstrelButton::noThanksButton)
        .field("button", &OstrelButton::button)
        .field("minimumDelay", &OstrelButton::minimumDelay)
        .field("delayBeforeTimer", &OstrelButton::delayBeforeTimer)
        .operation("startTimer", &OstrelButton::startTimer);
}

bool OstrelButton::isOffline() { return !platform::Platform::current().device().isInternetReachable(); }

void OstrelButton::onCreate() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags) return;
    // An offer with a no-thanks button has its own number of seconds. Below 1 the button is left
    // undimmed and never counts down.
    int seconds = noThanksButton ? flags->ostrelOnRvSeconds : flags->ostrelSeconds;
    if (seconds < 1) return;
    // Dimmed to light grey; the fill then shows the time gone in the button's own colour.
    if (auto* image = object().getComponent<Image>()) {
        Color c = image->color, tint = countdownTint();
        ownColor = c;
        dimmed = true;
        image->color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a);
    }
    if (delayBeforeTimer > 0)
        start(doStartTimer(float(seconds)));
    else
        startTimer(float(seconds));
}

Routine OstrelButton::doStartTimer(float duration) {
    co_await seconds(delayBeforeTimer);
    startTimer(duration);
}

void OstrelButton::startTimer(float duration) {
    // With 3 seconds from the flags and a minimumDelay of 5, both the fill and the click take 5.
    duration = std::max(duration, minimumDelay);
    Ref<Button> target = object().getComponent<Button>();
    if (auto* image = object().getComponent<Image>()) {
        Object& fill = world().createObject("Ostrel", &transform());
        auto& rect = fill.addComponent<RectTransform>();
        rect.setLocalPosition({0, 0, 0});
        rect.setLocalScale({1, 1, 1});
        // First among the button's children, so that its label and icons come after the fill.
        fill.transform().setAsFirstSibling();
        auto* own = dynamic_cast<RectTransform*>(&transform());
        if (own) rect.setSizeDelta(own->rect().size());
        auto& picture = fill.addComponent<Image>();
        picture.sprite = image->sprite;
        picture.preserveAspect = true;
        // The colour the button had before it was dimmed.
        picture.color = dimmed ? ownColor : image->color;
        picture.raycastTarget = false;
        picture.type = ImageType::Filled;
        picture.fillMethod = FillMethod::Horizontal;
        picture.fillOrigin = 0;
        picture.setFillAmount(0);
        CanvasTweens::fill(picture, 1, duration).ease(Ease::Linear);
        if (noThanksButton) noThanksButton->object().setActive(false);
    }
    if (noThanksButton) target = noThanksButton;
    start(doClickAfterDelay(target, duration));
}

// The target is checked after the wait, not before, since it may be gone or disabled by then.
Routine OstrelButton::doClickAfterDelay(Ref<Button> target, float delay) {
    co_await seconds(delay);
    // A button the screen has switched off stays off: the countdown clicks only where the player could.
    if (!target || !target->interactable() || isOffline()) co_return;
    target->click();
}

}  // namespace zel::game
