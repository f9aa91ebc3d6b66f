// Renderer: builds each frame's draw lists on the CPU — the 3D view from the main camera and every
// Renderable (SceneDrawList: one draw a mesh), then the overlay from the interface's builders (DrawList:
// screen-space triangles) — for the display backend to submit.
//
// The display calls BuildFrame at the end of every frame (after LateUpdate and the frame's destructions);
// tests and benchmarks call it directly, without any window. The lists are valid from BuildFrame until the
// next BuildFrame or Reset.
//
// Frame preparers: a component that works out what it shows only for frames that are drawn (a character's
// pose) registers a preparer; every BuildFrame runs the preparers first, before anything is painted, so the
// picture is exactly the one it would be had they worked every frame. A preparer is dropped once its owner is
// destroyed.
//
// Overlay builders: interface code registers a builder that fills the overlay each frame, in screen points
// (Screen.h), in submission order, above the 3D view. Builders run by ascending `order`, then in the order
// they were added; a builder is dropped once its owner is destroyed.
//
//     Renderer::AddOverlayBuilder(canvas, 0, [this](DrawList& overlay) { DrawWidgets(overlay); });
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SceneLighting.h"

#include <cstddef>
#include <functional>

namespace engine {

struct RenderStats {
    std::size_t meshes = 0;       // added this frame
    std::size_t culledMeshes = 0; // of those, outside the view
    std::size_t sceneTriangles = 0;
    std::size_t overlayTriangles = 0;
    std::size_t drawCommands = 0;
    double buildMilliseconds = 0; // CPU time of the last BuildFrame
};

class Renderer {
public:
    static void BuildFrame();

    static const SceneDrawList& SceneList();
    static const DrawList& OverlayList();
    // The main camera's background colour (black without a camera).
    static Color ClearColor();

    static SceneLighting& Lighting();

    static ListenerId AddFramePreparer(const Object& owner, std::function<void()> prepare);

    static ListenerId AddOverlayBuilder(const Object& owner, int order, std::function<void(DrawList&)> build);
    static void RemoveOverlayBuilder(ListenerId id);

    static const RenderStats& Stats();
    // Empties the lists and forgets the preparers and builders; the lighting goes back to its defaults
    // (tests).
    static void Reset();
};

} // namespace engine
