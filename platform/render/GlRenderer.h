// GlRenderer: draws a built frame with OpenGL — the 3D view with a depth buffer, then the overlay — into a
// frame buffer of its own (multisampled when the context allows), from which the display presents it or
// reads it back; or, for frames shown without multisampling, straight into the window's.
//
// Written against the common subset of OpenGL 3.3 core and OpenGL ES 3.0, shaders included, so desktop
// drivers, Mesa without a desktop and WebGL 2 run the same code. Meshes are uploaded into vertex buffers the
// first time they are drawn and kept while their handle lives; textures likewise, again after each change.
// Needs a current GL context from Start to Stop; no GL type appears in this header.
//
//     GlRenderer gl;
//     if (!gl.Start(SDL_GL_GetProcAddress, /*es=*/false, 4, &error)) { ... }
//     gl.Draw(Renderer::SceneList(), Renderer::OverlayList(), Renderer::ClearColor(), target);
//     gl.CopyToWindow();
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/SceneDrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The whole target in pixels, and the play area within it (origin bottom-left) that the frame is drawn in;
// the rest is plain bars.
struct GlTarget {
    int width = 1, height = 1;
    int viewX = 0, viewY = 0, viewWidth = 1, viewHeight = 1;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Loads the entry points through `lookup`, builds the shaders and buffers. `es`: the context is
    // OpenGL ES 3.0 (else OpenGL 3.3 core). At most `samples` samples a pixel (0 or 1: none).
    bool Start(void* (*lookup)(const char*), bool es, int samples, std::string* error);
    // Frees everything on the GPU (the context must still be current).
    void Stop();
    // Forgets everything on the GPU without freeing it: the context is about to go with the process.
    void Abandon();
    bool IsStarted() const;

    // `still`: a frame to be read back (a screenshot), drawn with every sample the context offers even where
    // the frames shown every frame go without (software rasterisers).
    void Draw(const SceneDrawList& scene, const DrawList& overlay, Color clear, const GlTarget& target,
              bool still = false);
    // The window's own frame buffer has a depth buffer: the first frame shown without multisampling is drawn
    // straight into it, which spares a copy (on a software rasteriser, also compiling the copy's shaders
    // at the first frame). Later frames keep their pixels in a frame buffer of their own, from which only
    // what changed is redrawn (see SetPartialRedraw). Stills keep their own frame buffer.
    void DrawIntoWindow(bool windowHasDepth);
    // Frames drawn every frame redraw only the areas where their draws changed since the last one (the
    // default); off, each is drawn whole. Stills are always drawn whole.
    void SetPartialRedraw(bool partial);
    // Of the play area, the share the last frame drawn every frame drew again (1: all of it).
    double LastRedrawnFraction() const;
    // Puts the drawn frame into the window's frame buffer, to be swapped (nothing to do when it was drawn
    // there).
    void CopyToWindow();
    // The frame drawn last as RGBA bytes, rows from the top.
    bool Read(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Likewise the last of the frames drawn every frame (not stills), as kept for the next one.
    bool ReadPresented(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Waits until everything drawn so far is done.
    void Finish();
    // Frees the GPU copies of meshes and textures nobody holds any more.
    void CollectUnused();

    // Samples a pixel of the frames drawn every frame (1: none); "OpenGL 3.3, llvmpipe" and the like.
    int Samples() const;
    // Samples a pixel of stills.
    int StillSamples() const;
    std::string Description() const;
    // Vertex buffers filled so far (a mesh drawn in many frames counts once).
    std::size_t MeshUploads() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

} // namespace engine
