/*
 * Turns button clicks on a screen into game-flow calls and drives the fades around them. Most
 * handlers first claim the click through `takeInput` and then forward to the `GameManager`
 * singleton, two of them after working out from feature flags whether to ask for an ad. Both fades
 * end in one recursive walk over the transform tree, while routines started beside it reset
 * `isFading` or destroy the object after the same time. The first-frame timestamp feeds the
 * early-tap checks. The static helpers keep no state.
 */
#include "game/flow/screens/ui_manager.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"

namespace zel::game {

// `hideAndDestroy` is overloaded, so its bare member address would be ambiguous here; the lambdas
// pick one overload each and still dispatch virtually.
void UIManager::describe(TypeBuilder<UIManager>& type) {
    type.field("inputEnabled", &UIManager::inputEnabled)
        .field("enabledTimestamp", &UIManager::enabledTimestamp)
        .field("modalDismissed", &UIManager::modalDismissed)
        .runTimeField("isFading", &UIManager::isFading)
        .operation("handleAdvanceLevelClick", &UIManager::handleAdvanceLevelClick)
        .operation("handleRestartGameAfterFailureClick", &UIManager::handleRestartGameAfterFailureClick)
        .operation("handleRestartGameAfterSuccessClick", &UIManager::handleRestartGameAfterSuccessClick)
        .operation("handleRestartGameDuringGameplayClick", &UIManager::handleRestartGameDuringGameplayClick)
        .operation("hideAndDestroy", [](UIManager& ui) { ui.hideAndDestroy(); })
        .operationWith<float>("hideAndDestroyAfter", [](UIManager& ui, float d) { ui.hideAndDestroy(d); })
        .operation("debugAction1", &UIManager::debugAction1)
        .operation("debugAction2", &UIManager::debugAction2)
        .operation("handleSkipClick", &UIManager::handleSkipClick)
        .operation("handleResetGameClick", &UIManager::handleResetGameClick)
        .operation("dismissModal", &UIManager::dismissModal)
        .operation("handleStartLevel", &UIManager::handleStartLevel)
        .operation("fadeInAllImages", &UIManager::fadeInAllImages)
        .operation("fadeOutAllImages", &UIManager::fadeOutAllImages);
}

// The transition screens override this with an empty body, so they get neither the timestamp nor
// the opening fade.
void UIManager::onFirstFrame() {
    enabledTimestamp = Clock::time();
    fadeInAllImages(0.5f);
}

// Tests and clears in one step. The flag is shared by the whole screen, so after one button is
// accepted a click on a different gated button is dropped too.
bool UIManager::takeInput() {
    if (!inputEnabled) return false;
    inputEnabled = false;
    return true;
}

void UIManager::handleAdvanceLevelClick() {
    if (takeInput()) GameManager::Instance->handleAdvanceLevel(true, true, true, true);
}

void UIManager::handleRestartGameAfterFailureClick() {
    if (!takeInput()) return;
    GameManager& gm = *GameManager::Instance;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    bool adAfterFail = flags && flags->adAfterFail;
    bool noAdAfterFail = flags && flags->noAdAfterFail;
    // `noAdAfterFail` beats `adAfterFail`. With neither set, the count decides: 1 failure in a row
    // passes false, 2 pass true.
    gm.handleRestartGame(false, !noAdAfterFail && (adAfterFail || gm.numberOfLevelFailsInARow > 1));
}

void UIManager::handleRestartGameAfterSuccessClick() {
    if (takeInput()) GameManager::Instance->handleRestartGame(true, true);
}

void UIManager::handleRestartGameDuringGameplayClick() {
    if (!takeInput()) return;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    TavrolinAdManager* ads = TavrolinAdManager::Instance.get();
    // The order matters: the null tests come before the pointers are used, and the ad manager is
    // asked about the elapsed time only when the flag is on.
    bool ad = flags && flags->adOnRestart && ads && ads->hasItBeenVeryLongSinceLastAd();
    GameManager::Instance->handleRestartGame(true, ad);
}

// Does not go through `takeInput`, so it works after another button was used and leaves the other
// buttons usable.
void UIManager::handleSkipClick() {
    Level* level = TransformUtils::findInScene<Level>(2, false);
    if (!level) return;
    level->handleSkip();
    if (GameManager::Instance) GameManager::Instance->showGameplayUi();
}

void UIManager::handleResetGameClick() {
    if (takeInput()) GameManager::Instance->handleResetGame();
}

void UIManager::handleStartLevel() {
    if (takeInput()) GameManager::Instance->handleLevelStarted();
}

bool UIManager::isClickRightAfterEnabling() const { return Clock::time() - enabledTimestamp < 0.5f; }

void UIManager::dismissModal() {
    // With a first frame at 10.0, a tap at 10.6 is ignored and one at 10.8 closes. The flag keeps
    // later taps from starting a second fade and a second destroy routine.
    if (modalDismissed || !(Clock::time() - enabledTimestamp > 0.75f)) return;
    modalDismissed = true;
    hideAndDestroy();
}

// The fade and the destroy routine get the same duration, so the object goes when the fade has run
// out. `inputEnabled` is left alone: gated buttons not yet used still act during the fade.
void UIManager::hideAndDestroy(float duration) {
    fadeOutAllImages(duration);
    start(DestroyWithDelay(duration));
}

Routine UIManager::DestroyWithDelay(float delay) {
    co_await seconds(delay);
    destroy(object());
}

Routine UIManager::doSetFadeingIn(bool b, float delay) {
    co_await seconds(delay);
    isFading = b;
}

void UIManager::fadeInAllImages(float duration) {
    isFading = true;
    start(doSetFadeingIn(false, duration));
    // -1 is not an alpha but the marker that selects the fade-in branch of `fadeAllGraphics`.
    fadeAllImages(transform(), -1, duration);
}

void UIManager::fadeOutAllImages(float duration) {
    isFading = true;
    start(doSetFadeingIn(false, duration));
    fadeAllImages(transform(), 0, duration);
}

void UIManager::fadeAllImages(Transform& t, float targetAlpha, float duration) {
    UIUtils::fadeAllGraphics(t, targetAlpha, duration);
}

void UIUtils::fadeAllGraphics(Transform& t, float targetAlpha, float duration) {
    Graphic* g = t.object().getComponent<Graphic>();
    if (g && t.object().activeInHierarchy()) {
        // The marker is tested first, since a fade-in has no common target: `from()` makes 0 the
        // start and the present alpha the end, so a graphic at 0.6 runs from 0 to 0.6.
        if (targetAlpha < 0)
            CanvasTweens::fade(*g, 0, duration).from();
        else if (duration > 0)
            CanvasTweens::fade(*g, targetAlpha, duration);
        else
            g->setAlpha(targetAlpha);
    }
    // Stands outside the test above, because a plain container without a graphic may still hold
    // graphics further down.
    for (size_t i = 0; i < t.childCount(); ++i) fadeAllGraphics(t.child(i), targetAlpha, duration);
}

Vec2 UIUtils::WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 position) {
    Vec3 v = camera.worldToViewportPoint(position);
    Vec2 size = canvas.size();
    Vec2 pivot = canvas.pivot();
    // Viewport coordinates run from 0 to 1, so scaling gives a distance from the lower left corner
    // and the subtraction moves the origin to the pivot. On a 1000 by 2000 canvas with pivot (0.5,
    // 0.5), viewport (0.75, 0.5) gives (250, 0).
    return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

// Alphas are multiplied and not set, so a second call dims further: images end at 0.49 and texts
// at 0.16 of their first alpha. The scale target is absolute and stays 0.95.
void UIUtils::disableButtons(const std::vector<Button*>& buttons) {
    for (Button* button : buttons) {
        if (!button) continue;
        Transform& t = button->transform();
        Tweens::scale(t, 0.95f, 0.5f).ease(Ease::OutBack);
        std::vector<Image*> images;
        TransformUtils::findAll<Image>(&t, images, 5, false);
        for (Image* image : images) image->setAlpha(image->alpha() * 0.7f);
        std::vector<Text*> texts;
        TransformUtils::findAll<Text>(&t, texts, 5, false);
        for (Text* text : texts) text->setAlpha(text->alpha() * 0.4f);
    }
}

void UIUtils::disableButton(Button* button) {
    if (button) disableButtons({button});
}

// Changes the bindings, not the texts themselves, so a label without a binding keeps its content.
void UIUtils::setButtonText(Button& button, const LocalizedString& text) {
    std::vector<StringBinding*> bindings;
    TransformUtils::findAll<StringBinding>(&button.transform(), bindings, 5, false);
    for (StringBinding* binding : bindings) binding->setReference(text);
}

// The two offsets hold the lower left and upper right corners; each setter writes back the other
// axis unchanged.
void RectTransformExtensions::SetLeft(RectTransform& rect, float left) {
    rect.setOffsetMin({left, rect.offsetMin().y});
}

void RectTransformExtensions::SetBottom(RectTransform& rect, float bottom) {
    rect.setOffsetMin({rect.offsetMin().x, bottom});
}

// Offsets grow to the right and upwards, so an inward distance from the right or top edge is
// negated: 20 is stored as -20, and `GetRight` turns it back into 20.
void RectTransformExtensions::SetRight(RectTransform& rect, float right) {
    rect.setOffsetMax({-right, rect.offsetMax().y});
}

void RectTransformExtensions::SetTop(RectTransform& rect, float top) { rect.setOffsetMax({rect.offsetMax().x, -top}); }

float RectTransformExtensions::GetRight(const RectTransform& rect) { return -rect.offsetMax().x; }

}  // namespace zel::game
