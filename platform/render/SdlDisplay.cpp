// SDL backend of the display: window or offscreen target with an OpenGL context, the play area, the GL
// renderer's submission, screenshots and the device event pump.
//
// Implements: Display (Display.h) and the event source of Input (Input.h).
//
// [SECTION] State
// [SECTION] Opening and closing
// [SECTION] Submission
// [SECTION] Events
// [SECTION] Screenshots
#include "platform/base/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/FrameHook.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

#include <SDL.h>
// The browser build has no SDL_image: a page is photographed by the browser itself.
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {

// [SECTION] State

namespace {

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The video system and which driver it runs: "" (not started), "offscreen" or "desktop".
    std::string videoDriver;
    bool glLoaded = false;
    DisplayMode mode = DisplayMode::Windowed;
    std::string backend;
    GlRenderer gl;
    // The drawable in pixels, and the play area in it.
    GlTarget target;
    FrameHook presentHook;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    // A press outside the play area is ignored, and so is its release.
    bool mouseIgnored = false;
    bool framesBuilt = false;
    std::uint64_t presents = 0;
    double submitMilliseconds = 0;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

GlTarget PlayArea(int width, int height) {
    GlTarget target;
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
    target.viewWidth = target.width;
    target.viewHeight = target.height;
    // Wider than 9:16: the 9:16 play area in the middle, bars either side. Taller: the whole width.
    const int widest = static_cast<int>(std::lround(static_cast<double>(target.height) * 9.0 / 16.0));
    if (target.width > widest + 1) {
        target.viewWidth = std::max(widest, 1);
        target.viewX = (target.width - target.viewWidth) / 2;
    }
    return target;
}

void UpdateScreenSize() {
    DisplayState& s = State();
    if (!s.window)
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    if (w <= 0 || h <= 0)
        SDL_GetWindowSize(s.window, &w, &h);
    s.target = PlayArea(w, h);
    Screen::SetSize(s.target.viewWidth, s.target.viewHeight);
}

void PumpEvents();

// [SECTION] Opening and closing

void StopVideo() {
    DisplayState& s = State();
    if (s.videoDriver.empty())
        return;
    if (s.glLoaded)
        SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoDriver.clear();
    s.glLoaded = false;
}

// Starts the video system on `driver` (null: the desktop's), unless it already runs on it.
bool StartVideo(const char* driver, std::string* error) {
    DisplayState& s = State();
    std::string wanted = driver ? driver : "desktop";
    if (s.videoDriver == wanted)
        return true;
    StopVideo();
    // The program handles SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#if defined(__linux__)
    // The game takes no typed text, so it needs none of the desktop's compose sequences: opening the input
    // method otherwise reads and parses the locale's whole table of them (some 10 ms of every start).
    if (!driver)
        setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (driver)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    s.videoDriver = wanted;
    // The GL driver stays loaded with the video system (see CloseAll).
    if (SDL_GL_LoadLibrary(nullptr) == 0)
        s.glLoaded = true;
    return true;
}

// A window with a current context of OpenGL 3.3 core, else of OpenGL ES 3.0; `es` says which.
bool CreateContext(const char* title, int x, int y, int width, int height, Uint32 flags, bool windowed,
                   bool& es, std::string* reason) {
    DisplayState& s = State();
    struct Version {
        int profile, major, minor;
    };
    const Version versions[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const Version& v : versions) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
        // Offscreen, the renderer draws into frame buffers of its own, depth and samples included; a window
        // gets a depth buffer, for the frames drawn straight into it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, windowed ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        s.window = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
        if (s.window)
            s.context = SDL_GL_CreateContext(s.window);
        if (s.context) {
            es = v.profile == SDL_GL_CONTEXT_PROFILE_ES;
            return true;
        }
        if (reason)
            *reason = SDL_GetError();
        if (s.window)
            SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    return false;
}

constexpr const char* kGlPackage = "libgl1-mesa-dri";

bool OpenTarget(const DisplayOptions& options, std::string* error) {
    DisplayState& s = State();
    const bool windowed = options.mode == DisplayMode::Windowed;
    std::string reason;
    if (windowed) {
#if defined(__linux__)
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            if (error)
                *error = "no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
            return false;
        }
#endif
        if (!StartVideo(nullptr, &reason)) {
            if (error)
                *error = "the video system could not start: " + reason;
            return false;
        }
    } else if (!StartVideo("offscreen", &reason)) {
        if (error)
            *error = "the offscreen video system could not start: " + reason;
        return false;
    }
    int width = options.width > 0 ? options.width : windowed ? 540 : Screen::kReferenceWidth;
    int height = options.height > 0 ? options.height : windowed ? 960 : Screen::kReferenceHeight;
    Uint32 flags = windowed ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    if (windowed && options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int at = windowed ? SDL_WINDOWPOS_CENTERED : 0;
    bool es = false;
    if (!CreateContext(windowed ? options.title.c_str() : "offscreen", at, at, width, height, flags, windowed,
                       es, &reason)) {
        if (error)
            *error = "no OpenGL 3.3 or OpenGL ES 3.0 context could be made (" + reason + "); the package " +
                     kGlPackage + " provides one";
        return false;
    }
    if (windowed)
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!s.gl.Start(SDL_GL_GetProcAddress, es, options.multisamples, &reason)) {
        if (error)
            *error = "OpenGL could not start (" + reason + "); the package " + kGlPackage + " provides it";
        return false;
    }
    int depthBits = 0;
    s.gl.DrawIntoWindow(windowed && SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 &&
                        depthBits >= 24);
    return true;
}

void CloseAll() {
    DisplayState& s = State();
    s.presentHook.Detach();
    Input::SetEventSource(nullptr);
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        s.gl.Stop();
        SDL_GL_DeleteContext(s.context);
    }
    if (s.window)
        SDL_DestroyWindow(s.window);
    // A window's video system goes with it. The offscreen one stays for the process: starting it loads the
    // GL driver, which costs tens of milliseconds, and a driver unloaded at close leaves its allocations
    // behind where no leak checker can name them.
    if (s.videoDriver == "desktop")
        StopVideo();
    s.context = nullptr;
    s.window = nullptr;
    s.backend.clear();
    s.fingerDown = false;
    s.mouseIgnored = false;
    s.framesBuilt = false;
    s.presents = 0;
}

} // namespace

bool Display::Open(const DisplayOptions& options, std::string* error) {
    Close();
    DisplayState& s = State();
    s.mode = options.mode;
    if (!OpenTarget(options, error)) {
        CloseAll();
        return false;
    }
    const int samples = s.gl.Samples(), stillSamples = s.gl.StillSamples();
    const std::string multisampling = samples > 1 ? ", " + std::to_string(samples) + "x MSAA"
                                      : stillSamples > 1
                                          ? ", " + std::to_string(stillSamples) + "x MSAA in screenshots"
                                          : "";
    s.backend = std::string(options.mode == DisplayMode::Windowed ? "window" : "offscreen") + " (" +
                s.gl.Description() + multisampling + ")";
    UpdateScreenSize();
    Input::SetEventSource(PumpEvents);
    s.presentHook.Attach(FramePhase::End, [] { Present(); });
    Log::Info("Display: {} at {} × {} pixels", s.backend, s.target.width, s.target.height);
    return true;
}

void Display::Close() {
    CloseAll();
}

void Display::CloseAtExit() {
    DisplayState& s = State();
    if (s.mode != DisplayMode::Windowed || !s.context) {
        CloseAll();
        return;
    }
    // Nothing of the display runs again; the state keeps its pointers to the end, and frees no GL object.
    s.presentHook.Detach();
    Input::SetEventSource(nullptr);
    s.gl.Abandon();
}
bool Display::IsOpen() {
    return State().context != nullptr;
}
const std::string& Display::BackendName() {
    return State().backend;
}
std::uint64_t Display::PresentCount() {
    return State().presents;
}
std::size_t Display::MeshUploads() {
    return State().gl.MeshUploads();
}
double Display::LastSubmitMilliseconds() {
    return State().submitMilliseconds;
}

// [SECTION] Submission

namespace {

void DrawBuiltFrame(bool still = false) {
    DisplayState& s = State();
    s.gl.Draw(Renderer::SceneList(), Renderer::OverlayList(), Renderer::ClearColor(), s.target, still);
}

} // namespace

void Display::Present() {
    DisplayState& s = State();
    if (!s.context)
        return;
    // A scene built at the end of this frame has not started yet: its HUD would show without its texts and
    // its layout. The screen keeps the last frame until the scene's first frame has run.
    if (World::Get().SceneAwaitsFirstFrame())
        return;
    UpdateScreenSize();
    Renderer::BuildFrame();
    s.framesBuilt = true;
    auto started = std::chrono::steady_clock::now();
    DrawBuiltFrame();
    // Offscreen frames are only ever read back; a window shows them.
    if (s.mode == DisplayMode::Windowed) {
        s.gl.CopyToWindow();
        SDL_GL_SwapWindow(s.window);
    }
    if (++s.presents % 120 == 0)
        s.gl.CollectUnused();
    s.submitMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Display::Finish() {
    State().gl.Finish();
}

// [SECTION] Events

namespace {

// Drawable pixels (origin top-left, y down) to screen points of the play area.
Vector2 PixelToScreen(float x, float y) {
    const GlTarget& t = State().target;
    return {x - static_cast<float>(t.viewX), static_cast<float>(t.height - t.viewY) - y};
}

Vector2 WindowToScreen(float x, float y) {
    DisplayState& s = State();
    int windowW = s.target.width, windowH = s.target.height;
    if (s.window)
        SDL_GetWindowSize(s.window, &windowW, &windowH);
    float sx = static_cast<float>(s.target.width) / static_cast<float>(std::max(windowW, 1));
    float sy = static_cast<float>(s.target.height) / static_cast<float>(std::max(windowH, 1));
    return PixelToScreen(x * sx, y * sy);
}

Vector2 TouchToScreen(float x, float y) {
    const GlTarget& t = State().target;
    return PixelToScreen(x * static_cast<float>(t.width), y * static_cast<float>(t.height));
}

bool InPlayArea(Vector2 screen) {
    return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(Screen::Width()) &&
           screen.y < static_cast<float>(Screen::Height());
}

void PumpEvents() {
    DisplayState& s = State();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            Input::RequestQuit();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                Input::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateScreenSize();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                WindowEvents::ReportFocus(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                WindowEvents::ReportFocus(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            WindowEvents::ReportFocus(false);
            break;
        // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; those are taken from the finger
        // events.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Vector2 at =
                    WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    s.mouseIgnored = !InPlayArea(at);
                    if (!s.mouseIgnored)
                        Input::InjectPress(at);
                } else if (!std::exchange(s.mouseIgnored, false)) {
                    Input::InjectRelease(at);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMove(
                    WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        // The pointer follows the first finger down until it is lifted; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (!s.fingerDown && InPlayArea(TouchToScreen(event.tfinger.x, event.tfinger.y))) {
                s.fingerDown = true;
                s.finger = event.tfinger.fingerId;
                Input::InjectPress(TouchToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (s.fingerDown && event.tfinger.fingerId == s.finger)
                Input::InjectMove(TouchToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (s.fingerDown && event.tfinger.fingerId == s.finger) {
                s.fingerDown = false;
                Input::InjectRelease(TouchToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

// [SECTION] Screenshots

bool Display::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    DisplayState& s = State();
    if (!s.context)
        return false;
    if (!s.framesBuilt) {
        UpdateScreenSize();
        Renderer::BuildFrame();
        s.framesBuilt = true;
    }
    DrawBuiltFrame(true);
    if (!s.gl.Read(rgba, width, height))
        return false;
    // The frame is opaque whatever alpha the target kept.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool Display::ReadPresentedPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    DisplayState& s = State();
    if (!s.context || !s.gl.ReadPresented(rgba, width, height))
        return false;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

void Display::SetPartialRedraw(bool partial) {
    State().gl.SetPartialRedraw(partial);
}

double Display::LastRedrawnFraction() {
    return State().gl.LastRedrawnFraction();
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!ReadPixels(pixels, width, height)) {
        if (error)
            *error = IsOpen() ? std::string("the frame could not be read back") : "no display is open";
        return false;
    }
#ifdef __EMSCRIPTEN__
    if (error)
        *error = "screenshots of the browser build are taken by the browser (" + path + " not written)";
    return false;
#else
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved && error)
        *error = std::string("the screenshot could not be written to ") + path + ": " + IMG_GetError();
    if (surface)
        SDL_FreeSurface(surface);
    return saved;
#endif
}

} // namespace engine
