// Display: where frames go — a window, or an offscreen target for headless runs — and the device events
// (mouse, touch, window close, Escape) that feed Input.
//
// While open, the display draws at the end of every frame: Renderer::BuildFrame, then the 3D view and the
// overlay through OpenGL (GlRenderer), then presents. A presented frame keeps its pixels, and the next one
// redraws only the areas where something drawn changed (FrameDamage). Both windows and offscreen targets need
// an OpenGL 3.3 or OpenGL ES 3.0 context (offscreen: SDL's offscreen video driver with EGL, on Mesa's
// software rasteriser without a GPU); without one, Open fails with a one-line reason naming the package that
// provides it. Windowed mode needs a desktop: without one, Open fails with a reason (run offscreen instead).
//
// The play area: a target wider than 9:16 draws the 9:16 play area in its middle with plain bars beside it,
// and the screen (Screen.h) is the play area; presses outside it are ignored. A taller target is all play
// area.
//
//     std::string error;
//     if (!Display::Open({.mode = DisplayMode::Offscreen}, &error)) { ... }
//     ... frames run ...
//     Display::SaveScreenshot("frame.png", &error);
//     Display::Close();
//
// Implemented by the SDL backend (SdlDisplay.cpp); SDL never appears in this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class DisplayMode { Windowed, Offscreen };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Windowed;
    // 0 picks the default: a 540 × 960 window, a 1080 × 1920 offscreen target.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    // Wait for the screen's refresh when presenting (windows only, when the driver can).
    bool vsync = true;
    // Samples a pixel for smooth edges, when the context offers them (0 or 1: none).
    int multisamples = 4;
    std::string title = "Exact Change";
};

class Display {
public:
    // Opens (closing any display already open). On failure returns false and puts one line into *error.
    static bool Open(const DisplayOptions& options, std::string* error = nullptr);
    static void Close();
    // For the end of the process: a window, its context and the driver are left to go with the process
    // (freeing them one by one held the exit up); an offscreen target closes as with Close.
    static void CloseAtExit();
    static bool IsOpen();
    // "offscreen (OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits), 4x MSAA)" and the
    // like; empty when closed.
    static const std::string& BackendName();

    // Builds this frame's draw lists and draws them; runs by itself at every frame end while open, except at
    // the end of a frame that built a new scene (World::SceneAwaitsFirstFrame), which is first shown once its
    // first frame has run, complete.
    static void Present();

    // Draws the last built frame again and writes it as a PNG file.
    static bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The last built frame drawn again, as RGBA bytes, rows from the top (tests).
    static bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // The frame last presented, as it is kept between frames (no drawing), rows from the top (tests).
    static bool ReadPresentedPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // Presented frames redraw only where their draws changed since the last one (on by default); off, every
    // frame is drawn whole. Screenshots are always drawn whole.
    static void SetPartialRedraw(bool partial);
    // Of the play area, the share the last presented frame drew again (1: all).
    static double LastRedrawnFraction();

    // Waits until everything drawn so far has reached the target (benchmarks: GL drivers draw later).
    static void Finish();

    // Frames presented since the display opened.
    static std::uint64_t PresentCount();
    // Meshes copied to the GPU since the display opened (each is copied once, when first drawn).
    static std::size_t MeshUploads();

    // Milliseconds the last Present spent submitting and presenting (after building the lists).
    static double LastSubmitMilliseconds();
};

} // namespace engine
