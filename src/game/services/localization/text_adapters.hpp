#pragma once
// Layout that follows a localized text's length: a text rectangle that widens
// to its text, and a badge that sits just right of a centred text.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel {
class Text;
}  // namespace zel

namespace zel::game {

/// The shared part: upper-case the text once, then fit after every resolved text.
class TextLayoutAdapter : public Script {
public:
    static void describe(TypeBuilder<TextLayoutAdapter>& type);
    float margin = 0;  ///< Canvas units added to the width or the offset.

    /// Lays out again at the end of this frame.
    void fit() { start(doFit()); }

protected:
    void join(Text* text);
    /// Called with the text's preferred width once its size is fixed.
    virtual void apply(Text& text, float width) = 0;
    Ref<Text> fitted;

private:
    Routine doFit();
};

/// Widens the text's own rectangle to its text.
class ResizeTextRectTransformToFitText : public TextLayoutAdapter {
public:
    static void describe(TypeBuilder<ResizeTextRectTransformToFitText>&) {}

private:
    void onCreate() override;
    void apply(Text& text, float width) override;
};

/// Moves its own rectangle to just right of a centred text elsewhere.
class PositionImageNextToText : public TextLayoutAdapter {
public:
    static void describe(TypeBuilder<PositionImageNextToText>& type);
    Ref<Text> text;

private:
    void onCreate() override { join(text.get()); }
    void apply(Text& text, float width) override;
};

/// A note for the authoring tools; nothing at run time.
class DevelopmentNote : public Script {
public:
    static void describe(TypeBuilder<DevelopmentNote>&) {}
};

}  // namespace zel::game
