// Display: where frames go — a window, or an offscreen target for headless runs — and the device events
// (mouse, touch, window close, Escape) that feed Input.
//
// While open, the display draws at the end of every frame: Renderer::BuildFrame, then the 3D list and the
// overlay, then presents. Offscreen targets render through OpenGL on the system's GL driver (Mesa's
// software rasteriser without a GPU) and fall back to SDL's software renderer when no GL context can be
// made; one log line says which. Windowed mode needs a desktop: without one, Open fails with a reason
// (run with an offscreen display instead).
//
//     std::string error;
//     if (!Display::Open({.mode = DisplayMode::Offscreen}, &error)) { ... }
//     ... frames run ...
//     Display::SaveScreenshot("frame.png", &error);
//     Display::Close();
//
// Implemented by the SDL backend (SdlDisplay.cpp); SDL never appears in this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class DisplayMode { Windowed, Offscreen };

enum class OffscreenRenderer {
    Auto,     // OpenGL when a context can be made, else software
    Software, // always SDL's software renderer (no video driver at all)
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Windowed;
    // 0 picks the default: a 540 × 960 window, a 1080 × 1920 offscreen target.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    // Wait for the screen's refresh when presenting (windows only, when the driver can).
    bool vsync = true;
    OffscreenRenderer offscreenRenderer = OffscreenRenderer::Auto;
    std::string title = "Exact Change";
};

class Display {
public:
    // Opens (closing any display already open). On failure returns false and puts one line into *error.
    static bool Open(const DisplayOptions& options, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();
    // "window (opengl)", "offscreen (opengl)", "offscreen (software)" ...; empty when closed.
    static const std::string& BackendName();

    // Builds this frame's draw lists and draws them; runs by itself at every frame end while open.
    static void Present();

    // Draws the last built frame again and writes it as a PNG file.
    static bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The last built frame drawn again, as RGBA bytes, rows from the top (tests).
    static bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // Waits until everything drawn so far has reached the target (benchmarks: GL drivers draw later).
    static void Finish();

    // Milliseconds the last Present spent submitting and presenting (after building the lists).
    static double LastSubmitMilliseconds();
};

} // namespace engine
