// PointerHandler: plain pointer events of an interface element — a tap area over the whole screen, a hold
// to fill a gauge — without a button's look. Positions are screen points.
#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerTarget.h"

namespace engine {

class PointerHandler : public PointerTarget {
public:
    bool interactable = true;
    Event<Vector2> onPointerDown;
    // Raised for every release of a press this element took, over it or not.
    Event<Vector2> onPointerUp;
    // Raised after onPointerUp when the release is over the element.
    Event<Vector2> onClick;

    bool IsInteractable() const override { return interactable; }
    void OnPointerDown(Vector2 screen) override { onPointerDown.Invoke(screen); }
    void OnPointerUp(Vector2 screen, bool) override { onPointerUp.Invoke(screen); }
    void OnPointerClick(Vector2 screen) override { onClick.Invoke(screen); }
};

} // namespace engine
