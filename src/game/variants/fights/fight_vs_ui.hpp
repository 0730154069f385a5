#pragma once
// The title card before a fight: two coloured halves slide in, the bolts strike,
// the fighters and their names rise, the centre icon pops, and the halves keep
// nudging each other until the player presses play. ShowFightUI puts the same
// card in front of any level with fixed titles, pictures and colours.

#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel {
class Image;
class Object;
class Sprite;
class StringBinding;
class Text;
}  // namespace zel

namespace zel::game {

class FightVsUI : public UIManager {
public:
    static void describe(TypeBuilder<FightVsUI>& type);

    Ref<RectTransform> rightSide, leftSide;
    Ref<RectTransform> topLightening, bottomLightening;
    Ref<Image> centerIcon;
    Ref<Image> leftAnimalImage, rightAnimalImage;
    Ref<Text> leftText, rightText;
    Ref<StringBinding> leftStringEvent, rightStringEvent;
    Vec2 lighteningOffset, sideOffset, animalImageOffset, textOffset;  ///< Canvas units from the resting place.
    Ease sideEase = Ease::Unset, lighteningEase = Ease::Unset, animalImageEase = Ease::Unset, textEase = Ease::Unset;
    float sideDuration = 0.5f, lighteningDuration = 0.5f, animalImageDuration = 0.5f, textDuration = 0.5f;
    float lighteningDelay = 1, animalImageDelay = 1, textDelay = 1;  ///< Seconds after the first frame.
    Ref<Button> playButton;
    Ref<Image> leftBg, leftBgStripes, rightBg, rightBgStripes;
    Ref<Image> leftSeamlessPattern, rightSeamlessPattern;

    void setTitles(LocalizedTitle left, LocalizedTitle right);
    /// A title without a key id is written as it stands; otherwise the binding looks it up in "Levels".
    void setTitle(Text* text, StringBinding* stringEvent, const LocalizedTitle& title);
    /// The stripes take the colour at 0.7, alpha included: the shipped cards are authored for that.
    void setLeftBgColor(Color color);
    void setRightBgColor(Color color);
    void setLeftBgColor(Color background, Color stripes);
    void setRightBgColor(Color background, Color stripes);
    void hideStripes();
    void showSeamlessPattern();
    void moveIn(Ref<RectTransform> rect, Vec2 offset, float duration, Ease ease, float delay, bool initiallyDisabled);

    /// The entrance: every element moves in, the icon pops, the halves start nudging.
    void debugAction1() override;
    /// One nudge of the halves, which then repeats by itself.
    void debugAction2() override;
    using UIManager::hideAndDestroy;
    /// The halves slide apart while the card fades out.
    void hideAndDestroy() override;

protected:
    void onFirstFrame() override;

private:
    Routine doMoveIn(Ref<RectTransform> rect, Vec2 offset, float duration, Ease ease, float delay,
                     bool initiallyDisabled);
    Routine doTease();
    void popCenterIcon();

    Sequence rightTease_, leftTease_;
};

/// Shows the versus card over a level that is no fight, then starts its intro.
class ShowFightUI : public Script {
public:
    static void describe(TypeBuilder<ShowFightUI>& type);

    Ref<FightVsUI> fightVsUiTemplate;
    Ref<Object> introCutScene;  ///< Activated when the player presses play.
    LocalizedTitle leftTitle, rightTitle;
    Ref<Sprite> leftSprite, rightSprite;
    bool flipLeftSprite = false, flipRightSprite = false, hideStripes = false;
    Color leftBgColor = Color::white(), rightBgColor = Color::white();  ///< White keeps the card's own.

    FightVsUI* shownScreen() const { return screen_.get(); }

protected:
    void onFirstFrame() override { start(doShowFightUi(1)); }
    /// The card goes with the level that showed it.
    void onDestroy() override;

private:
    Routine doShowFightUi(float delay);
    Ref<FightVsUI> screen_;
};

}  // namespace zel::game
