#pragma once
// Small canvas components for the look and feel of screens: buttons that
// wiggle, texts that dim with their button, arrows that point, panels that
// roll in, a held-pointer listener, tab buttons that widen, a draggable image,
// and an image that draws only outside its mask.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel::game {

/// An endless scale wiggle with fresh random durations every cycle, while enabled.
class WiggleButton : public Script {
public:
    static void describe(TypeBuilder<WiggleButton>& type);

    float wiggleScale = 1.15f;  ///< Peak scale as a multiple of the authored one.
    Tween tween;
    float originalScale = 1;
    Ref<Transform> optionalTarget;  ///< Wiggles this instead of its own transform.

    void wiggleButton();
    void killExistingTween() { tween.kill(); }
    Transform& getTarget() const { return optionalTarget ? *optionalTarget : transform(); }
    /// Takes effect at the next cycle.
    void addWiggleScale(float delta) { wiggleScale += delta; }

protected:
    void onCreate() override { originalScale = getTarget().localScale().x; }
    void onEnable() override { wiggleButton(); }
    void onDisable() override { killExistingTween(); }
};

/// An endless pulse started at every enable; content relies on pulses stacking and outliving a disable.
class AlertWiggleButton : public Script {
public:
    static void describe(TypeBuilder<AlertWiggleButton>& type);
    float upperScale = 1.15f;
    void wiggleButton();

protected:
    void onEnable() override { wiggleButton(); }
};

/// A text at half its alpha while its button is not interactable.
class ButtonText : public Script {
public:
    static void describe(TypeBuilder<ButtonText>& type);

    Ref<Button> button;
    Ref<Text> text;
    bool interactable = true;
    Color originalColor;

    void setInteractable(bool b);

protected:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// Moves back and forth along `pointingDirection`, for ever.
class PointArrowUIAnimatonEffect : public Script {
public:
    static void describe(TypeBuilder<PointArrowUIAnimatonEffect>& type);
    Vec2 pointingDirection;  ///< Canvas units.

protected:
    void onFirstFrame() override;
};

/// Starts displaced by `yOffset` and moves back to its authored place.
class RollInFromBottom : public Script {
public:
    static void describe(TypeBuilder<RollInFromBottom>& type);
    float yOffset = 0;   ///< Canvas units; negative starts below.
    float delay = 0;     ///< Seconds before it moves.
    float duration = 0;  ///< Seconds.
    Ease ease = Ease::OutSine;

protected:
    void onFirstFrame() override;
};

/// Calls `onTouchDown` every frame while the pointer is held on it.
class PointerListener : public Script, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(TypeBuilder<PointerListener>& type);
    Callback<> onTouchDown;
    bool pressed = false;

    void onPointerDown(const PointerEvent&) override { pressed = true; }
    void onPointerUp(const PointerEvent&) override { pressed = false; }

protected:
    void onUpdate() override;
};

/// A tab whose width tweens to 300 when expanded and 115 when collapsed.
class ExpandableTabButton : public Script {
public:
    static void describe(TypeBuilder<ExpandableTabButton>& type);

    Ref<Button> button;
    Ref<RectTransform> rectTransform;
    Ease closeEase = Ease::InSine;
    Ease openEase = Ease::OutSine;
    Tween tween;

    void setExpanded(bool b);

protected:
    void onCreate() override;
};

/// An image that follows the pointer while dragged, optionally within a radius of its anchor.
class DraggableImage : public Script, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(TypeBuilder<DraggableImage>& type);

    bool followHoveredRect = true;
    float limitToRadius = 0;  ///< Canvas units from the anchor; 0 follows freely.
    bool inputEnabled = true;
    Ref<RectTransform> dragRect;
    Ref<Image> image;
    Vec3 offset;
    bool touchDown = false;  ///< From begin-drag to end-drag.

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent&) override { touchDown = false; }
    void placeAtPointer(const PointerEvent& e, bool begin);
    /// The first `T` on `object` or on its nearest ancestor that has one.
    template <class T>
    static T* findOnSelfOrAncestor(Object& object) {
        for (Transform* t = &object.transform(); t; t = t->parent())
            if (T* found = t->object().getComponent<T>()) return found;
        return nullptr;
    }

protected:
    void onFirstFrame() override { image = getComponent<Image>(); }
};

/// A selection box's button label, open to the localization tools through its text's binding.
class UISelectionBoxButtonText : public Script, public LocalizableStringHolder {
public:
    static void describe(TypeBuilder<UISelectionBoxButtonText>&) {}

    std::string getLocalizationFallbackString() override;
    std::int64_t getLocalizedStringKeyId() override { return getLocalizedString().id; }
    void setLocalizedString(std::string tableName, std::int64_t keyId) override;
    LocalizedString getLocalizedString() override;
};

/// Draws only where its mask does not: the hole of a cover.
class CutoutMaskImage : public Image {
public:
    static void describe(TypeBuilder<CutoutMaskImage>&) {}
    CutoutMaskImage() { outsideMask = true; }
};

}  // namespace zel::game
