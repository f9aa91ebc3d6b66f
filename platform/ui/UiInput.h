// UiInput: routes the pointer to the interface before the game sees it.
//
// At every frame start, right after Input has applied the frame's pointer events and before any Update,
// the pointer is hit-tested against the raycast targets of every active canvas, top to bottom (canvases by
// sort order, then each one's drawing order; press feedback does not count). Targets under a canvas group
// that does not block raycasts are skipped. The top hit's pointer target (PointerTarget.h) gets the press,
// the release and the click.
//
// The game's own touch handling asks PointerConsumed() and leaves the pointer alone while it is true: a
// touch that lands on the interface never reaches the 3D view.
//
//     if (Input::PointerPressed() && !UiInput::PointerConsumed()) { ... raycast into the store ... }
//
// Canvases attach the routing when they are enabled; nothing else needs wiring.
#pragma once

#include "platform/engine/Math.h"

#include <vector>

namespace engine {

class Graphic;
class PointerTarget;

class UiInput {
public:
    // A raycast target is under the pointer in this frame.
    static bool IsPointerOverUi();
    // The current press began on a raycast target: true from the frame of the press through the frame of
    // its release, whatever the pointer crosses meanwhile.
    static bool PointerConsumed();
    // The target that took the current press (null without one, or once it was released or destroyed).
    static PointerTarget* PressedTarget();
    // The pressed target is the one under the pointer in this frame.
    static bool IsPressedTargetUnderPointer();

    // The top raycast target at a screen point, or null.
    static Graphic* Raycast(Vector2 screen);
    // Every raycast target at a screen point, top first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);

    // Hooks the routing into the running world's frame start, after Input (canvases do this).
    static void Attach();
    // The routing of one frame; the frame-start hook runs it.
    static void Update();
    // Forgets the press and the flags (tests).
    static void Reset();
};

} // namespace engine
