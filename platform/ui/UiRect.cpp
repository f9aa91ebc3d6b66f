// Anchor layout of interface elements, kept in step with their Transforms.
#include "platform/ui/UiRect.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

// Computes an element's rectangle from its anchors, pivot and sizeDelta, and turns it into a local
// position on its Transform. Sizes and anchor references are worked out on demand by climbing to
// the nearest ancestor with a UiRect. Each change of place made here goes through PlaceAt, which
// compares the Transform with what the last layout wrote and then records the new local position
// and reference. Setters therefore place the element both before and after their change, and
// screen conversions first place the whole ancestor chain.
UiRect* UiRect::ParentRect() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* rect = t->GetSceneObject().GetComponent<UiRect>())
            return rect;
    return nullptr;
}

Vector2 UiRect::Size() const {
    UiRect* parent = ParentRect();
    // Recurses up to the topmost rectangle, where the parent size counts as zero and only
    // sizeDelta remains.
    return SizeIn(parent ? parent->Size() : Vector2{});
}

Vector2 UiRect::SizeIn(Vector2 parentSize) const {
    // With anchors 0 to 1, a 400-wide parent and sizeDelta.x of -20, the width is -20 + 1 * 400 =
    // 380.
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
            sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
}

void UiRect::SetSize(Vector2 size) {
    Vector2 current = Size();
    // Shifting by the difference leaves the anchor region's share alone: going from 380 to 300
    // turns a sizeDelta of -20 into -100.
    sizeDelta = sizeDelta + (size - current);
}

Rect UiRect::LocalRect() const {
    return RectOfSize(Size());
}

Rect UiRect::RectOfSize(Vector2 size) const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::optional<Rect> UiRect::ParentArea() const {
    UiRect* parent = ParentRect();
    if (!parent)
        return std::nullopt;
    return parent->LocalRect();
}

Vector2 UiRect::AnchorReference(const std::optional<Rect>& parentArea) const {
    if (!parentArea)
        return {};
    const Rect& area = *parentArea;
    // The pivot picks the point between the anchors. For a parent area from x = -200 with width
    // 400, anchors 0.25 to 0.75 and pivot 0, this is -200 + 0.25 * 400 = -100.
    return {area.x + mathf::Lerp(anchorMin.x, anchorMax.x, pivot.x) * area.width,
            area.y + mathf::Lerp(anchorMin.y, anchorMax.y, pivot.y) * area.height};
}

void UiRect::Place() {
    PlaceAt(AnchorReference(ParentArea()));
}

Rect UiRect::PlaceIn(const Rect& parentArea) {
    PlaceAt(AnchorReference(parentArea));
    return RectOfSize(SizeIn({parentArea.width, parentArea.height}));
}

void UiRect::PlaceAt(Vector2 reference) {
    Transform& transform = GetTransform();
    // A move is measured against the old reference, since that is what it was made from. If the
    // last layout put the element at 120 (reference 100, offset 20) and a tween moved it to 150,
    // the offset becomes 50; with a new reference of 130 it then lands at 180. Before the first
    // layout both records are zero, so a nonzero local position becomes the anchored position.
    Vector3 local = transform.LocalPosition();
    // Someone moved the element through its Transform since the last layout: that is its new place.
    if (local.x != _placedLocal.x || local.y != _placedLocal.y)
        _anchoredPosition = Vector2{local.x, local.y} - _placedReference;
    Vector2 wanted = reference + _anchoredPosition;
    if (wanted.x != local.x || wanted.y != local.y)
        transform.SetLocalPosition({wanted.x, wanted.y, local.z});
    _placedLocal = wanted;
    _placedReference = reference;
}

void UiRect::PlaceWithAncestors() {
    std::vector<UiRect*> chain{this};
    for (UiRect* r = ParentRect(); r; r = r->ParentRect())
        chain.push_back(r);
    // The chain was collected from this element upwards, so walking it backwards places the
    // topmost ancestor first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Place();
}

Vector2 UiRect::AnchoredPosition() {
    // Reading also lays out, so that a move made through the Transform since the last layout is
    // part of the answer.
    Place();
    return _anchoredPosition;
}

template <class Change>
void UiRect::Relayout(Change&& change) {
    // Changing the element's own layout leaves its parent's rectangle as it is: looked up once.
    const std::optional<Rect> area = ParentArea();
    // Takes in a pending Transform move before the change. Without this, the second PlaceAt would
    // see that move and overwrite an anchored position that `change` had just set.
    PlaceAt(AnchorReference(area));
    change();
    PlaceAt(AnchorReference(area));
}

void UiRect::SetAnchoredPosition(Vector2 position) {
    Relayout([&] { _anchoredPosition = position; });
}

void UiRect::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, AnchoredPosition().y});
}

void UiRect::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({AnchoredPosition().x, y});
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    Relayout([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void UiRect::StretchToParent(float inset) {
    Relayout([&] {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        // An inset of 10 in a 400-wide parent gives a sizeDelta of -20 and a width of 380;
        // centred, that leaves 10 on each side.
        sizeDelta = {-2 * inset, -2 * inset};
        _anchoredPosition = {};
    });
}

Vector2 UiRect::ScreenPosition() {
    PlaceWithAncestors();
    Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void UiRect::SetScreenPosition(Vector2 screen) {
    SetAnchoredPosition(AnchoredPositionAtScreenPoint(screen));
}

Vector2 UiRect::AnchoredPositionAtScreenPoint(Vector2 screen) {
    // Brings both the ancestors' transforms and _placedReference up to date, as the conversion
    // below relies on them.
    PlaceWithAncestors();
    Transform& transform = GetTransform();
    Vector3 local = transform.LocalPosition();
    Vector3 inParent = {screen.x, screen.y, 0};
    if (Transform* parent = transform.Parent()) {
        Vector3 world = parent->TransformPoint({local.x, local.y, local.z});
        // Keep the element's depth in the parent's space: only x and y are screen coordinates.
        inParent = parent->InverseTransformPoint({screen.x, screen.y, world.z});
    }
    return Vector2{inParent.x, inParent.y} - _placedReference;
}

Vector2 UiRect::AnchoredPositionAtWorldPoint(const Camera& camera, Vector3 world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return AnchoredPositionAtScreenPoint({screen.x, screen.y});
}

Rect UiRect::ScreenRect() {
    PlaceWithAncestors();
    Rect local = LocalRect();
    Matrix4x4 toScreen = GetTransform().LocalToWorldMatrix();
    // Starts inverted, so the first corner replaces all four bounds. All corners are needed
    // because rotation can make any of them the extreme one: a 100 by 100 square turned 45 degrees
    // has a box about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 corner : {Vector2{local.x, local.y}, Vector2{local.XMax(), local.y},
                           Vector2{local.XMax(), local.YMax()}, Vector2{local.x, local.YMax()}}) {
        Vector3 p = toScreen.MultiplyPoint({corner.x, corner.y, 0});
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 UiRect::ScreenToLocalPoint(Vector2 screen) {
    PlaceWithAncestors();
    Vector3 p = GetTransform().InverseTransformPoint({screen.x, screen.y, GetTransform().Position().z});
    return {p.x, p.y};
}

bool UiRect::ContainsScreenPoint(Vector2 screen) {
    // Tested in local space, so a rotated element is hit by its own rectangle and not by the
    // larger box ScreenRect returns.
    return LocalRect().Contains(ScreenToLocalPoint(screen));
}

} // namespace engine
