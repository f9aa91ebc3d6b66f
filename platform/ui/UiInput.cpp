// Pointer routing over the canvases: hit tests in drawing order, press, release and click.
#include "platform/ui/UiInput.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/FrameHook.h"
#include "platform/render/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

struct RoutingState {
    FrameHook hook;
    bool overUi = false;
    bool overUiKnown = false;
    bool consumed = false;
    // The consumed press was released: the flag drops at the next frame.
    bool releaseSeen = false;
    Ref<PointerTarget> pressed;
    bool pressedInside = false;
};

RoutingState& State() {
    static RoutingState state;
    return state;
}

bool IsInside(const UiNode& node, Vector2 screen) {
    const float* m = node.toScreen.m;
    // A flattened element (scale 0) covers nothing.
    if (m[0] * m[0] + m[1] * m[1] < 1e-12f || m[4] * m[4] + m[5] * m[5] < 1e-12f)
        return false;
    Vector3 local = node.toScreen.Inverse().MultiplyPoint({screen.x, screen.y, m[14]});
    return node.area.Contains({local.x, local.y});
}

// Every raycast target at the point, in drawing order (the last is on top).
std::vector<Graphic*> HitsInDrawingOrder(Vector2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : UiTree::CanvasesInDrawingOrder())
        UiTree::Walk(*canvas, PressFeedback::Ignored, [&](const UiNode& node) {
            if (!node.rect || !node.blocksRaycasts)
                return;
            bool inside = false, tested = false;
            node.object->ForEachComponent<Graphic>([&](Graphic* graphic) {
                if (!graphic->Enabled() || !graphic->raycastTarget)
                    return;
                if (!tested) {
                    inside = IsInside(node, screen);
                    tested = true;
                }
                if (inside)
                    hits.push_back(graphic);
            });
        });
    return hits;
}

// The nearest enabled pointer target on the graphic's object or above it, within its canvas.
PointerTarget* TargetOf(Graphic& graphic) {
    for (Transform* t = &graphic.GetTransform(); t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        for (PointerTarget* target : object.GetComponents<PointerTarget>())
            if (target->Enabled())
                return target;
        if (object.GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

// Every canvas group above the target lets it take presses.
bool GroupsAllowInteraction(const PointerTarget& target) {
    for (Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        SceneObject& object = t->GetSceneObject();
        bool stop = false;
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->Enabled())
                continue;
            if (!group->interactable)
                return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop || object.GetComponent<Canvas>())
            break;
    }
    return true;
}

} // namespace

bool UiInput::IsPointerOverUi() {
    RoutingState& s = State();
    // Found out when first asked in a frame without pointer events.
    if (!s.overUiKnown) {
        s.overUi = Raycast(Input::PointerPosition()) != nullptr;
        s.overUiKnown = true;
    }
    return s.overUi;
}
bool UiInput::PointerConsumed() {
    return State().consumed;
}
PointerTarget* UiInput::PressedTarget() {
    return State().pressed.Get();
}
bool UiInput::IsPressedTargetUnderPointer() {
    return State().pressed && State().pressedInside;
}

Graphic* UiInput::Raycast(Vector2 screen) {
    std::vector<Graphic*> hits = HitsInDrawingOrder(screen);
    return hits.empty() ? nullptr : hits.back();
}

std::vector<Graphic*> UiInput::RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits = HitsInDrawingOrder(screen);
    return {hits.rbegin(), hits.rend()};
}

void UiInput::Attach() {
    RoutingState& s = State();
    if (s.hook.IsAttached())
        return;
    // A new world: nothing of the old one's pointer carries over.
    Reset();
    // Input's own hook first, so the routing sees this frame's pointer.
    Input::Attach();
    s.hook.Attach(FramePhase::Start, [] { Update(); });
}

void UiInput::Reset() {
    RoutingState& s = State();
    s.overUi = s.overUiKnown = s.consumed = s.releaseSeen = s.pressedInside = false;
    s.pressed.Reset();
}

void UiInput::Update() {
    RoutingState& s = State();
    if (s.releaseSeen) {
        s.consumed = false;
        s.releaseSeen = false;
    }
    // The hit test walks the whole interface: only a press, a release, or a finger held on an interface
    // element (which must know whether it is still under the finger) needs it.
    const bool event = Input::PointerPressed() || Input::PointerReleased();
    if (!event && !(Input::PointerHeld() && s.pressed)) {
        s.overUiKnown = false;
        s.pressedInside = false;
        return;
    }
    const Vector2 position = Input::PointerPosition();
    Graphic* top = Raycast(position);
    PointerTarget* under = top ? TargetOf(*top) : nullptr;
    s.overUi = top != nullptr;
    s.overUiKnown = true;

    if (Input::PointerPressed()) {
        s.consumed = top != nullptr;
        s.pressed.Reset();
        if (under && under->IsInteractable() && GroupsAllowInteraction(*under)) {
            s.pressed = under;
            under->OnPointerDown(position);
        }
    }
    s.pressedInside = s.pressed && s.pressed.Get() == under;

    if (Input::PointerReleased()) {
        if (PointerTarget* target = s.pressed.Get()) {
            bool inside = target == under;
            s.pressed.Reset();
            s.pressedInside = false;
            target->OnPointerUp(position, inside);
            // The handler of the release may have switched the target off or destroyed it.
            if (inside && !target->GetSceneObject().IsPendingDestroy() && target->IsActiveAndEnabled() &&
                target->IsInteractable() && GroupsAllowInteraction(*target))
                target->OnPointerClick(position);
        }
        if (s.consumed)
            s.releaseSeen = true;
    }
}

} // namespace engine
