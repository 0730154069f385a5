/*
 * Runs the versus card and, through ShowFightUI, places it over a level a second after that
 * level's first frame. FightVsUI sends each element through moveIn, which reads the element's
 * authored position, shifts it away and tweens it back, so the layout itself holds the end state.
 * The two halves are then nudged by a repeating routine whose sequences are kept in rightTease_
 * and leftTease_, because hideAndDestroy has to stop them before it slides the halves away.
 * ShowFightUI fills in titles, colours and sprites straight after instantiating the card, then
 * connects the play button to both the card's exit and the level's intro.
 */
#include "game/variants/fights/fight_vs_ui.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/util/utils.hpp"

namespace zel::game {

// The two colour operations go through lambdas that call the one-colour overloads, so a caller
// passes just the background and the stripes follow from it.
void FightVsUI::describe(TypeBuilder<FightVsUI>& type) {
    type.field("rightSide", &FightVsUI::rightSide)
        .field("leftSide", &FightVsUI::leftSide)
        .field("topLightening", &FightVsUI::topLightening)
        .field("bottomLightening", &FightVsUI::bottomLightening)
        .field("centerIcon", &FightVsUI::centerIcon)
        .field("leftAnimalImage", &FightVsUI::leftAnimalImage)
        .field("rightAnimalImage", &FightVsUI::rightAnimalImage)
        .field("leftText", &FightVsUI::leftText)
        .field("rightText", &FightVsUI::rightText)
        .field("leftStringEvent", &FightVsUI::leftStringEvent)
        .field("rightStringEvent", &FightVsUI::rightStringEvent)
        .field("lighteningOffset", &FightVsUI::lighteningOffset)
        .field("sideOffset", &FightVsUI::sideOffset)
        .field("animalImageOffset", &FightVsUI::animalImageOffset)
        .field("textOffset", &FightVsUI::textOffset)
        .field("sideEase", &FightVsUI::sideEase)
        .field("lighteningEase", &FightVsUI::lighteningEase)
        .field("animalImageEase", &FightVsUI::animalImageEase)
        .field("textEase", &FightVsUI::textEase)
        .field("sideDuration", &FightVsUI::sideDuration)
        .field("lighteningDuration", &FightVsUI::lighteningDuration)
        .field("animalImageDuration", &FightVsUI::animalImageDuration)
        .field("textDuration", &FightVsUI::textDuration)
        .field("lighteningDelay", &FightVsUI::lighteningDelay)
        .field("animalImageDelay", &FightVsUI::animalImageDelay)
        .field("textDelay", &FightVsUI::textDelay)
        .field("playButton", &FightVsUI::playButton)
        .field("leftBg", &FightVsUI::leftBg)
        .field("leftBgStripes", &FightVsUI::leftBgStripes)
        .field("rightBg", &FightVsUI::rightBg)
        .field("rightBgStripes", &FightVsUI::rightBgStripes)
        .field("leftSeamlessPattern", &FightVsUI::leftSeamlessPattern)
        .field("rightSeamlessPattern", &FightVsUI::rightSeamlessPattern)
        .operationWith<Color>("setLeftBgColor", [](FightVsUI& ui, Color c) { ui.setLeftBgColor(c); })
        .operationWith<Color>("setRightBgColor", [](FightVsUI& ui, Color c) { ui.setRightBgColor(c); })
        .operation("hideStripes", &FightVsUI::hideStripes)
        .operation("showSeamlessPattern", &FightVsUI::showSeamlessPattern)
        .operation("hideAndDestroy", [](FightVsUI& ui) { ui.hideAndDestroy(); });
}

// Starts the entrance, then hides an animal picture that has no sprite. Sprites must therefore be
// assigned before this runs. The pictures move in with initiallyDisabled false, so doMoveIn does
// not switch a hidden one back on when its delay ends.
void FightVsUI::onFirstFrame() {
    UIManager::onFirstFrame();
    debugAction1();
    if (rightAnimalImage && !rightAnimalImage->sprite) rightAnimalImage->object().setActive(false);
    if (leftAnimalImage && !leftAnimalImage->sprite) leftAnimalImage->object().setActive(false);
}

void FightVsUI::setTitles(LocalizedTitle left, LocalizedTitle right) {
    setTitle(leftText.get(), leftStringEvent.get(), left);
    setTitle(rightText.get(), rightStringEvent.get(), right);
}

// An id of 0 means plain text: the binding is switched off before the text is written, so the two
// do not compete for the same label. With an id, the text is left to the binding, and a missing
// binding is logged and leaves the label as it was.
void FightVsUI::setTitle(Text* text, StringBinding* stringEvent, const LocalizedTitle& title) {
    if (title.localizedTitle.id == 0) {
        if (stringEvent) stringEvent->setEnabled(false);
        if (text) text->setText(title.title);
        return;
    }
    if (!stringEvent) {
        logError("{}: no string event for the title {}", object().name(), title.title);
        return;
    }
    // The new reference is set before enabling, so the binding does not come on with the key it
    // held earlier.
    stringEvent->setReference(LocalizedString{"Levels", title.localizedTitle.id, {}});
    stringEvent->setEnabled(true);
}

// For example, a background of (1, 0.5, 0, 1) gives stripes of (0.7, 0.35, 0, 0.7).
void FightVsUI::setLeftBgColor(Color color) { setLeftBgColor(color, color * 0.7f); }
void FightVsUI::setRightBgColor(Color color) { setRightBgColor(color, color * 0.7f); }

void FightVsUI::setLeftBgColor(Color background, Color stripes) {
    if (leftBg) leftBg->color = background;
    if (leftBgStripes) leftBgStripes->color = stripes;
}

void FightVsUI::setRightBgColor(Color background, Color stripes) {
    if (rightBg) rightBg->color = background;
    if (rightBgStripes) rightBgStripes->color = stripes;
}

// Takes away more than the stripes: both background objects go inactive too, and the images on the
// halves themselves are disabled. The halves' objects stay active, since their children and the
// slide animations still depend on them.
void FightVsUI::hideStripes() {
    for (Image* image : {rightBg.get(), leftBg.get(), rightBgStripes.get(), leftBgStripes.get()})
        if (image) image->object().setActive(false);
    for (RectTransform* side : {rightSide.get(), leftSide.get()})
        if (side)
            if (Image* image = side->getComponent<Image>()) image->setEnabled(false);
    // The right half's parent may carry a backdrop image of its own; just the component is
    // disabled, because deactivating the parent object would hide the half with it.
    if (rightSide && rightSide->parent())
        if (Image* image = rightSide->parent()->getComponent<Image>()) image->setEnabled(false);
}

void FightVsUI::showSeamlessPattern() {
    for (Image* image : {leftSeamlessPattern.get(), rightSeamlessPattern.get()})
        if (image) image->object().setActive(true);
}

// An empty rect is skipped here, so callers can pass optional elements without checking them.
void FightVsUI::moveIn(Ref<RectTransform> rect, Vec2 offset, float duration, Ease ease, float delay,
                       bool initiallyDisabled) {
    if (rect) start(doMoveIn(rect, offset, duration, ease, delay, initiallyDisabled));
}

// The element has to stand at its resting place when this begins, because that position is taken
// as the destination. The offset is subtracted: with a rest of (200, 0) and an offset of (-800, 0)
// it starts at (1000, 0) and travels left.
Routine FightVsUI::doMoveIn(Ref<RectTransform> rect, Vec2 offset, float duration, Ease ease, float delay,
                            bool initiallyDisabled) {
    if (initiallyDisabled) rect->object().setActive(false);
    Vec2 rest = rect->anchoredPosition();
    rect->setAnchoredPosition(rest - offset);
    co_await seconds(delay);
    // Even a delay of 0 leaves at least one frame between placing the element at its start and
    // moving it.
    co_await nextFrame();
    // The element may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!rect) co_return;
    if (initiallyDisabled) rect->object().setActive(true);
    CanvasTweens::anchorMove(*rect, rest, duration).ease(ease);
}

// Opposite elements get offsets of opposite sign and so arrive from opposite directions, while
// both pictures and both names share one offset and travel the same way. The bolts alone stay
// inactive until their delay has passed.
void FightVsUI::debugAction1() {
    // Gives an empty reference for a missing graphic, which moveIn then ignores.
    auto rectOf = [](const Graphic* graphic) {
        return Ref<RectTransform>(graphic ? graphic->rectTransform() : nullptr);
    };
    moveIn(rightSide, sideOffset, sideDuration, sideEase, 0, false);
    moveIn(leftSide, -sideOffset, sideDuration, sideEase, 0, false);
    moveIn(topLightening, lighteningOffset, lighteningDuration, lighteningEase, lighteningDelay, true);
    moveIn(bottomLightening, -lighteningOffset, lighteningDuration, lighteningEase, lighteningDelay, true);
    moveIn(rectOf(rightAnimalImage.get()), animalImageOffset, animalImageDuration, animalImageEase, animalImageDelay,
           false);
    moveIn(rectOf(leftAnimalImage.get()), animalImageOffset, animalImageDuration, animalImageEase, animalImageDelay,
           false);
    moveIn(rectOf(rightText.get()), textOffset, textDuration, textEase, textDelay, false);
    moveIn(rectOf(leftText.get()), textOffset, textDuration, textEase, textDelay, false);
    popCenterIcon();
    start(doTease());
}

void FightVsUI::popCenterIcon() {
    if (!centerIcon) return;
    Transform& icon = centerIcon->transform();
    // The authored scale and rotation are saved before being overwritten, as they are the targets
    // of the tweens below.
    Vec3 scale = icon.localScale();
    Quat rotation = icon.localRotation();
    // A height of 0 keeps the icon flat and unseen during the first second. Scale and rotation
    // then run together for another second, so the icon settles about two seconds after the start.
    icon.setLocalScale(Vec3(0.5f, 0, 0));
    icon.setLocalEulerAngles(Vec3(0, 0, -90));
    Tweens::sequence(*this)
        .appendInterval(1)
        .append(Tweens::scale(icon, scale, 1).ease(Ease::OutBack))
        .join(Tweens::localRotate(icon, rotation, 1).ease(Ease::OutElastic));
}

void FightVsUI::debugAction2() { start(doTease()); }

// The 2.5 second pause matters because each round reads the halves' current positions as their
// rest. A nudge lasts 0.15 + 1 = 1.15 seconds, so it has finished before the next reading; a
// slide-in longer than the pause would make a half settle in the wrong place.
Routine FightVsUI::doTease() {
    while (true) {
        co_await seconds(2.5f);
        float r1 = RandomUtils::getRange(10, 20);
        float r2 = RandomUtils::getRange(-20, -10);
        // x is positive and y negative, and the left half gets the negated vector. With (15, -12)
        // the right half moves by (15, -12) and the left by (-15, 12), so they jerk apart and
        // bounce back.
        Vec2 nudge(r1, r2);
        if (rightSide) {
            Vec2 rest = rightSide->anchoredPosition();
            rightTease_ = Tweens::sequence(*this)
                              .append(CanvasTweens::anchorMove(*rightSide, rest + nudge, 0.15f))
                              .append(CanvasTweens::anchorMove(*rightSide, rest, 1).ease(Ease::OutBounce));
        }
        if (leftSide) {
            Vec2 rest = leftSide->anchoredPosition();
            leftTease_ = Tweens::sequence(*this)
                             .append(CanvasTweens::anchorMove(*leftSide, rest - nudge, 0.15f))
                             .append(CanvasTweens::anchorMove(*leftSide, rest, 1).ease(Ease::OutBounce));
        }
        if (isFading) co_return;
    }
}

void FightVsUI::hideAndDestroy() {
    // The nudges go first: their closing step returns a half to its rest and would fight the slide
    // outwards.
    rightTease_.kill();
    leftTease_.kill();
    if (rightSide) {
        Tweens::kill(*rightSide);
        // Just x is animated, from wherever the half is now: a right half at 300 ends at 800, and
        // a left half at -300 ends at -800.
        CanvasTweens::anchorMoveAxis(*rightSide, 0, rightSide->anchoredPosition().x + 500, 0.5f).ease(Ease::InOutSine);
    }
    if (leftSide) {
        Tweens::kill(*leftSide);
        CanvasTweens::anchorMoveAxis(*leftSide, 0, leftSide->anchoredPosition().x - 500, 0.5f).ease(Ease::InOutSine);
    }
    UIManager::hideAndDestroy();
}

void ShowFightUI::describe(TypeBuilder<ShowFightUI>& type) {
    type.field("fightVsUiTemplate", &ShowFightUI::fightVsUiTemplate)
        .field("introCutScene", &ShowFightUI::introCutScene)
        .field("leftTitle", &ShowFightUI::leftTitle)
        .field("rightTitle", &ShowFightUI::rightTitle)
        .field("leftSprite", &ShowFightUI::leftSprite)
        .field("rightSprite", &ShowFightUI::rightSprite)
        .field("flipLeftSprite", &ShowFightUI::flipLeftSprite)
        .field("flipRightSprite", &ShowFightUI::flipRightSprite)
        .field("hideStripes", &ShowFightUI::hideStripes)
        .field("leftBgColor", &ShowFightUI::leftBgColor)
        .field("rightBgColor", &ShowFightUI::rightBgColor);
}

void ShowFightUI::onDestroy() {
    // screen_ is set once the card exists, so a level that goes away during the initial delay has
    // nothing to destroy.
    if (screen_) destroy(screen_->object());
}

// Without a template there is no button to wait for, so the intro is activated directly after the
// delay.
Routine ShowFightUI::doShowFightUi(float delay) {
    co_await seconds(delay);
    if (!fightVsUiTemplate) {
        if (introCutScene) introCutScene->setActive(true);
        co_return;
    }
    FightVsUI& ui = instantiate(*fightVsUiTemplate);
    // Remembered before anything is configured, so onDestroy can remove the card even when this
    // routine ends early.
    screen_ = ui;
    if (leftBgColor != Color::white()) ui.setLeftBgColor(leftBgColor);
    if (rightBgColor != Color::white()) ui.setRightBgColor(rightBgColor);
    if (hideStripes) ui.hideStripes();
    ui.setTitles(leftTitle, rightTitle);
    if (ui.leftAnimalImage) ui.leftAnimalImage->sprite = leftSprite;
    if (ui.rightAnimalImage) ui.rightAnimalImage->sprite = rightSprite;
    // The card's left picture is authored mirrored, so flipping it sets it straight.
    if (flipLeftSprite && ui.leftAnimalImage) ui.leftAnimalImage->transform().setLocalScale(Vec3(1, 1, 1));
    // Replaces the whole local scale, with -1 on x mirroring the picture. The entrance moves the
    // anchored position and leaves this scale alone.
    if (flipRightSprite && ui.rightAnimalImage) ui.rightAnimalImage->transform().setLocalScale(Vec3(-1, 1, 1));
    if (!ui.playButton) {
        logError("{}: the versus screen has no play button", object().name());
        co_return;
    }
    // The listeners run long after this routine has ended, so they hold references and test them
    // at the click instead of keeping the local ui.
    Ref<FightVsUI> screen = ui;
    ui.playButton->onClick.addListener(ui, [screen] {
        if (screen) screen->hideAndDestroy();
    });
    Ref<ShowFightUI> self = this;
    // A second listener, registered with this component instead of the card, starts the intro on
    // the same click that dismisses the card.
    ui.playButton->onClick.addListener(*this, [self] {
        if (self && self->introCutScene) self->introCutScene->setActive(true);
    });
}

}  // namespace zel::game
