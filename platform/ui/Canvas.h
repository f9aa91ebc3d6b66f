// Canvas: the root of an interface layer drawn above the 3D view, laid out on the 1080 × 1920 portrait
// reference canvas and scaled to the screen.
//
// Scaling: one canvas unit is Screen::ReferenceScale() pixels, the largest scale at which the whole
// 1080 × 1920 reference fits on the screen. On screens taller than 9:16 (a 9:19.5 phone) that matches the
// width and the canvas grows taller (1080 × 2340 units), so elements anchored to the top and bottom edges
// move apart while nothing gets narrower than designed; on wider screens (a desktop window) it matches the
// height and the canvas grows wider. A 540 × 960 window draws everything at half size, exactly as at
// 1080 × 1920. Anchor elements to the edges they belong to and they sit right on every shape.
//
// The canvas is its own root rectangle (it is a UiRect covering the screen) and puts its Transform at the
// screen's centre with the scale above, so every element's world position is a screen point. A canvas is a
// root object. Canvases draw by ascending sortOrder, then in the order they were enabled; each draws its
// elements parents first, children in sibling order. All canvases draw in one overlay builder at overlay
// order 0 (Renderer.h), after the 3D view. Enabling a canvas hooks up drawing and touch routing (UiInput)
// by itself.
#pragma once

#include "platform/ui/UiRect.h"

#include <cstdint>

namespace engine {

class Camera;
class DrawList;

class Canvas : public UiRect {
public:
    int sortOrder = 0;

    // Screen pixels per canvas unit.
    static float ScaleFactor();
    // The whole screen in canvas units.
    static Vector2 CanvasSize();

    Vector2 Size() const override;
    void Place() override;

    // Canvas coordinates: units from the screen's centre, y up.
    static Vector2 ScreenToCanvasPoint(Vector2 screen);
    static Vector2 CanvasToScreenPoint(Vector2 canvasPoint);
    static Vector2 WorldToCanvasPoint(const Camera& camera, Vector3 world);

    // Adds this canvas's triangles to the overlay (the canvases' overlay builder calls it every frame).
    void Draw(DrawList& overlay);
    // Orders canvases of equal sort order: grows every time the canvas starts drawing.
    std::uint64_t DrawSerial() const { return _drawSerial; }

protected:
    void OnEnable() override;

private:
    std::uint64_t _drawSerial = 0;
};

} // namespace engine
