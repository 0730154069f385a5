#include "game/services/localization/text_adapters.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel::game {

void TextLayoutAdapter::describe(TypeBuilder<TextLayoutAdapter>& type) {
    type.field("margin", &TextLayoutAdapter::margin).operation("fit", &TextLayoutAdapter::fit);
}

void TextLayoutAdapter::join(Text* text) {
    fitted = text;
    if (!text) return;
    // The binding lives on the text's object, which may go first; the owner check covers us the other way.
    if (auto* binding = text->object().getComponent<StringBinding>())
        binding->textResolved.addListener(*this, [this](const std::string&) { fit(); });
    // Only the text shown now; later texts keep their case, and content relies on that.
    text->setText(upperCase(text->text()));
    fit();
}

Routine TextLayoutAdapter::doFit() {
    co_await endOfFrame();
    if (!fitted) co_return;
    Text& text = *fitted;
    // Fixed at the size best fit chose, so that later layouts keep it.
    text.fontSize = int(text.bestFitSize() / text.pixelsPerUnit());
    apply(text, text.preferredWidth());
}

void ResizeTextRectTransformToFitText::onCreate() { join(getComponent<Text>()); }

void ResizeTextRectTransformToFitText::apply(Text& text, float width) {
    auto* rect = dynamic_cast<RectTransform*>(&text.transform());
    if (rect) rect->setSizeDelta({width + margin, rect->sizeDelta().y});
}

void PositionImageNextToText::describe(TypeBuilder<PositionImageNextToText>& type) {
    type.field("text", &PositionImageNextToText::text);
}

void PositionImageNextToText::apply(Text&, float width) {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect) rect->setAnchoredPosition({width * 0.5f + margin, rect->anchoredPosition().y});
}

}  // namespace zel::game
