// The interface's walk over scene objects, composing matrices as it goes down.
#include "platform/ui/UiTree.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace engine {

namespace {

// Walks a canvas's objects depth first, handing the callback a UiNode for each one it reaches.
// Walk places the canvas and builds the root node, then Visit lays out each child, folds in its
// matrix, groups and pointer targets, and calls back before descending. Nodes are copied on the
// way down, so what an object adds reaches its descendants but not its siblings. A separate query
// sorts the active canvases into drawing order.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Visit(SceneObject& object, const UiNode& parent, PressFeedback feedback,
           const std::function<void(const UiNode&)>& visit) {
    // Returning here drops the whole branch. ActiveSelf is enough because Walk has checked the
    // canvas's hierarchy and the descent passes only through active objects.
    if (!object.ActiveSelf() || object.IsPendingDestroy() || object.GetComponent<Canvas>())
        return;
    // Starting from a copy of the parent lets an object without a UiRect pass the inherited area
    // on to its children.
    UiNode node = parent;
    node.object = &object;
    node.rect = object.GetComponent<UiRect>();
    // The parent's rectangle is known here: laid out without looking the ancestors up again.
    if (node.rect)
        node.area = node.rect->PlaceIn(parent.area);
    const Transform& t = object.GetTransform();
    // Must come after PlaceIn, which may have just written the local position read here.
    node.toScreen = parent.toScreen * Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());

    object.ForEachComponent<CanvasGroup>([&node](CanvasGroup* group) {
        if (!group->Enabled())
            return;
        // The reset comes before the group's own values are applied: under a parent alpha of 0.5,
        // a group alpha of 0.8 gives 0.4 normally and 0.8 when parents are ignored. The tint is
        // not reset.
        if (group->ignoreParentGroups) {
            node.alpha = 1;
            node.interactable = true;
            node.blocksRaycasts = true;
        }
        node.alpha *= mathf::Clamp01(group->alpha);
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    });
    object.ForEachComponent<PointerTarget>([&node, feedback](PointerTarget* target) {
        if (!target->Enabled())
            return;
        node.tint = Multiply(node.tint, target->Tint());
        if (feedback == PressFeedback::Shown) {
            float s = target->VisualScale();
            // Multiplied on the right, the scale acts in the element's local space, so it shrinks
            // about the pivot and takes the children along. The Transform itself is not touched.
            if (s != 1)
                node.toScreen = node.toScreen * Matrix4x4::TRS({}, Quaternion::Identity(), {s, s, 1});
        }
    });

    visit(node);
    for (Transform* child : t.Children())
        Visit(child->GetSceneObject(), node, feedback, visit);
}

} // namespace

void UiTree::Walk(Canvas& canvas, PressFeedback feedback, const std::function<void(const UiNode&)>& visit) {
    SceneObject& object = canvas.GetSceneObject();
    if (!object.ActiveInHierarchy())
        return;
    canvas.Place();
    UiNode root;
    // Starts from the full world matrix, since Visit multiplies in only local ones below. It is
    // read after Place so that it includes the canvas's current layout.
    root.toScreen = object.GetTransform().LocalToWorldMatrix();
    // The canvas's own object takes the same treatment as its children (groups, targets), from a fresh root.
    root.object = &object;
    root.rect = &canvas;
    root.area = canvas.LocalRect();
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled()) {
            root.alpha *= mathf::Clamp01(group->alpha);
            root.interactable = root.interactable && group->interactable;
            root.blocksRaycasts = root.blocksRaycasts && group->blocksRaycasts;
        }
    visit(root);
    for (Transform* child : object.GetTransform().Children())
        Visit(child->GetSceneObject(), root, feedback, visit);
}

std::vector<Canvas*> UiTree::CanvasesInDrawingOrder() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : World::Get().ObjectsOfType<Canvas>())
        if (canvas->IsActiveAndEnabled())
            canvases.push_back(canvas);
    // DrawSerial decides between canvases of equal sortOrder; if both match, the stable sort keeps
    // the order in which World listed them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder)
            return a->sortOrder < b->sortOrder;
        return a->DrawSerial() < b->DrawSerial();
    });
    return canvases;
}

} // namespace engine
