#pragma once
// A layout rectangle that is also the object's transform. Its anchors are
// fractions of the parent's rectangle, its pivot a fraction of its own; the
// anchored position places the pivot relative to the anchors' reference point,
// and the size delta adds to the anchors' span. Units are canvas units, y up.
//
// The local position stays the one truth for where the rectangle is, so plain
// transform moves keep working; the rectangle remembers the reference point it
// was placed against and moves along when the parent's rectangle changes. It is
// right whenever it is read, in creation hooks and on inactive objects too.

#include "engine/math/rect.hpp"
#include "engine/scene/transform.hpp"

namespace zel {

class RectTransform : public Transform {
public:
    static void describe(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a);
    /// 0..1 of its own rectangle; the point it turns and scales about. The rectangle moves, the pivot stays.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    /// The pivot's place relative to the anchors' reference point.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    /// The size less the anchors' span; the size itself when both anchors are equal.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);
    /// The lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 o);
    /// The upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 o);
    /// Sets the size along one axis (0 x, 1 y), keeping the anchors.
    void setSize(int axis, float size);

    /// In its own space: the pivot is the origin.
    Rect rect() const;
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    /// The four corners in world space (screen pixels under a screen canvas), counter-clockwise from bottom left.
    void worldCorners(Vec3 out[4]) const;

    /// The parent's layout rectangle, if the parent has one.
    RectTransform* parentRect() const;
    /// Places this rectangle and everything below it against their parents now.
    void layoutTree();

private:
    friend class Canvas;
    void onCreate() override { layoutTree(); }
    /// Places this rectangle against its parent's current rectangle, keeping its anchored position.
    void placeAgainstParent() const;
    Vec2 referencePoint(const Rect& parent) const;
    /// The shape changed: children may need to move.
    void shapeChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    /// Where in the parent's space the anchored position was last measured from.
    mutable Vec2 placedRef_;
    mutable const Transform* placedParent_ = nullptr;
    /// False until first placed: a new rectangle starts on its anchors, a moved one keeps its place.
    mutable bool placed_ = false;
};

}  // namespace zel
