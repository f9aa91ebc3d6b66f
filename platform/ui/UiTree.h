// UiTree: walks a canvas's active elements in drawing order — parents before children, siblings in order —
// with each element's screen matrix and the alpha, tint and touch flags of the groups and buttons above it.
// Shared by drawing and touch routing, so what is hit is what is drawn.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Rect.h"

#include <functional>
#include <vector>

namespace engine {

class Canvas;
class SceneObject;
class UiRect;

struct UiNode {
    SceneObject* object = nullptr;
    UiRect* rect = nullptr; // null for an object without a rectangle
    // The rectangle's LocalRect, laid out by the walk; for an object without one, that of the nearest
    // element above (which its children are laid out in).
    Rect area;
    Matrix4x4 toScreen;
    float alpha = 1;
    Color tint = Color::White();
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Whether buttons' press feedback (their scale while pressed) counts: drawing shows it, touch routing
// ignores it so a press near a button's edge is not lost as the button shrinks.
enum class PressFeedback { Shown, Ignored };

class UiTree {
public:
    // Every element of the canvas (the canvas itself first); branches with a canvas of their own are left to
    // that canvas. Lays the elements out on the way.
    static void Walk(Canvas& canvas, PressFeedback feedback, const std::function<void(const UiNode&)>& visit);
    // Active, enabled canvases from the one drawn first (lowest sort order) to the one drawn last.
    static std::vector<Canvas*> CanvasesInDrawingOrder();
};

} // namespace engine
