#pragma once
// A view that shows a strip of content wider than itself and lets the player
// drag it sideways. The view clips what lies outside its rectangle (it gets a
// mask, and a graphic to take the pointer, when its template gives none) and
// keeps the content within bounds: its left edge never comes right of the
// view's left edge, nor its right edge left of the view's right edge, each
// inset by the padding, also when code moves the content itself.
//
// `FittingHorizontalLayout` is the row such content is made of: it lays its
// children out side by side and takes their total width as its own, so the
// scrolled range follows children that grow, shrink, come or go.

#include "engine/canvas/event_system.hpp"
#include "engine/canvas/layout_group.hpp"

namespace zel {

class ScrollView : public LayoutGroup, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    static void describe(TypeBuilder<ScrollView>& type);

    /// The strip that moves: a child of the view's own object.
    Ref<RectTransform> content;
    /// Off, the content does not follow the finger.
    bool draggable = true;

    /// How far the content is scrolled, in canvas units from its left end: 0 .. `maxScrollOffset`.
    float scrollOffset() const;
    float maxScrollOffset() const;

    /// Lays the content's rows out and keeps it within bounds; run with the other layouts.
    void arrange() override;

protected:
    void onCreate() override;

private:
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    RectTransform* view() const;
    /// The content's left edge and width in the view's own space; false without a content below the view.
    bool contentSpan(float& left, float& width) const;
    void moveContent(float offset);

    bool dragging_ = false;
    float dragStartOffset_ = 0;
    float pressX_ = 0;
};

/// A row that is as wide as its children, spacing and padding together.
class FittingHorizontalLayout : public HorizontalLayoutGroup {
public:
    static void describe(TypeBuilder<FittingHorizontalLayout>&) {}
    /// The width the row needs for its active children now.
    float preferredWidth() const;
    void arrange() override;
};

}  // namespace zel
