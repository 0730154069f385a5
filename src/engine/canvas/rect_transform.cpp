/*
 * Derives a rectangle from its parent's by way of anchors, pivot and size delta. The local
 * position is what is stored; the anchored position is its distance from a reference point on the
 * parent, remembered in placedRef_. placeAgainstParent shifts the local position when that point
 * has moved, and both anchored position accessors call it first. Sizes are computed up the parent
 * chain on each request, while shape changes push new positions down the tree.
 */
#include "engine/canvas/rect_transform.hpp"

#include "engine/scene/object.hpp"

namespace zel {

void RectTransform::describe(TypeBuilder<RectTransform>& type) {
    type.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax);
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// The point at the pivot's fraction of the way between the anchors. In a parent spanning -100 to
// 100, both anchors at 1 give 100, and anchors 0 and 1 with a central pivot give 0.
Vec2 RectTransform::referencePoint(const Rect& p) const {
    Vec2 lo = p.min() + Vec2::scale(p.size(), anchorMin_);
    Vec2 hi = p.min() + Vec2::scale(p.size(), anchorMax_);
    return lo + Vec2::scale(hi - lo, pivot_);
}

// Const because plain reads such as worldCorners need it too; it may still move the local
// position, hence the casts.
void RectTransform::placeAgainstParent() const {
    RectTransform* p = parentRect();
    Vec2 ref = p ? referencePoint(p->rect()) : Vec2::zero();
    if (!placed_) {
        // A fresh rectangle: what its local position says so far is its anchored position, zero unless set.
        placed_ = true;
        placedParent_ = parent();
        placedRef_ = ref;
        Vec3 local = localPosition();
        if (p && ref != Vec2::zero())
            const_cast<RectTransform*>(this)->setLocalPosition({local.x + ref.x, local.y + ref.y, local.z});
        return;
    }
    if (placedParent_ != parent()) {
        // Moved under another parent: the local position was already made right for it.
        placedParent_ = parent();
        placedRef_ = ref;
        return;
    }
    if (ref == placedRef_) return;
    Vec3 local = localPosition();
    // Moving by the difference leaves the anchored position as it was: if the reference goes from
    // 100 to 150, the local position gains 50.
    Vec2 shift = ref - placedRef_;
    placedRef_ = ref;
    const_cast<RectTransform*>(this)->setLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
}

Vec2 RectTransform::anchoredPosition() const {
    placeAgainstParent();
    Vec3 local = localPosition();
    return Vec2(local.x, local.y) - placedRef_;
}

void RectTransform::setAnchoredPosition(Vec2 a) {
    placeAgainstParent();
    Vec3 local = localPosition();
    setLocalPosition({placedRef_.x + a.x, placedRef_.y + a.y, local.z});
}

// The anchors' share of the parent plus the size delta: in a parent 300 wide, anchors 0 to 1 with
// delta -20 give 280. Without a parent rectangle the delta is the size.
Vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    Vec2 span = p ? Vec2::scale(p->size(), anchorMax_ - anchorMin_) : Vec2::zero();
    return span + sizeDelta_;
}

// The pivot is the origin of this space, so a central pivot on a width of 100 gives x from -50 to
// 50.
Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Corners run bottom left, bottom right, top right, top left.
void RectTransform::worldCorners(Vec3 out[4]) const {
    placeAgainstParent();
    Rect r = rect();
    out[0] = transformPoint({r.xMin(), r.yMin(), 0});
    out[1] = transformPoint({r.xMax(), r.yMin(), 0});
    out[2] = transformPoint({r.xMax(), r.yMax(), 0});
    out[3] = transformPoint({r.xMin(), r.yMax(), 0});
}

void RectTransform::setAnchorMin(Vec2 a) {
    // Read before the anchor changes, because the reference point depends on it; the setter then
    // places the same offset against the new reference.
    Vec2 keep = anchoredPosition();
    anchorMin_ = a;
    setAnchoredPosition(keep);
    shapeChanged();
}

void RectTransform::setAnchorMax(Vec2 a) {
    Vec2 keep = anchoredPosition();
    anchorMax_ = a;
    setAnchoredPosition(keep);
    shapeChanged();
}

void RectTransform::setPivot(Vec2 p) {
    Vec2 keep = anchoredPosition();
    pivot_ = p;
    // The anchored position stays, so the rectangle itself shifts round its pivot.
    setAnchoredPosition(keep);
    shapeChanged();
}

void RectTransform::setSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    shapeChanged();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2::one() - pivot_); }

void RectTransform::setOffsetMin(Vec2 o) {
    Vec2 change = o - offsetMin();
    Vec2 a = anchoredPosition();
    sizeDelta_ = sizeDelta_ - change;
    // Only the lower left corner moves: raising its x by 10 with a central pivot narrows the
    // rectangle by 10 and moves the pivot by 5, so the right edge stays put.
    setAnchoredPosition(a + Vec2::scale(change, Vec2::one() - pivot_));
    shapeChanged();
}

void RectTransform::setOffsetMax(Vec2 o) {
    Vec2 change = o - offsetMax();
    Vec2 a = anchoredPosition();
    sizeDelta_ = sizeDelta_ + change;
    // The mirror case: the upper right corner moves and the lower left one stays.
    setAnchoredPosition(a + Vec2::scale(change, pivot_));
    shapeChanged();
}

void RectTransform::setSize(int axis, float s) {
    RectTransform* p = parentRect();
    float span = p ? p->size()[axis] * (anchorMax_[axis] - anchorMin_[axis]) : 0;
    Vec2 d = sizeDelta_;
    // Solves size() for the delta: a size of 250 across a parent 300 wide, with anchors 0 and 1,
    // stores -50.
    d[axis] = s - span;
    setSizeDelta(d);
}

// Starts at the children, since this rectangle's own reference point depends on its parent's shape
// and not on its own size.
void RectTransform::shapeChanged() {
    for (size_t i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(&child(i))) c->layoutTree();
}

// Goes on down even where nothing moved, because stretched anchors can carry a size change through
// to deeper levels.
void RectTransform::layoutTree() {
    placeAgainstParent();
    for (size_t i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(&child(i))) c->layoutTree();
}

}  // namespace zel
