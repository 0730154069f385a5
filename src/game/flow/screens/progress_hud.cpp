/*
 * Drives the bars and circles of the screen overlay, along with the components that set or clear
 * its title. One kind of bar polls a progress provider in its update and fills as the reading
 * falls; the other is handed a fraction and fills as it rises. Both draw by insetting the right
 * edge of a fill whose full width was measured beforehand. A tap effect borrows the gameplay
 * overlay's second bar while it is enabled and adjusts the camera's side paddings, and a loading
 * circle runs a timed fill that ends by notifying its listeners.
 */
#include "game/flow/screens/progress_hud.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/render/camera.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <algorithm>

namespace zel::game {

void ProgressManager::describe(TypeBuilder<ProgressManager>& type) {
    type.field("progressBarContainer", &ProgressManager::progressBarContainer)
        .field("progressBarFill", &ProgressManager::progressBarFill)
        .field("findProgressProviderOnScene", &ProgressManager::findProgressProviderOnScene)
        .field("progressProvider", &ProgressManager::progressProvider)
        .field("title", &ProgressManager::title)
        .field("titlePicture", &ProgressManager::titlePicture)
        .field("applyColorGradient", &ProgressManager::applyColorGradient)
        .field("colorGradient", &ProgressManager::colorGradient)
        .operation("handleLevelStarted", &ProgressManager::handleLevelStarted)
        .operation("resetBarFill", &ProgressManager::resetBarFill);
}

void ProgressManager::onCreate() {
    // A search that finds nothing passes null, which hides the container; with the search off, the
    // container and an assigned provider stay as authored.
    if (findProgressProviderOnScene) setProgressProvider(TransformUtils::findInScene<ProgressProvider>(5, false));
    handleLevelStarted();
}

void ProgressManager::setProgressProvider(ProgressProvider* provider) {
    progressProvider = provider;
    // Without a container the provider is still taken, but the fill is not emptied and nothing is
    // shown or hidden.
    if (!progressBarContainer) return;
    resetBarFill();
    progressBarContainer->object().setActive(provider != nullptr);
}

void ProgressManager::handleLevelStarted() {
    if (progressBarFill) {
        progressBarFillImage = progressBarFill->object().getComponent<Image>();
        // Only the full bar gives the width: measured again after emptying it would read 0.
        if (!widthMeasured) progressBarWidth = progressBarFill->width();
        widthMeasured = true;
        resetBarFill();
    }
    Text* from = TransformUtils::find<Text>(&transform(), fromLevelTextName, 5);
    Text* to = TransformUtils::find<Text>(&transform(), toLevelTextName, 5);
    GameManager* gm = GameManager::Instance.get();
    // The two labels are written together or not at all.
    if (!from || !to || !gm) return;
    // The current level's own index takes precedence over the manager's; an index of 7 gives the
    // labels 7 and 8.
    int n = gm->level ? gm->level->levelIndex : gm->levelIndex;
    from->setText(std::to_string(n));
    to->setText(std::to_string(n + 1));
}

void ProgressManager::resetBarFill() {
    // An inset as wide as the bar leaves nothing visible. The bar stays empty until onUpdate has a
    // provider to read.
    if (progressBarFill) RectTransformExtensions::SetRight(*progressBarFill, progressBarWidth);
}

void ProgressManager::showTitlePicture(Sprite* sprite) {
    if (titlePicture) {
        titlePicture->sprite = sprite;
        titlePicture->object().setActive(sprite != nullptr);
    }
    // The text stays when there is no image to carry the picture, so the bar keeps a title either
    // way.
    if (title) title->object().setActive(!sprite || !titlePicture);
}

void ProgressManager::onUpdate() {
    if (!progressBarFill || !progressProvider) return;
    float p = std::clamp(progressProvider->getProgress(), 0.0f, 1.0f);
    // The reading is what remains, not what is done: on a bar 200 wide, 0.75 insets 150 and leaves
    // 50 filled, and the gradient below is sampled at 0.25.
    RectTransformExtensions::SetRight(*progressBarFill, p * progressBarWidth);
    if (applyColorGradient && progressBarFillImage) progressBarFillImage->color = colorGradient.evaluate(1 - p);
}

void TapTapProgressEffect::describe(TypeBuilder<TapTapProgressEffect>& type) {
    type.field("progressProvider", &TapTapProgressEffect::progressProvider)
        .field("additionalCameraPadding", &TapTapProgressEffect::additionalCameraPadding)
        .field("title", &TapTapProgressEffect::title)
        .field("sprite", &TapTapProgressEffect::sprite)
        .field("localizedTitle", &TapTapProgressEffect::localizedTitle)
        .field("colorGradient", &TapTapProgressEffect::colorGradient)
        .field("applyColorGradient", &TapTapProgressEffect::applyColorGradient)
        .field("initalDelay", &TapTapProgressEffect::initalDelay);
}

Routine TapTapProgressEffect::doShow() {
    co_await seconds(initalDelay);
    auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(3, false);
    progressManager = overlay ? overlay->tapProgressManager.get() : nullptr;
    if (progressManager && progressProvider) {
        ProgressManager& bar = *progressManager;
        if (bar.progressBarContainer) bar.progressBarContainer->object().setActive(true);
        // Assigned directly instead of through setProgressProvider, so the container has to be
        // switched on separately above and the fill is not emptied first; the bar's own onUpdate
        // redraws it from the new provider.
        bar.progressProvider = progressProvider;
        if (!title.empty() && bar.title) bar.title->setText(title);
        // Comes after the plain title so that a localized one, when set, replaces it.
        if (!localizedTitle.isEmpty() && bar.title) localizedTitle.setTitle(*bar.title);
        bar.showTitlePicture(sprite.get());
        bar.colorGradient = colorGradient;
        bar.applyColorGradient = applyColorGradient;
    }
    // Runs even when no overlay was found, because the camera paddings do not depend on the bar.
    start(doTakeCamera());
}

Routine TapTapProgressEffect::doTakeCamera() {
    co_await endOfFrame();
    Camera* main = Camera::main();
    camera = main ? main->getComponent<FramingCamera>() : nullptr;
    if (!camera) co_return;
    // These are the values onUpdate offsets from and onDisable writes back. Until a camera is
    // held, both of them leave the paddings alone.
    originalLeftPadding = camera->PaddingLeft;
    originalRightPadding = camera->PaddingRight;
}

void TapTapProgressEffect::onUpdate() {
    if (!camera || !progressProvider || additionalCameraPadding == 0) return;
    float k = 1 - progressProvider->getProgress() * additionalCameraPadding;
    // Worked out from the recorded paddings, not the current ones, so the offset does not pile up
    // from update to update.
    camera->PaddingLeft = originalLeftPadding - k;
    camera->PaddingRight = originalRightPadding - k;
}

void TapTapProgressEffect::onDisable() {
    // A disable during the delay must not leave a bar shown later, nor a camera remembered from this run.
    stopAllRoutines();
    if (progressManager && progressManager->progressBarContainer)
        progressManager->progressBarContainer->object().setActive(false);
    // Passing null also brings the bar's title text back, so the next user of this shared bar does
    // not inherit the picture.
    if (progressManager) progressManager->showTitlePicture(nullptr);
    if (camera) {
        camera->PaddingLeft = originalLeftPadding;
        camera->PaddingRight = originalRightPadding;
    }
    camera = nullptr;
}

void ProgressBar::describe(TypeBuilder<ProgressBar>& type) {
    type.field("progressBarContainer", &ProgressBar::progressBarContainer)
        .field("progressBarFill", &ProgressBar::progressBarFill)
        .field("title", &ProgressBar::title)
        .field("applyColorGradient", &ProgressBar::applyColorGradient)
        .field("colorGradient", &ProgressBar::colorGradient)
        .operation("setProgress", &ProgressBar::setProgress)
        .operation("resetBarFill", &ProgressBar::resetBarFill);
}

void ProgressBar::onCreate() {
    if (!progressBarFill) return;
    progressBarFillImage = progressBarFill->object().getComponent<Image>();
    // Taken while the fill still has its authored width; setProgress and resetBarFill both scale
    // by it.
    progressBarWidth = progressBarFill->width();
}

void ProgressBar::setProgress(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // The fraction counts what is done, the reverse of ProgressManager: 0.25 on a bar 200 wide
    // insets 150, leaves 50 filled and samples the gradient at 0.25.
    if (progressBarFill) RectTransformExtensions::SetRight(*progressBarFill, (1 - fraction) * progressBarWidth);
    if (applyColorGradient && progressBarFillImage) progressBarFillImage->color = colorGradient.evaluate(fraction);
}

void ProgressBar::setTitle(const LocalizedTitle& localizedTitle) {
    if (title) localizedTitle.setTitle(*title);
}

void ProgressBar::resetBarFill() {
    if (progressBarFill) RectTransformExtensions::SetRight(*progressBarFill, progressBarWidth);
}

void ProgressCircle::describe(TypeBuilder<ProgressCircle>& type) {
    type.field("image", &ProgressCircle::image).operation("setProgress", &ProgressCircle::setProgress);
}

void ProgressCircle::setProgress(float p) {
    if (image) image->setFillAmount(p);
}

void LoadingProgressCircle::describe(TypeBuilder<LoadingProgressCircle>& type) {
    type.field("image", &LoadingProgressCircle::image)
        .field("bgImage", &LoadingProgressCircle::bgImage)
        .field("duration", &LoadingProgressCircle::duration)
        .field("completionListeners", &LoadingProgressCircle::completionListeners)
        .field("gainFocusListeners", &LoadingProgressCircle::gainFocusListeners)
        .field("loseFocusListeners", &LoadingProgressCircle::loseFocusListeners)
        .field("complete", &LoadingProgressCircle::complete)
        .field("followedTransform", &LoadingProgressCircle::followedTransform)
        .field("destroyOnCompletion", &LoadingProgressCircle::destroyOnCompletion);
}

void LoadingProgressCircle::onCreate() {
    // Null when the object has a plain transform; updatePosition then returns without moving
    // anything.
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (Canvas* canvas = canvasOf(object())) canvasRectTransform = &canvas->rectTransform();
}

void LoadingProgressCircle::onEnable() {
    // While the flag is set, enabling again neither restarts the fill nor announces focus.
    if (complete) return;
    if (image) {
        // Each run starts from empty: with a duration of 2 seconds, a disable at 1.5 loses the
        // progress and the next enable takes the full 2 seconds again.
        image->setFillAmount(0);
        Sequence fill = Tweens::sequence(*this);
        fill.append(CanvasTweens::fill(*image, 1, duration));
        fill.appendCallback(*this, [this] { handleLoadingComplete(); });
        tween = fill;
    }
    gainFocusListeners.invoke();
    updatePosition();
}

void LoadingProgressCircle::onDisable() {
    // Ends an unfinished fill together with its callback, so a circle disabled early does not
    // report completion.
    tween.kill();
    loseFocusListeners.invoke();
}

void LoadingProgressCircle::updatePosition() {
    Camera* main = Camera::main();
    if (!followedTransform || !rectTransform || !canvasRectTransform || !main) return;
    // Projects the followed object's world position through the main camera into canvas
    // coordinates, which the circle then uses as its anchored position.
    Vec2 at = UIUtils::WorldToCanvasPosition(*canvasRectTransform, *main, followedTransform->position());
    rectTransform->setAnchoredPosition(at);
}

void LoadingProgressCircle::handleLoadingComplete() {
    // Listeners run before the flag is set, so one that reads complete during the call still sees
    // false.
    completionListeners.invoke();
    complete = true;
    if (image) CanvasTweens::fade(*image, 0, 0.5f);
    if (bgImage) CanvasTweens::fade(*bgImage, 0, 0.5f);
    // The delay equals the length of the fades above; a shorter one would cut them off.
    if (destroyOnCompletion) destroy(object(), 0.5f);
}

void SetTitle::describe(TypeBuilder<SetTitle>& type) { type.field("title", &SetTitle::title); }

Routine SetTitle::doSetTitle() {
    // The gameplay screen made in the same frame finishes its own set-up first.
    co_await endOfFrame();
    co_await endOfFrame();
    co_await endOfFrame();
    // Searched for after the waits, so an overlay created during them is still found.
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(2, false))
        overlay->setTitle(getLocalizedStringKeyId(), title);
}

void ClearTitle::onFirstFrame() {
    // Key id 0 makes the overlay stop localizing its title, so the binding no longer supplies the
    // earlier entry.
    if (auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(2, false)) overlay->setTitle(0, "");
}

}  // namespace zel::game
