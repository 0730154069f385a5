/*
 * Computes positions for active child rectangles and writes them through LayoutGroup::place. Both
 * arrange methods take the padding off the group's own size, work out the space the children need,
 * align it in the room left, then step through the children in order. Positions are measured from
 * the top-left corner with y down until place converts them.
 */
#include "engine/canvas/layout_group.hpp"

#include "engine/scene/object.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

void LayoutGroup::describe(TypeBuilder<LayoutGroup>& type) {
    type.field("padding", &LayoutGroup::padding).field("childAlignment", &LayoutGroup::childAlignment);
}

// Keeps child order, which decides the order on screen, and passes over inactive children and
// those without a RectTransform, so they take up no slot.
std::vector<RectTransform*> LayoutGroup::children() const {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < object().childCount(); ++i) {
        Object& c = object().child(i);
        if (!c.activeSelf()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(&c.transform())) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    // Both anchors are now the same point, so the size delta is the whole size.
    child.setSizeDelta(size);
    Vec2 pivot = child.pivot();
    // Converts a top-left corner into a pivot position with y up: corner (10, 20), size (100, 40)
    // and a central pivot give (60, -40).
    child.setAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)});
}

void LinearLayoutGroup::describe(TypeBuilder<LinearLayoutGroup>& type) {
    type.field("spacing", &LinearLayoutGroup::spacing)
        .field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
        .field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
        .field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

void LinearLayoutGroup::arrange() {
    auto kids = children();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (kids.empty() || !own) return;
    // Axis 0 is x and 1 is y, so the same code lays out rows and columns by indexing vectors.
    int main = axis_, cross = 1 - axis_;
    // Content area, measured from the top-left corner with y down.
    Vec2 size = own->size();
    // Padding is stored as left, bottom, right, top, so the top inset is w.
    Vec2 lead{padding.x, padding.w};
    Vec2 room{size.x - padding.x - padding.z, size.y - padding.y - padding.w};
    bool control[2] = {controlChildWidth, controlChildHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    auto n = float(kids.size());
    float gaps = spacing * (n - 1);
    float natural = gaps;
    for (auto* k : kids) natural += k->size()[main];
    // An equal part of the room after the gaps: 300 wide with three children and spacing 10 gives
    // 93.3 each. It is used only when both control and expand are set for the axis.
    float share = (room[main] - gaps) / n;
    // Children that keep their size still get equal slots when forced to expand.
    float extra = expand[main] && !control[main] ? std::max(0.0f, (room[main] - natural) / n) : 0;
    float used = gaps;
    for (auto* k : kids) used += (control[main] && expand[main] ? share : k->size()[main]) + extra;
    Vec2 align{alignX(childAlignment), alignFromTop(childAlignment)};
    // Content longer than the room starts at the leading edge whatever the alignment, and runs
    // over the far end.
    float at = lead[main] + std::max(0.0f, room[main] - used) * align[main];
    for (auto* k : kids) {
        Vec2 s = k->size();
        if (control[main] && expand[main]) s[main] = share;
        if (control[cross] && expand[cross]) s[cross] = room[cross];
        Vec2 topLeft;
        // Half the extra goes before the child, which centres it in its slot.
        topLeft[main] = at + extra / 2;
        topLeft[cross] = lead[cross] + (room[cross] - s[cross]) * align[cross];
        place(*k, topLeft, s);
        at += s[main] + extra + spacing;
    }
}

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& type) {
    type.field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::arrange() {
    auto kids = children();
    auto* own = dynamic_cast<RectTransform*>(&transform());
    if (kids.empty() || !own) return;
    Vec2 size = own->size();
    Vec2 room{size.x - padding.x - padding.z, size.y - padding.y - padding.w};
    int n = int(kids.size());
    // A fixed row count rounds the columns up: 7 children in 3 rows need 3. Flexible adds one
    // spacing to the room because the last column has no gap after it: 320 wide with cells of 100
    // and spacing 10 fits 330 / 110 = 3, and the small addend absorbs rounding error.
    int columns = 1;
    if (constraint == GridConstraint::FixedColumnCount)
        columns = std::max(1, constraintCount);
    else if (constraint == GridConstraint::FixedRowCount)
        columns = (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
    else
        columns = std::max(1, int(std::floor((room.x + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    // Unfilled columns are dropped so that alignment acts on the width really occupied.
    columns = std::min(columns, n);
    int rows = (n + columns - 1) / columns;
    Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 start{padding.x + (room.x - block.x) * alignX(childAlignment),
               padding.w + (room.y - block.y) * alignFromTop(childAlignment)};
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, counting from zero.
        Vec2 cell{float(i % columns), float(i / columns)};
        place(*kids[size_t(i)], start + Vec2::scale(cell, cellSize + spacing), cellSize);
    }
}

}  // namespace zel
