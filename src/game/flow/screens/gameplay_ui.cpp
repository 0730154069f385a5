#include "game/flow/screens/gameplay_ui.hpp"
#include "game/meta/story/story_pack.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "game/services/localization/localized_texts.hpp"
#include "game/services/shading/shading_manager.hpp"

namespace zel::game {

namespace {

/// The IK classes live in folders that include this one; their names are enough to tell them.
bool isA(const Entity& e, std::string_view typeName) {
    const TypeInfo* wanted = Types::find(typeName);
    return wanted && e.typeInfo() && e.typeInfo()->isA(*wanted);
}

}  // namespace

void UIGameplay::describe(TypeBuilder<UIGameplay>& type) {
    type.field("textMessage", &UIGameplay::textMessage)
        .field("levelIndexText", &UIGameplay::levelIndexText)
        .field("buttons", &UIGameplay::buttons)
        .operationWith<std::string>("showTextMessage",
                                    [](UIGameplay& ui, const std::string& t) { ui.showTextMessage(t); });
}

void UIGameplay::onFirstFrame() {
    fadeInAllImages(0.5f);
    if (levelIndexText && GameManager::Instance)
        levelIndexText->setText(std::to_string(GameManager::Instance->levelIndex));
}

void UIGameplay::hideLevelIndex() {
    if (!levelIndexText) return;
    Transform* panel = levelIndexText->transform().parent();
    if (!panel || panel == &transform()) panel = &levelIndexText->transform();
    panel->object().setActive(false);
}

void UIGameplay::hideAndDestroy(float duration) {
    UIManager::hideAndDestroy(duration);
    // While it fades out, searches for the overlay must find its successor instead.
    for (auto* overlay : object().getComponents<BlendShapeGameplayUI>()) overlay->setEnabled(false);
}

void UIGameplay::showTextMessage(const std::string& text) {
    if (!textMessage) return;
    Text& message = *textMessage;
    message.setText(upperCase(text));
    message.object().setActive(true);
    message.transform().setLocalScale(Vec3(0, 0, 0));
    Sequence pop = Tweens::sequence(*this);
    pop.append(CanvasTweens::fade(message, 1, 0));
    pop.append(Tweens::scale(message.transform(), 1, 0.75f).ease(Ease::OutElastic));
    pop.appendInterval(1);
    pop.append(CanvasTweens::fade(message, 0, 0.25f));
}

void BlendShapeGameplayUI::describe(TypeBuilder<BlendShapeGameplayUI>& type) {
    type.field("thinGuidePointImage", &BlendShapeGameplayUI::thinGuidePointImage)
        .field("thickGuidePointImage", &BlendShapeGameplayUI::thickGuidePointImage)
        .field("titleText", &BlendShapeGameplayUI::titleText)
        .field("titleLocalizedTextBinding", &BlendShapeGameplayUI::titleLocalizedTextBinding)
        .field("continueButton", &BlendShapeGameplayUI::continueButton)
        .field("skipButton", &BlendShapeGameplayUI::skipButton)
        .field("levelThumbnailContainer", &BlendShapeGameplayUI::levelThumbnailContainer)
        .field("levelThumbnailImage", &BlendShapeGameplayUI::levelThumbnailImage)
        .field("storyButton", &BlendShapeGameplayUI::storyButton)
        .field("storeButton", &BlendShapeGameplayUI::storeButton)
        .field("debugNavigationLeftButton", &BlendShapeGameplayUI::debugNavigationLeftButton)
        .field("debugNavigationRightButton", &BlendShapeGameplayUI::debugNavigationRightButton)
        .field("debugNavigationCutSceneRightButton", &BlendShapeGameplayUI::debugNavigationCutSceneRightButton)
        .field("restartButton", &BlendShapeGameplayUI::restartButton)
        .field("settingsButton", &BlendShapeGameplayUI::settingsButton)
        .field("settingsUiTemplate", &BlendShapeGameplayUI::settingsUiTemplate)
        .field("progressManager", &BlendShapeGameplayUI::progressManager)
        .field("tapProgressManager", &BlendShapeGameplayUI::tapProgressManager)
        .field("messageFeedbackText", &BlendShapeGameplayUI::messageFeedbackText)
        .operation("hideAllGuidePointSprites", &BlendShapeGameplayUI::hideAllGuidePointSprites)
        .operation("hideContinueButton", &BlendShapeGameplayUI::hideContinueButton)
        .operation("handleLevelFinished", &BlendShapeGameplayUI::handleLevelFinished)
        .operation("handleContinueButtonClicked", &BlendShapeGameplayUI::handleContinueButtonClicked)
        .operation("handleSkipButtonClicked", &BlendShapeGameplayUI::handleSkipButtonClicked)
        .operation("hideButtons", &BlendShapeGameplayUI::hideButtons)
        .operation("hideStoryButton", &BlendShapeGameplayUI::hideStoryButton)
        .operation("hideStoreButton", &BlendShapeGameplayUI::hideStoreButton)
        .operation("hideThumbnail", &BlendShapeGameplayUI::hideThumbnail)
        .operation("handleSettingsClick", &BlendShapeGameplayUI::handleSettingsClick)
        .operation("handleStoryButtonClick", &BlendShapeGameplayUI::handleStoryButtonClick)
        .operation("toggleShading", &BlendShapeGameplayUI::toggleShading)
        .operation("loadNextLevel", &BlendShapeGameplayUI::loadNextLevel)
        .operation("loadPrevLevel", &BlendShapeGameplayUI::loadPrevLevel)
        .operation("debugAdvanceCutScene", &BlendShapeGameplayUI::debugAdvanceCutScene);
}

void BlendShapeGameplayUI::onCreate() {
    if (levelThumbnailContainer) containerAlpha = levelThumbnailContainer->alpha();
    if (levelThumbnailImage) pictureAlpha = levelThumbnailImage->alpha();
    if (auto* level = dynamic_cast<BlendShapeLevel*>(TransformUtils::findInScene<Level>(2, false)))
        updateGuidePoints(*level);
    if (continueButton) continueButton->object().setActive(false);
    if (skipButton) skipButton->object().setActive(false);
}

void BlendShapeGameplayUI::onFirstFrame() {
    GameManager* gm = GameManager::Instance.get();
    Level* level = gm ? gm->level.get() : nullptr;
    if (gm && gm->isSpecialLevelLoaded()) {
        setActive(storyButton, false);
        if (level && level->specialLevelPackName == "Story") {
            setActive(settingsButton, false);
            setActive(restartButton, false);
            // A chapter is no step of the level chain: the regular level's number means nothing over it.
            if (auto* screen = getComponent<UIGameplay>()) screen->hideLevelIndex();
        }
    }
    if (FeatureFlags::Instance && FeatureFlags::Instance->showDebugLevelNavigationButtons) {
        setActive(debugNavigationLeftButton, true);
        setActive(debugNavigationRightButton, true);
        setActive(debugNavigationCutSceneRightButton, true);
    }
    // A screen made again mid-level (after a VIP intro, say) shows the level's title as the first one did.
    Level* shown = level ? level : TransformUtils::findInScene<Level>(2, false);
    if (auto* title = shown ? shown->object().getComponent<SetTitle>() : nullptr)
        setTitle(title->getLocalizedStringKeyId(), title->title);
    // The farm's level controller sits beside the level's own: it has no store and nothing to restart, and
    // it stands beside the chain of levels, so the regular level's number means nothing over it.
    const TypeInfo* farm = Types::find("IdleArcadeLevel");
    if (level && farm && level->object().getComponent(*farm)) {
        setActive(storeButton, false);
        setActive(restartButton, false);
        if (auto* screen = getComponent<UIGameplay>()) screen->hideLevelIndex();
    }
}

void BlendShapeGameplayUI::setActive(Ref<Button>& button, bool active) {
    if (button) button->object().setActive(active);
}

void BlendShapeGameplayUI::updateGuidePoints(BlendShapeLevel& level) {
    hideAllGuidePointSprites();
    std::vector<GuidePoint*> points;
    TransformUtils::findAll<GuidePoint>(&level.transform(), points, 15, false);
    for (GuidePoint* point : points) {
        GuidePointSprite* circleTemplate = getGuidePointSprite();
        if (point->hideGuidePointSprite || !circleTemplate) continue;
        Transform& at = circleTemplate->transform();
        GuidePointSprite& circle = instantiate(*circleTemplate, at.position(), Quat::identity(), at.parent());
        circle.followedTransform = point->controlPoint;
        circle.guidePoint = point;
        circle.object().setActive(true);
    }

    updateMessageFeedbacks(level);

    // Every rebuild ends the last thumbnail sequence, found thumbnail or not.
    thumbnailTween.kill();
    thumbnailTween = {};
    if (levelThumbnailContainer) levelThumbnailContainer->object().setActive(false);
    if (titleText) titleText->color = Color::white();
    auto* thumbnail = TransformUtils::find<LevelThumbnail>(&level.transform(), 10, false);
    if (!thumbnail || !levelThumbnailContainer || !levelThumbnailImage) return;
    Image& frame = *levelThumbnailContainer;
    Image& picture = *levelThumbnailImage;
    picture.sprite = thumbnail->sprite;
    picture.color = thumbnail->color;
    frame.object().setActive(true);
    frame.setAlpha(containerAlpha);
    if (thumbnail->bgColor != Color::white()) frame.color = thumbnail->bgColor;
    float frameAlpha = frame.alpha();
    float shownAlpha = picture.alpha();
    if (thumbnail->delayBeforeShowing <= 0) return;
    // Hidden now, not by the sequence, so that the screen's own fade-in keeps them hidden too.
    frame.setAlpha(0);
    picture.setAlpha(0);
    Sequence s = Tweens::sequence(*this);
    if (titleText) s.append(CanvasTweens::fade(*titleText, 1, 0.25f));
    s.appendInterval(thumbnail->delayBeforeShowing);
    if (titleText) s.append(CanvasTweens::fade(*titleText, 0, 0.5f));
    s.append(CanvasTweens::fade(frame, frameAlpha, 0.25f));
    s.join(CanvasTweens::fade(picture, shownAlpha, 0.25f));
    thumbnailTween = s;
}

void BlendShapeGameplayUI::updateMessageFeedbacks(BlendShapeLevel& level) {
    std::vector<MessageFeedbackText*> earlier;
    TransformUtils::findAll<MessageFeedbackText>(&transform(), earlier, 5, false);
    for (MessageFeedbackText* text : earlier) destroy(text->object());
    if (!messageFeedbackText) return;
    std::vector<MessageFeedback*> messages;
    TransformUtils::findAll<MessageFeedback>(&level.transform(), messages, 10, false);
    for (MessageFeedback* message : messages) {
        Transform& at = messageFeedbackText->transform();
        MessageFeedbackText& text = instantiate(*messageFeedbackText, at.position(), Quat::identity(), at.parent());
        text.messageFeedback = message;
        text.object().setActive(true);
    }
}

GuidePointSprite* BlendShapeGameplayUI::getGuidePointSprite() const {
    bool thick = FeatureFlags::Instance && FeatureFlags::Instance->useThickerCircleHints;
    return thick ? thickGuidePointImage.get() : thinGuidePointImage.get();
}

void BlendShapeGameplayUI::hideAllGuidePointSprites() {
    std::vector<GuidePointSprite*> circles;
    TransformUtils::findAll<GuidePointSprite>(&transform(), circles, 5, false);
    for (GuidePointSprite* circle : circles) destroy(circle->object());
}

void BlendShapeGameplayUI::setTitle(std::int64_t keyId, const std::string& fallback) {
    StringBinding* binding = titleLocalizedTextBinding.get();
    if (keyId == 0 || !binding) {
        if (binding) binding->setEnabled(false);
        if (titleText) titleText->setText(fallback);
        return;
    }
    binding->setReference(LocalizedString{"Levels", keyId, {}});
    binding->setEnabled(true);
}

void BlendShapeGameplayUI::showContinueButton(ContinueButtonBehavior* behavior, ContinueButtonType type) {
    hideStoryButton();
    hideStoreButton();
    Level* level = TransformUtils::findInScene<Level>(2, false);
    if (level && level->isFinished()) return;
    ContinueButton* target = nullptr;
    if (type == ContinueButtonType::Skip) {
        if (continueButton && continueButton->object().activeInHierarchy()) return;
        target = skipButton.get();
    } else {
        if (skipButton && skipButton->object().activeInHierarchy()) skipButton->object().setActive(false);
        target = continueButton.get();
    }
    if (!target || target->object().activeInHierarchy()) return;
    continueButtonBehavior = behavior;
    target->object().setActive(true);
    Button* button = target->getComponent<Button>();
    if (behavior && button) behavior->handleButtonShown(*button);
}

void BlendShapeGameplayUI::hideContinueButton() {
    if (continueButton) continueButton->object().setActive(false);
    if (skipButton) skipButton->object().setActive(false);
}

void BlendShapeGameplayUI::clicked(Ref<ContinueButton>& button, ContinueButtonType type) {
    if (!continueButtonBehavior || !button) return;
    if (Button* b = button->getComponent<Button>()) continueButtonBehavior->handleButtonClicked(*b, type);
}

void BlendShapeGameplayUI::handleContinueButtonClicked() { clicked(continueButton, ContinueButtonType::Continue); }
void BlendShapeGameplayUI::handleSkipButtonClicked() { clicked(skipButton, ContinueButtonType::Skip); }

void BlendShapeGameplayUI::hideButtons() {
    setActive(settingsButton, false);
    setActive(restartButton, false);
    setActive(storeButton, false);
    setActive(storyButton, false);
}

void BlendShapeGameplayUI::hideStoryButton() { setActive(storyButton, false); }
void BlendShapeGameplayUI::hideStoreButton() { setActive(storeButton, false); }

void BlendShapeGameplayUI::hideThumbnail() {
    if (levelThumbnailContainer) levelThumbnailContainer->object().setActive(false);
}

void BlendShapeGameplayUI::handleSettingsClick() {
    if (settingsUiTemplate) instantiate(*settingsUiTemplate);
}

void BlendShapeGameplayUI::handleStoryButtonClick() {
    if (!LoveStoryLevelPackManager::Instance) {
        Log::write(LogLevel::Warning, "There is no story pack to open");
        return;
    }
    LoveStoryLevelPackManager::Instance->loadLatestLevel(false);
}

void BlendShapeGameplayUI::toggleShading() {
    if (ShadingManager::Instance) ShadingManager::Instance->toggleShading();
}

void BlendShapeGameplayUI::loadNextLevel() { GameManager::Instance->loadNextLevel(); }
void BlendShapeGameplayUI::loadPrevLevel() { GameManager::Instance->loadPrevLevel(); }

void BlendShapeGameplayUI::debugAdvanceCutScene() {
    auto* level = dynamic_cast<BlendShapeLevel*>(GameManager::Instance->level.get());
    if (level && level->currentCutScene) level->currentCutScene->advanceCutScene();
}

void LevelThumbnail::describe(TypeBuilder<LevelThumbnail>& type) {
    type.field("sprite", &LevelThumbnail::sprite)
        .field("color", &LevelThumbnail::color)
        .field("bgColor", &LevelThumbnail::bgColor)
        .field("delayBeforeShowing", &LevelThumbnail::delayBeforeShowing);
}

void FingerHintUI::describe(TypeBuilder<FingerHintUI>& type) {
    type.field("fingerHintButton", &FingerHintUI::fingerHintButton)
        .field("fingerImage", &FingerHintUI::fingerImage)
        .operation("showHint", &FingerHintUI::showHint);
}

namespace {

/// Won or lost: a hint has nothing left to show.
bool loadedLevelFinished() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->level && gm->level->finished;
}

}  // namespace

Routine FingerHintUI::doOfferHint() {
    if (!GameManager::Instance || GameManager::Instance->levelIndex >= 20) co_return;
    co_await seconds(8);
    if (!fingerHintButton || loadedLevelFinished() || !isFingerHintApplicableToCurrentLevel()) co_return;
    fingerHintButton->object().setActive(true);
    if (auto* image = fingerHintButton->getComponent<Image>()) CanvasTweens::fade(*image, 0, 0.5f).from();
}

bool FingerHintUI::isFingerHintApplicableToCurrentLevel() {
    std::vector<GuidePointSprite*> circles;
    TransformUtils::findAll<GuidePointSprite>(&transform(), circles, 5, false);
    for (GuidePointSprite* circle : circles) {
        if (!circle->guidePoint || !isA(*circle->guidePoint, "IKGuidePoint")) continue;
        GameManager* gm = GameManager::Instance.get();
        auto* level = gm ? dynamic_cast<BlendShapeLevel*>(gm->level.get()) : nullptr;
        auto* step = level ? dynamic_cast<GuideCutScene*>(level->currentCutScene.get()) : nullptr;
        if (!step || !isA(*step, "IKCutScene") || !step->progressProvider) return false;
        std::vector<ProgressProvider*> measures;
        TransformUtils::findAll<ProgressProvider>(&step->progressProvider->transform(), measures, 5, false);
        for (ProgressProvider* m : measures)
            if (isA(*m, "IKProgressProvider")) return true;
        return false;
    }
    return false;
}

void FingerHintUI::showHint() {
    start(doFindNext(0));
    if (fingerHintButton) fingerHintButton->object().setActive(false);
}

Routine FingerHintUI::doFindNext(float delay) {
    co_await seconds(delay);
    std::vector<GuidePointSprite*> circles;
    TransformUtils::findAll<GuidePointSprite>(&transform(), circles, 5, false);
    followedGuidePointSprite = nullptr;
    for (GuidePointSprite* circle : circles)
        if (!circle->object().pendingDestruction()) {
            followedGuidePointSprite = circle;
            break;
        }
    following = bool(followedGuidePointSprite);
}

void FingerHintUI::onUpdate() {
    // The pad offered during the level goes once it is over, so that it does not sit in the payoff.
    if (fingerHintButton && fingerHintButton->object().activeSelf() && loadedLevelFinished())
        fingerHintButton->object().setActive(false);
    if (!following || moving || !fingerImage) return;
    GuidePointSprite* circle = followedGuidePointSprite.get();
    // A circle destroyed by a rebuild counts as solved: the finger moves on.
    bool usable = circle && !circle->object().pendingDestruction() && circle->enabled() && circle->guidePoint &&
                  !circle->guidePoint->autocompleted;
    Vec3 to = usable ? circle->getHintToPosition() : Vec3();
    if (usable && to != Vec3()) {
        fingerImage->object().setActive(true);
        moving = true;
        RectTransform* finger = fingerImage->rectTransform();
        if (!finger) return;
        Vec3 from = circle->getHintFromPosition();
        finger->setAnchoredPosition({from.x, from.y});
        CanvasTweens::anchorMove(*finger, {to.x, to.y}, 1).onComplete(*this, [this] { moving = false; });
        return;
    }
    followedGuidePointSprite = nullptr;
    following = false;
    fingerImage->object().setActive(false);
    start(doFindNext(1));
}

void ShowOrHideGameplayUI::describe(TypeBuilder<ShowOrHideGameplayUI>& type) {
    type.field("hide", &ShowOrHideGameplayUI::hide);
}

void ShowOrHideGameplayUI::onFirstFrame() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (hide)
        gm->hideGameplayUi();
    else if (!TransformUtils::findInScene<BlendShapeGameplayUI>(2, false))
        gm->showGameplayUi();
}

}  // namespace zel::game
