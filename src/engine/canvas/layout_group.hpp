#pragma once
// Layouts that place the active child rectangles of their object: in a row, in
// a column, or in a grid of equal cells. They run every frame before drawing,
// parents before children, and on demand through `arrange`. A child they
// place gets anchors at the parent's top-left corner.

#include "engine/canvas/alignment.hpp"
#include "engine/canvas/rect_transform.hpp"

#include <vector>

namespace zel {

class LayoutGroup : public Component {
public:
    static void describe(TypeBuilder<LayoutGroup>& type);

    /// Left, bottom, right, top, in canvas units.
    Vec4 padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void arrange() = 0;

protected:
    std::vector<RectTransform*> children() const;
    /// Puts a child's rectangle at `left` and `top` (from the parent's top-left corner, y down) with a size.
    static void place(RectTransform& child, Vec2 topLeft, Vec2 size);
};

/// A row (Horizontal) or a column (Vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    static void describe(TypeBuilder<LinearLayoutGroup>& type);

    float spacing = 0;
    /// Sets the children's width (x) or height (y) instead of keeping their own.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    /// Shares the free space out among the children along that axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void arrange() override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

/// Equal cells, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void describe(TypeBuilder<GridLayoutGroup>& type);

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void arrange() override;
};

}  // namespace zel
