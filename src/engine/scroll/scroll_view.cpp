/*
 * Scrolls a strip of content inside a view. The offset is measured afresh from where the content
 * stands; only a drag remembers the offset it began with. Dragging turns pointer travel into an
 * offset, arrange feeds the present offset back in, and both go through moveContent, which clamps
 * it and shifts the content.
 */
#include "engine/scroll/scroll_view.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel {

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
    type.field("content", &ScrollView::content).field("draggable", &ScrollView::draggable);
}

void ScrollView::onCreate() {
    // Without a graphic of its own the view takes no drag, and without a mask it clips nothing.
    bool hasGraphic = false;
    for (size_t i = 0; i < object().componentCount(); ++i)
        if (dynamic_cast<Graphic*>(&object().component(i))) hasGraphic = true;
    if (!hasGraphic) object().addComponent<Image>();
    if (!object().getComponent<Mask>()) object().addComponent<Mask>();
}

RectTransform* ScrollView::view() const { return dynamic_cast<RectTransform*>(&transform()); }

bool ScrollView::contentSpan(float& left, float& width) const {
    RectTransform* own = view();
    if (!own || !content || content->object().parent() != &object()) return false;
    Rect r = content->rect();
    float scale = content->localScale().x;
    left = content->localPosition().x + r.xMin() * scale;
    width = r.width * scale;
    return true;
}

// Content 500 wide in a view 200 wide with 10 of padding on each side has 180 of room, so the
// limit is 320. Content that fits gives 0, which holds it at the left.
float ScrollView::maxScrollOffset() const {
    float left = 0, width = 0;
    RectTransform* own = view();
    if (!own || !contentSpan(left, width)) return 0;
    float room = own->rect().width - padding.x - padding.z;
    return std::max(0.0f, width - room);
}

float ScrollView::scrollOffset() const {
    float left = 0, width = 0;
    RectTransform* own = view();
    if (!own || !contentSpan(left, width)) return 0;
    return own->rect().xMin() + padding.x - left;
}

void ScrollView::moveContent(float offset) {
    float left = 0, width = 0;
    RectTransform* own = view();
    if (!own || !contentSpan(left, width)) return;
    offset = std::clamp(offset, 0.0f, maxScrollOffset());
    // A shift from the present left edge; when it is zero the position is not written at all.
    float shift = (own->rect().xMin() + padding.x - offset) - left;
    if (shift == 0) return;
    Vec2 at = content->anchoredPosition();
    content->setAnchoredPosition({at.x + shift, at.y});
}

void ScrollView::arrange() {
    // The content's own rows first, so that the bounds are those of this frame's widths.
    if (content && content->object().parent() == &object())
        for (size_t i = 0; i < content->object().componentCount(); ++i)
            if (auto* row = dynamic_cast<LayoutGroup*>(&content->object().component(i)); row && row->enabled())
                row->arrange();
    // Passing the measured offset through the clamp brings back content that shrank or was moved
    // by code. During a drag, onDrag does the clamping.
    if (!dragging_) moveContent(scrollOffset());
}

void ScrollView::onBeginDrag(const PointerEvent& e) {
    Vec2 local;
    RectTransform* own = view();
    if (!draggable || !own || !EventSystem::screenToLocal(*own, e.pressPosition, local)) return;
    dragging_ = true;
    dragStartOffset_ = scrollOffset();
    pressX_ = local.x;
}

// Measured from the press, not from the previous event: a finger 30 units left of it gives the
// starting offset plus 30.
void ScrollView::onDrag(const PointerEvent& e) {
    Vec2 local;
    RectTransform* own = view();
    if (!dragging_ || !own || !EventSystem::screenToLocal(*own, e.position, local)) return;
    moveContent(dragStartOffset_ - (local.x - pressX_));
}

void ScrollView::onEndDrag(const PointerEvent&) { dragging_ = false; }

float FittingHorizontalLayout::preferredWidth() const {
    auto kids = children();
    // Children of 50 and 70 with spacing 10 and padding 5 and 5 need 140.
    float width = padding.x + padding.z;
    for (RectTransform* k : kids) width += k->size().x;
    if (!kids.empty()) width += spacing * float(kids.size() - 1);
    return width;
}

void FittingHorizontalLayout::arrange() {
    if (auto* own = dynamic_cast<RectTransform*>(&transform())) {
        float width = preferredWidth();
        // The width is settled before the base class places the children, and written only when it
        // differs.
        if (own->size().x != width) own->setSize(0, width);
    }
    HorizontalLayoutGroup::arrange();
}

}  // namespace zel
