// The root of an interface layer: its place on the screen, its drawing, and its screen conversions.
#include "platform/ui/Canvas.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

std::uint64_t g_nextDrawSerial = 1;

// The one overlay builder of every canvas: it draws them all in drawing order, the same order touch routing
// hit-tests them in. It belongs to the program, not to a scene.
class CanvasDrawing : public Object {};
ListenerId g_drawing = 0;

void AttachDrawing() {
    static CanvasDrawing owner;
    // Added again each time: the renderer may have been reset (and forgotten it) since.
    if (g_drawing)
        Renderer::RemoveOverlayBuilder(g_drawing);
    g_drawing = Renderer::AddOverlayBuilder(owner, 0, [](DrawList& overlay) {
        for (Canvas* canvas : UiTree::CanvasesInDrawingOrder())
            canvas->Draw(overlay);
    });
}

} // namespace

float Canvas::ScaleFactor() {
    return Screen::ReferenceScale();
}

Vector2 Canvas::CanvasSize() {
    float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Vector2 Canvas::Size() const {
    return CanvasSize();
}

void Canvas::Place() {
    Transform& t = GetTransform();
    pivot = {0.5f, 0.5f};
    float s = ScaleFactor();
    t.SetPosition(
        {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0});
    t.SetRotation(Quaternion::Identity());
    t.SetLocalScale({s, s, 1});
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) {
    Vector2 centre{static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
    return (screen - centre) / ScaleFactor();
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) {
    Vector2 centre{static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f};
    return centre + canvasPoint * ScaleFactor();
}

Vector2 Canvas::WorldToCanvasPoint(const Camera& camera, Vector3 world) {
    Vector3 screen = camera.WorldToScreenPoint(world);
    return ScreenToCanvasPoint({screen.x, screen.y});
}

void Canvas::Draw(DrawList& overlay) {
    UiPainter painter(overlay);
    UiTree::Walk(*this, PressFeedback::Shown, [&painter](const UiNode& node) {
        if (!node.rect || node.alpha <= 0)
            return;
        bool painterReady = false;
        node.object->ForEachComponent<Graphic>([&](Graphic* graphic) {
            if (!graphic->Enabled())
                return;
            if (!painterReady) {
                painter.SetTransform(node.toScreen);
                painterReady = true;
            }
            painter.ClearClip();
            graphic->Draw(painter, {node.rect, node.alpha, node.tint});
        });
    });
}

void Canvas::OnEnable() {
    _drawSerial = g_nextDrawSerial++;
    AttachDrawing();
    UiInput::Attach();
}

} // namespace engine
