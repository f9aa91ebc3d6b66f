// PointerTarget: an interface element that takes the pointer — a button, or a plain handler of presses,
// releases and clicks.
//
// The interface's touch routing (UiInput) finds, for the top raycast target under the pointer, the nearest
// pointer target on its object or above it, and talks to that one alone: a press goes to it when it (and
// every canvas group above it) is interactable; the release goes to the target that took the press, and
// is a click when the pointer is still over that same target. Calls arrive at the frame's start, before
// any Update.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PointerTarget : public Component {
public:
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerDown(Vector2 screen) { (void)screen; }
    // `inside`: the pointer is over this target as it is released.
    virtual void OnPointerUp(Vector2 screen, bool inside) {
        (void)screen;
        (void)inside;
    }
    virtual void OnPointerClick(Vector2 screen) { (void)screen; }

    // How the target changes the look of its branch: a scale about its pivot and a tint.
    virtual float VisualScale() const { return 1; }
    virtual Color Tint() const { return Color::White(); }
};

} // namespace engine
