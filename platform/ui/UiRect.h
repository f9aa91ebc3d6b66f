// UiRect: the rectangle of an interface element, laid out inside its parent's rectangle by anchors, a pivot,
// an anchored position and a size.
//
// Units are canvas units (the 1080-wide reference layout, Canvas.h). Layout, as the interface's designers
// expect it:
// - anchorMin / anchorMax pick a region of the parent's rectangle (0–1 on each axis, (0, 0) bottom-left).
//   Equal anchors pin the element to a point; different anchors stretch it with the parent.
// - sizeDelta is the element's size minus the size of its anchor region (for pinned elements, its size).
// - pivot is the point of the element (0–1) that sits at the anchored position and that scales and
//   rotations turn about.
// - the anchored position is the pivot's offset from the anchor reference point (the point of the anchor
//   region at the pivot's fraction).
//
// The element's local space has its origin at the pivot, y up. Scale and Z rotation come from the object's
// Transform. The layout writes the element's place into the Transform's local x and y, so transform moves
// and tweens (MoveLocalY, Move to a screen point) work too: a local position changed through the Transform
// is taken back as the new anchored position at the next layout. Every canvas maps its units to screen
// pixels, so the world position of an element is the screen point of its pivot (once laid out: layout runs
// at every frame start and before drawing, and whenever one of the screen reads below is called).
//
// Every object under a canvas should carry a UiRect; an object without one takes no room of its own.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Rect.h"

#include <optional>

namespace engine {

class Camera;

class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    // Fills the parent, inset by `inset` on every side.
    void StretchToParent(float inset = 0);
    // The element's size in canvas units (its anchor region's size plus sizeDelta).
    virtual Vector2 Size() const;
    // Sets sizeDelta so that the element has this size with its current anchors.
    void SetSize(Vector2 size);
    // In the element's local space (origin at the pivot).
    Rect LocalRect() const;

    // Screen reads and writes (Screen.h: pixels, origin bottom-left). They lay out the element and its
    // ancestors first.
    Vector2 ScreenPosition();
    // Moves the element so that its pivot is at the screen point.
    void SetScreenPosition(Vector2 screen);
    // The screen bounding box of the element's rectangle (scales and rotations included).
    Rect ScreenRect();
    bool ContainsScreenPoint(Vector2 screen);
    // A screen point in the element's local space.
    Vector2 ScreenToLocalPoint(Vector2 screen);
    // The anchored position that would put the pivot at a screen point, or at the screen point of a world
    // position seen by `camera` (for markers over the 3D view).
    Vector2 AnchoredPositionAtScreenPoint(Vector2 screen);
    Vector2 AnchoredPositionAtWorldPoint(const Camera& camera, Vector3 world);

    // Writes this element's place into its Transform (after taking back a move made through the
    // Transform). The canvas runs it every frame, parents before children.
    virtual void Place();
    // Place, for a walk down the tree that knows the parent's LocalRect already (so nothing above is looked
    // up again); returns the element's own LocalRect. Not for a canvas, whose rectangle is the screen's.
    Rect PlaceIn(const Rect& parentArea);
    // Places every ancestor from the canvas down, then this element.
    void PlaceWithAncestors();

protected:
    // The nearest ancestor's rectangle, or null.
    UiRect* ParentRect() const;

private:
    // The size and the local rectangle for a parent of the given size.
    Vector2 SizeIn(Vector2 parentSize) const;
    Rect RectOfSize(Vector2 size) const;
    // The parent's LocalRect; none without a parent.
    std::optional<Rect> ParentArea() const;
    // The point of the parent's rectangle the anchored position is measured from (the origin without one).
    Vector2 AnchorReference(const std::optional<Rect>& parentArea) const;
    void PlaceAt(Vector2 reference);
    // Places the element, applies `change` to its own layout, and places it again in the same parent.
    template <class Change>
    void Relayout(Change&& change);

    Vector2 _anchoredPosition{};
    // What the last layout wrote into the Transform, and the anchor reference it used.
    Vector2 _placedLocal{};
    Vector2 _placedReference{};
};

} // namespace engine
