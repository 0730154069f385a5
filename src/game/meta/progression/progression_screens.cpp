/*
 * Shows the player how near the next unlock is, in two ways. SpecialLevelAdProgressionUI fills a
 * picture and counts percents for its model, then leaves through a boost ad, a no-thanks or the
 * unlock; its `advanced` flag lets just the first of these act. UnlockableItemPanel finds the item
 * that the current level counts towards, builds a ProgressionPanel's row of ProgressionCircles for
 * it and fills the item's picture by one step. The picture and caption work sits in
 * fillRewardPicture, withPercent and PercentCaption, which are handed the images and texts they
 * change and so depend on no particular screen.
 */
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/story/story_pack.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"
#include "game/variants/fights/fight_level_definitions.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zel::game {

namespace {

void setShown(Button* button, bool on) {
    if (button) button->object().setActive(on);
}

void setShown(Image* image, bool on) {
    if (image) image->object().setActive(on);
}

/// The pops that go with a filling picture; plain sound when the component kind is not part of this build.
void addPopsSound(Object& on, float delay) {
    // The delay reaches only the plain sound; the component is added without it.
    if (NamedComponents::add(on, "PlayPopsSound")) return;
    if (AudioManager::Instance) AudioManager::Instance->play("Pops", delay);
}

}  // namespace

void SpecialLevelAdProgressionUI::describe(TypeBuilder<SpecialLevelAdProgressionUI>& type) {
    type.runTimeField("specialAdProgressionItemModel", &SpecialLevelAdProgressionUI::specialAdProgressionItemModel)
        .field("rewardImage", &SpecialLevelAdProgressionUI::rewardImage)
        .field("rewardImageOutline", &SpecialLevelAdProgressionUI::rewardImageOutline)
        .field("unlockedLocalizedString", &SpecialLevelAdProgressionUI::unlockedLocalizedString)
        .field("unlockedText", &SpecialLevelAdProgressionUI::unlockedText)
        .field("boostPercentageButton", &SpecialLevelAdProgressionUI::boostPercentageButton)
        .field("boostPercentage40Button", &SpecialLevelAdProgressionUI::boostPercentage40Button)
        .field("noThanksButton", &SpecialLevelAdProgressionUI::noThanksButton)
        .runTimeField("advanced", &SpecialLevelAdProgressionUI::advanced)
        .field("avoidShowingPercentageBoost", &SpecialLevelAdProgressionUI::avoidShowingPercentageBoost)
        .runTimeField("startTimestamp", &SpecialLevelAdProgressionUI::startTimestamp)
        .field("showAdOnStart", &SpecialLevelAdProgressionUI::showAdOnStart)
        .field("title", &SpecialLevelAdProgressionUI::title)
        .runTimeField("percentage", &SpecialLevelAdProgressionUI::percentage)
        .operation("handleBoostPercentageButtonClick", &SpecialLevelAdProgressionUI::handleBoostPercentageButtonClick)
        .operation("handleNoThanksButtonClick", &SpecialLevelAdProgressionUI::handleNoThanksButtonClick);
}

// Counts finished steps, skipped ones included, and rounds the percent up. With unlock level 10
// and 5 steps, level index 8 gives reached 7 and done 2, so 40; two skipped steps make reached 9
// and done 4, so 80. With 3 steps and 1 done the result is 34, not 33.
int SpecialLevelAdProgressionUI::wholePercentage(const SpecialAdProgressionItemModel& model) {
    // Whole steps, so that 3 of 5 shows 60 and not the 61 a single-precision product rounds up to.
    long long u = model.levelIndexAtWhichItsUnlocked, s = model.numberOfStepsToUnlock;
    long long index = GameManager::Instance ? GameManager::Instance->levelIndex : 1;
    long long reached = index + model.numberOfSkippedSteps - 1;
    if (reached < u - s + 1) return 0;
    // Must precede the clamp and the division: zero steps would divide by zero, and a negative
    // count would give the clamp a low bound above its high one.
    if (s <= 0) return 100;
    // Skipped steps can push reached past the unlock level; min holds the count at s steps, so the
    // result stops at 100.
    long long done = std::clamp(std::min(u, reached) - (u - s), 0LL, s);
    return int((done * 100 + s - 1) / s);
}

void SpecialLevelAdProgressionUI::onFirstFrame() {
    // handleBoostPercentageButtonClick measures its 0.75 second guard from here.
    startTimestamp = Clock::time();
    Ref<SpecialAdProgressionItemModel> model = specialAdProgressionItemModel;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    GameManager* manager = GameManager::Instance.get();
    int levelIndex = manager ? manager->levelIndex : 1;
    boostButton = boostPercentageButton;
    // Later code goes through boostButton, so which of the two buttons is in use is settled here.
    if (flags && flags->boost40Percent) {
        setShown(boostPercentageButton.get(), false);
        setShown(boostPercentage40Button.get(), true);
        boostButton = boostPercentage40Button;
    }
    // Any one of these turns the boost off: level 4 or earlier, the no-boost flag, a pack that is
    // part of the regular levels, or two flags together up to level 11. The code here never clears
    // the member, so a true given before the first frame is kept.
    if (levelIndex <= 4 || (flags && flags->progressionNoBoost) ||
        (model && model->manager && model->manager->isPackPartOfRegularLevel()) ||
        (flags && flags->currencyMultiplier && flags->noBoostOnStoryProgression && levelIndex <= 11))
        avoidShowingPercentageBoost = true;
    if (!model) {
        logWarning("The progression screen has no model; going on to the next level");
        // Treated as 0 percent, so the no-thanks timer starts and the player still gets a way on.
        updateButtons(0);
        UIManager::onFirstFrame();
        return;
    }
    for (Image* image : {rewardImage.get(), rewardImageOutline.get()}) {
        if (!image) continue;
        image->sprite = model->getSprite();
        if (model->smallerSprites)
            if (auto* rect = image->object().getComponent<RectTransform>()) rect->setSizeDelta({450, 450});
    }
    // The silhouette is the picture's tint; revealing shows the sprite's own colours.
    if (model->revealNonWhiteSprites && rewardImage) rewardImage->color = Color{1, 1, 1, rewardImage->color.a};
    float from = model->getFromCompletionPercentage();
    // Held to 1, the value that doFill and updateButtons take as complete.
    float to = std::min(1.0f, model->getToCompletionPercentage());
    int cap = wholePercentage(*model);
    if (title) {
        title->setReference(model->getTitle());
        title->setEnabled(true);
    }
    startPercentCaption(*this);
    addPopsSound(object(), 0);
    // Runs for 2 seconds, the time fillRewardPicture needs for a full picture with its pulse, so
    // the counter finishes about when the unlock comes.
    Tweens::value(this, from, to, 2, [this, cap](float v) {
        // The counter climbs by whole percents; a hair below a whole number is that number.
        int shown = int(std::ceil(double(v) * 100 - 1e-3));
        // The small subtraction above matters because 0.4 in single precision gives about
        // 40.0000006, which would otherwise round up to 41. The cap, worked out in whole numbers,
        // keeps the counter from passing wholePercentage.
        updateUnlockedText(std::min(shown, cap));
    }).ease(Ease::Linear);
    updateButtons(to);
    start(doFill(from, to));
    UIManager::onFirstFrame();
}

Routine SpecialLevelAdProgressionUI::doFill(float from, float to) {
    Routine fill = fillRewardPicture(rewardImage, rewardImageOutline, from, to);
    co_await std::move(fill);
    // A full picture goes on to unlock by itself after the pulse; a partial one stays, and the
    // screen waits for a button or the no-thanks timer.
    if (to >= 1) unlock();
}

// Parameters are taken by value because the coroutine's frame keeps its own copies, while
// references could dangle after the first wait. A partial fill ends after 1.5 seconds; a full one
// adds a 0.25 second swell with fade-out and a 0.25 second return, 2 seconds in all.
Routine fillRewardPicture(Ref<Image> image, Ref<Image> outline, float from, float to) {
    if (image) {
        image->setFillAmount(from);
        CanvasTweens::fill(*image, to, 1.5f);
    }
    co_await seconds(1.5f);
    if (to < 1) co_return;
    for (Image* i : {image.get(), outline.get()})
        if (i) Tweens::scale(i->transform(), 1.2f, 0.25f);
    if (image) CanvasTweens::fade(*image, 0, 0.25f);
    co_await seconds(0.25f);
    // The images are fetched and tested again after the wait, as they may have gone in the
    // meantime.
    for (Image* i : {image.get(), outline.get()})
        if (i) Tweens::scale(i->transform(), 1, 0.25f);
    if (image) CanvasTweens::fade(*image, 1, 0.25f);
    co_await seconds(0.25f);
}

std::string withPercent(std::string text, int percent) {
    const std::string placeholder = "{Percent}";
    const std::string value = std::to_string(percent);
    // The search resumes after the inserted number, so text just put in is not scanned again, and
    // repeated placeholders are all filled. "{Percent} of 100" with 40 becomes "40 of 100".
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// Uses the kept sentence once there is one, so a climbing counter needs no new lookup for each
// number. Until then it asks the binding to refresh and leaves the text alone; answer writes it
// when the sentence arrives.
void PercentCaption::show(const Ref<StringBinding>& binding, const Ref<Text>& text, int percent) const {
    if (binding && binding->lookupDone() && !localized.empty()) {
        if (text) text->setText(withPercent(localized, percent));
    } else if (binding) {
        binding->refresh();
    }
}

void PercentCaption::answer(std::string sentence, const Ref<Text>& text, int percent) {
    localized = std::move(sentence);
    if (text) text->setText(withPercent(localized, percent));
}

void SpecialLevelAdProgressionUI::updateUnlockedText(int value) {
    // Stored before showing, because a lookup that finishes later reads it in onUpdateUnlockedText
    // and so shows the newest number, not the one current when it was asked for.
    percentage = value;
    caption.show(unlockedLocalizedString, unlockedText, percentage);
}

void SpecialLevelAdProgressionUI::onUpdateUnlockedText(std::string localized) {
    caption.answer(std::move(localized), unlockedText, percentage);
}

// Below 1 the no-thanks stays hidden until its timer ends; at 1 neither button is offered, since
// doFill leads on to unlock.
void SpecialLevelAdProgressionUI::updateButtons(float p) {
    setShown(noThanksButton.get(), false);
    if (p < 1) start(doShowNoThanks());
    setShown(boostButton.get(), p < 1 && !avoidShowingPercentageBoost);
}

Routine SpecialLevelAdProgressionUI::doShowNoThanks() {
    co_await seconds(2);
    // With no boost to refuse, the screen moves on by itself instead of offering the button.
    if (avoidShowingPercentageBoost)
        handleNoThanksButtonClick();
    else
        setShown(noThanksButton.get(), true);
}

void SpecialLevelAdProgressionUI::handleBoostPercentageButtonClick() {
    // Clicks in the first 0.75 seconds are dropped, so a tap made just as the screen appears does
    // not open an ad.
    if (Clock::time() - startTimestamp < 0.75f) return;
    if (boostButton) boostButton->setInteractable(false);
    if (advanced || !TavrolinAdManager::Instance) return;
    Ref<SpecialLevelAdProgressionUI> self = this;
    Ref<SpecialAdProgressionItemModel> model = specialAdProgressionItemModel;
    bool forty = FeatureFlags::Instance && FeatureFlags::Instance->boost40Percent;
    // The model and the flag are captured here, so paying the boost needs nothing from this
    // screen.
    auto granted = [self, model, forty] {
        if (self && self->advanced) return;
        // An earned boost counts even when its screen is gone; only the new screen needs this one.
        if (self) self->advanced = true;
        // Skipped steps count like finished levels in wholePercentage: with 10 steps and 2 done,
        // the larger boost makes it 6 done and moves the result from 20 to 60.
        if (model) model->numberOfSkippedSteps += forty ? 4 : 2;
        if (!self || !model || !GameManager::Instance) return;
        // The new screen starts over from the raised count. With its boost turned off, it leaves
        // by itself after two seconds if the item is still incomplete.
        if (auto* next = GameManager::Instance->showSpecialLevelAdProgressionUi(model.get()))
            next->avoidShowingPercentageBoost = true;
    };
    auto closed = [self] {
        if (self) self->handleBoostPercentageClosed();
    };
    Transform* anchor = boostButton ? &boostButton->transform() : nullptr;
    // The grant belongs to the ad manager, since it pays even when this screen is gone.
    TavrolinAdManager& ads = *TavrolinAdManager::Instance;
    ads.showRewardAd(RewardAdPlacement::VIPProgression, Callback<>(ads, granted), Callback<>(*this, closed), anchor);
}

void SpecialLevelAdProgressionUI::handlePercentageBoostGranted() {
    if (advanced) return;
    advanced = true;
    Ref<SpecialAdProgressionItemModel> model = specialAdProgressionItemModel;
    if (!model) return;
    model->numberOfSkippedSteps += FeatureFlags::Instance && FeatureFlags::Instance->boost40Percent ? 4 : 2;
    if (GameManager::Instance)
        if (auto* next = GameManager::Instance->showSpecialLevelAdProgressionUi(model.get()))
            next->avoidShowingPercentageBoost = true;
}

// Runs after the ad closes, paid or not. If the grant has set `advanced` by the time the delay
// ends, the no-thanks does nothing; without a grant it takes the player on after 3 seconds.
void SpecialLevelAdProgressionUI::handleBoostPercentageClosed() { start(doNoThanksWithDelay(3)); }

Routine SpecialLevelAdProgressionUI::doNoThanksWithDelay(float delay) {
    co_await seconds(delay);
    handleNoThanksButtonClick();
}

void SpecialLevelAdProgressionUI::handleNoThanksButtonClick() {
    if (noThanksButton) noThanksButton->setInteractable(false);
    if (advanced) return;
    // Set before the transition, so the timer, a click and a closed ad together lead to just one
    // level change.
    advanced = true;
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAdOnStart);
}

// Decides where a finished unlock leads. Packs outside the regular levels may take their own route
// and return; whatever falls through goes to the next level at the end.
void SpecialLevelAdProgressionUI::unlock() {
    if (advanced) return;
    advanced = true;
    if (AudioManager::Instance) AudioManager::Instance->play("ChestUnlock", 0);
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    Ref<SpecialAdProgressionItemModel> model = specialAdProgressionItemModel;
    SpecialLevelPackManager* pack = model ? model->manager.get() : nullptr;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (pack && !pack->isPackPartOfRegularLevel()) {
        pack->handleAdvertiseLevel(model.get());
        if (LoveStoryLevelPackManager::Instance && pack == LoveStoryLevelPackManager::Instance.get()) {
            bool free = flags && flags->firstStoryLevelFree;
            // Either flag is enough. This tops the count up to 600 and takes nothing away: 450
            // gets 150 more, while 700 is left as it is.
            if ((free || (flags && flags->delaySecondStoryLevel)) && CurrencyManager::Instance &&
                CurrencyManager::Instance->count < 600)
                CurrencyManager::Instance->addCurrency(600 - CurrencyManager::Instance->count);
            pack->clearExclamationMark();
            LoveStoryLevelPackManager::Instance->loadLatestLevel(free);
            return;
        }
        LevelDefinition* next = gm->getLevelDefinition(nullptr, -1);
        if (auto* dinos = dynamic_cast<DinosLevelPackManager*>(pack)) {
            // If the next level is already a dino fight, the ordinary transition at the end
            // reaches it. Otherwise the pack's first one is loaded, also when there is no next
            // definition, since a cast of null gives null.
            if (!dynamic_cast<DinoFightLevelDefinition*>(next)) {
                dinos->loadFirstDinoLevel();
                return;
            }
        } else if (auto* monsters = dynamic_cast<MonstersLevelPackManager*>(pack)) {
            if (dynamic_cast<MonsterFightLevelDefinition*>(next))
                gm->transitionToNextLevel(true, showAdOnStart);
            else
                monsters->loadFirstMonsterLevel();
            return;
        } else if (dynamic_cast<CareCenterLevelPackManager*>(pack)) {
            // The advert takes the place of the transition, so this branch returns without
            // changing level itself.
            PackFlow::showPackAdvert(SpecialLevelAd::CatCareCenter);
            return;
        }
    }
    gm->transitionToNextLevel(true, showAdOnStart);
}

void ProgressionCircle::describe(TypeBuilder<ProgressionCircle>& type) {
    type.field("orangeImage", &ProgressionCircle::orangeImage)
        .field("greenImage", &ProgressionCircle::greenImage)
        .field("chestImage", &ProgressionCircle::chestImage)
        .operation("isGreen", &ProgressionCircle::isGreen)
        .operation("showChest", &ProgressionCircle::showChest);
}

// Drops whatever position the template was saved with.
void ProgressionCircle::onCreate() { transform().setLocalPosition(Vec3{}); }

bool ProgressionCircle::isGreen() const { return greenImage && greenImage->object().activeSelf(); }

void ProgressionCircle::makeGreen(bool animate) {
    // Activated before any growth, since isGreen reads the active state: a second
    // makeNextCircleGreen during the half-second wait already moves on to the next circle.
    setShown(greenImage.get(), true);
    if (!animate) {
        setShown(orangeImage.get(), false);
        return;
    }
    // Zero size keeps the green image unseen until doGrow scales it; the orange image stays on
    // meanwhile, unlike in the branch without animation.
    if (greenImage) greenImage->transform().setLocalScale(Vec3{0, 0, 0});
    start(doGrow());
}

Routine ProgressionCircle::doGrow() {
    co_await seconds(0.5f);
    if (greenImage) Tweens::scale(greenImage->transform(), 1, 1.5f).ease(Ease::OutElastic);
}

void ProgressionCircle::showChest() {
    setShown(orangeImage.get(), false);
    setShown(chestImage.get(), true);
}

void ProgressionPanel::describe(TypeBuilder<ProgressionPanel>& type) {
    type.field("progressionCircleTemplate", &ProgressionPanel::progressionCircleTemplate)
        .field("circleContainer", &ProgressionPanel::circleContainer)
        .field("unlockedText", &ProgressionPanel::unlockedText)
        .field("greenLine", &ProgressionPanel::greenLine)
        .field("vibrateOnGreenCircle", &ProgressionPanel::vibrateOnGreenCircle)
        .field("unlockedLocalizedString", &ProgressionPanel::unlockedLocalizedString)
        .operation("makeNextCircleGreen", &ProgressionPanel::makeNextCircleGreen)
        .operation("hideGreenLine", &ProgressionPanel::hideGreenLine);
}

ProgressionCircle* ProgressionPanel::addCircle() {
    if (!progressionCircleTemplate || !circleContainer) {
        logError("ProgressionPanel: no circle template or container");
        return nullptr;
    }
    return &instantiate(*progressionCircleTemplate, circleContainer->transform());
}

void ProgressionPanel::addCircles(int count) {
    // Stops at the first failure, so a missing template is logged once and not count times.
    for (int i = 0; i < count; ++i)
        if (!addCircle()) return;
}

void ProgressionPanel::makeNextCircleGreen() {
    for (ProgressionCircle* circle : TransformExtensions::findAll<ProgressionCircle>(transform(), 5, false))
        if (!circle->isGreen()) {
            circle->makeGreen(true);
            break;
        }
    if (vibrateOnGreenCircle) VibrationManager::vibrateGuidePointImpact();
}

// The fallback is written when there is no reference, an empty one, or no binding to show it;
// otherwise the text is left to the binding.
void ProgressionPanel::setTitle(const LocalizedString* reference, const std::string& fallback) {
    if (!reference || reference->empty() || !unlockedLocalizedString) {
        if (unlockedText) unlockedText->setText(fallback);
        return;
    }
    unlockedLocalizedString->setReference(*reference);
    unlockedLocalizedString->setEnabled(true);
}

void ProgressionPanel::hideGreenLine() {
    if (greenLine) greenLine->setActive(false);
}

void UnlockableItemPanel::describe(TypeBuilder<UnlockableItemPanel>& type) {
    type.runTimeField("unlockable", &UnlockableItemPanel::unlockable)
        .field("progressionPanel", &UnlockableItemPanel::progressionPanel)
        .field("unlockedItemPanel", &UnlockableItemPanel::unlockedItemPanel)
        .field("rewardImage", &UnlockableItemPanel::rewardImage)
        .field("rewardImageOutline", &UnlockableItemPanel::rewardImageOutline)
        .field("radialImage", &UnlockableItemPanel::radialImage)
        .field("rewardScene", &UnlockableItemPanel::rewardScene);
}

void UnlockableItemPanel::onFirstFrame() {
    // Everything is hidden first, so the returns taken before an item is found leave an empty
    // panel.
    setShown(unlockedItemPanel.get(), false);
    if (progressionPanel) progressionPanel->object().setActive(false);
    if (rewardScene) rewardScene->setActive(false);
    for (Image* image : {rewardImage.get(), rewardImageOutline.get(), radialImage.get()}) setShown(image, false);
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->level) return;
    Level& level = *gm->level;
    LevelDefinitionList* catalogue = nullptr;
    if (!level.isSpecialLevel)
        catalogue = gm->levels.get();
    else if (level.specialLevelPackManager)
        catalogue = level.specialLevelPackManager->levelDefinitionList.get();
    if (!catalogue || gm->isLevelsLooped()) return;
    long long l = level.levelIndex;
    unlockable = {};
    // An item covers its unlock level and the steps before it: unlock level 10 with 5 steps covers
    // levels 6 to 10. The first match wins, so list order decides where ranges overlap. An item
    // with zero steps matches no level.
    for (auto& item : catalogue->unlockableItems)
        if (item && item->levelIndexAtWhichItsUnlocked - item->numberOfStepsToUnlock < l &&
            l <= item->levelIndexAtWhichItsUnlocked) {
            unlockable = item;
            break;
        }
    if (!unlockable || !progressionPanel) return;
    UnlockableItemModel& item = *unlockable;
    // Must run before addCircle, which instantiates whichever template the panel holds at that
    // moment.
    if (item.optionalProgressionCircleTemplate)
        if (auto* circle = item.optionalProgressionCircleTemplate->getComponent<ProgressionCircle>())
            progressionPanel->progressionCircleTemplate = circle;
    int s = std::max(0, item.numberOfStepsToUnlock);
    // Zero-based step of this level, from 0 to s - 1 for a matched item. Level 8 in the range 6 to
    // 10 gives 2, so circles 0 and 1 are green at once, circle 2 grows, and 3 and 4 stay as made.
    long long d = l - (item.levelIndexAtWhichItsUnlocked - s + 1);
    // Shown before the circles are added, so that the one made now can start growing.
    progressionPanel->object().setActive(true);
    for (int i = 0; i < s; ++i) {
        ProgressionCircle* circle = progressionPanel->addCircle();
        if (!circle) break;
        if (i == d)
            circle->makeGreen(true);
        else if (i < d)
            circle->makeGreen(false);
    }
    // One circle more than there are steps: 5 steps give a row of six, with the chest last.
    if (ProgressionCircle* chest = progressionPanel->addCircle()) chest->showChest();
    bool unlocksNow = l == item.levelIndexAtWhichItsUnlocked;
    if (unlocksNow) {
        if (auto* complete = TransformExtensions::findParent<BlendShapeCompleteUI>(transform(), true))
            if (complete->storeButton) complete->storeButton->object().setActive(false);
        if (progressionPanel->unlockedText) progressionPanel->unlockedText->object().setActive(true);
        progressionPanel->setTitle(&item.localizedDisplayName, "Unlocked " + item.itemDisplayName);
        if (AudioManager::Instance) AudioManager::Instance->play("ChestUnlock", 0);
        // With a template the item itself is shown and the picture is left out. Without one the
        // unlock level carries on below and fills the picture to the end, as d + 1 then equals s.
        if (item.itemTemplate) {
            instantiate(*item.itemTemplate, transform());
            setShown(unlockedItemPanel.get(), true);
            setShown(radialImage.get(), true);
            if (rewardScene) rewardScene->setActive(true);
            return;
        }
    }
    if (item.sprites.empty() || s <= 0) return;
    for (Image* image : {radialImage.get(), unlockedItemPanel.get(), rewardImage.get(), rewardImageOutline.get()})
        setShown(image, true);
    int n = int(item.sprites.size());
    // Sprites repeat when there are fewer of them than steps: with 3 sprites, step 4 uses sprite
    // 1.
    Sprite* sprite = item.sprites[size_t(((d % n) + n) % n)].get();
    for (Image* image : {rewardImage.get(), rewardImageOutline.get()})
        if (image) image->sprite = sprite;
    // Moves the picture by just this level's share: step 2 of 5 fills it from 0.4 to 0.6.
    start(doFill(float(d) / float(s), float(d + 1) / float(s)));
    // The unlock level has already played its chest sound. On other levels the plain pops wait 0.5
    // seconds, as doFill does before it moves the picture.
    if (!unlocksNow) addPopsSound(object(), 0.5f);
}

Routine UnlockableItemPanel::doFill(float from, float to) {
    // Set before the wait, so earlier progress shows at once and only the new step is seen to
    // move.
    if (rewardImage) rewardImage->setFillAmount(from);
    co_await seconds(0.5f);
    if (rewardImage) CanvasTweens::fill(*rewardImage, to, 1.5f).ease(Ease::OutCubic);
}

}  // namespace zel::game
