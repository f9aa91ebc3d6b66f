// SDL backend of the display: window or offscreen target, texture uploads, draw-list submission, screenshots
// and the device event pump.
//
// Implements: Display (Display.h) and the event source of Input (Input.h).
//
// [SECTION] State
// [SECTION] Opening and closing
// [SECTION] Textures
// [SECTION] Submission
// [SECTION] Events
// [SECTION] Screenshots
#include "platform/base/Log.h"
#include "platform/render/Display.h"
#include "platform/render/FrameHook.h"
#include "platform/render/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace engine {

// [SECTION] State

namespace {

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
};

struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // the target of the software renderer offscreen
    // The video system and which driver it runs: "" (not started), "offscreen" or "desktop".
    std::string videoDriver;
    bool glLoaded = false;
    DisplayMode mode = DisplayMode::Windowed;
    std::string backend;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::vector<SDL_Vertex> vertices;
    FrameHook presentHook;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool framesBuilt = false;
    std::uint64_t presents = 0;
    double submitMilliseconds = 0;
    // The GL driver's glFinish when the renderer draws through OpenGL (null otherwise).
    void (*glFinish)() = nullptr;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

void UpdateScreenSize() {
    DisplayState& s = State();
    int w = 0, h = 0;
    if (s.renderer && SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0)
        Screen::SetSize(w, h);
}

void PumpEvents();

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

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
    return true;
}

bool OpenWindow(const DisplayOptions& options, std::string* error) {
    DisplayState& s = State();
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (error)
            *error = "no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
        return false;
    }
#endif
    std::string reason;
    if (!StartVideo(nullptr, &reason)) {
        if (error)
            *error = "the video system could not start: " + reason;
        return false;
    }
    int width = options.width > 0 ? options.width : 540;
    int height = options.height > 0 ? options.height : 960;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!s.window) {
        if (error)
            *error = std::string("the window could not be created: ") + SDL_GetError();
        return false;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync)
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    s.renderer = SDL_CreateRenderer(s.window, -1, rendererFlags);
    if (!s.renderer)
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) {
        if (error)
            *error = std::string("no renderer for the window: ") + SDL_GetError();
        return false;
    }
    s.backend = "window (" + RendererName(s.renderer) + ")";
    return true;
}

bool OpenOffscreenGl(int width, int height, std::string* reason) {
    DisplayState& s = State();
    if (!StartVideo("offscreen", reason))
        return false;
    // The offscreen video system and its GL driver stay loaded once started (see CloseAll).
    if (!s.glLoaded && SDL_GL_LoadLibrary(nullptr) == 0)
        s.glLoaded = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    s.window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (s.window)
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!s.renderer) {
        if (reason)
            *reason = SDL_GetError();
        return false;
    }
    s.backend = "offscreen (" + RendererName(s.renderer) + ")";
    return true;
}

bool OpenOffscreenSoftware(int width, int height, std::string* error) {
    DisplayState& s = State();
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s.surface)
        s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    if (!s.renderer) {
        if (error)
            *error = std::string("the software renderer could not start: ") + SDL_GetError();
        return false;
    }
    s.backend = "offscreen (software)";
    return true;
}

void ReleaseTextures() {
    for (auto& [id, gpu] : State().textures)
        if (gpu.texture)
            SDL_DestroyTexture(gpu.texture);
    State().textures.clear();
}

void CloseAll() {
    DisplayState& s = State();
    s.presentHook.Detach();
    Input::SetEventSource(nullptr);
    ReleaseTextures();
    if (s.renderer)
        SDL_DestroyRenderer(s.renderer);
    if (s.surface)
        SDL_FreeSurface(s.surface);
    if (s.window)
        SDL_DestroyWindow(s.window);
    // A window's video system goes with it. The offscreen one stays for the process: starting it loads the
    // GL driver, which costs tens of milliseconds, and a driver unloaded at close leaves its allocations
    // behind where no leak checker can name them.
    if (s.videoDriver == "desktop")
        StopVideo();
    s.renderer = nullptr;
    s.surface = nullptr;
    s.window = nullptr;
    s.backend.clear();
    s.glFinish = nullptr;
    s.fingerDown = false;
    s.framesBuilt = false;
}

} // namespace

bool Display::Open(const DisplayOptions& options, std::string* error) {
    Close();
    DisplayState& s = State();
    s.mode = options.mode;
    bool opened = false;
    if (options.mode == DisplayMode::Windowed) {
        opened = OpenWindow(options, error);
    } else {
        int width = options.width > 0 ? options.width : Screen::kReferenceWidth;
        int height = options.height > 0 ? options.height : Screen::kReferenceHeight;
        std::string reason = "software renderer requested";
        if (options.offscreenRenderer == OffscreenRenderer::Auto)
            opened = OpenOffscreenGl(width, height, &reason);
        if (!opened) {
            CloseAll();
            opened = OpenOffscreenSoftware(width, height, error);
            if (opened)
                Log::Info("Offscreen display: SDL software renderer ({})", reason);
        } else {
            Log::Info("Offscreen display: OpenGL renderer ({} × {})", width, height);
        }
    }
    if (!opened) {
        CloseAll();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.glFinish = RendererName(s.renderer) == "opengl"
                     ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))
                     : nullptr;
    UpdateScreenSize();
    Input::SetEventSource(PumpEvents);
    s.presentHook.Attach(FramePhase::End, [] { Present(); });
    if (options.mode == DisplayMode::Windowed)
        Log::Info("Display: {} at {} × {} pixels", s.backend, Screen::Width(), Screen::Height());
    return true;
}

void Display::Close() {
    CloseAll();
}
bool Display::IsOpen() {
    return State().renderer != nullptr;
}
const std::string& Display::BackendName() {
    return State().backend;
}
double Display::LastSubmitMilliseconds() {
    return State().submitMilliseconds;
}

// [SECTION] Textures

namespace {

SDL_Texture* Upload(const TextureHandle& texture) {
    DisplayState& s = State();
    GpuTexture& gpu = s.textures[texture->Id()];
    if (gpu.texture && gpu.version == texture->Version())
        return gpu.texture;
    if (!gpu.texture) {
        gpu.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        texture->Width(), texture->Height());
        if (!gpu.texture) {
            s.textures.erase(texture->Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu.texture, texture->Filter() == TextureFilter::Linear
                                                 ? SDL_ScaleModeLinear
                                                 : SDL_ScaleModeNearest);
        gpu.source = texture;
    }
    SDL_UpdateTexture(gpu.texture, nullptr, texture->Pixels().data(), texture->Width() * 4);
    gpu.version = texture->Version();
    return gpu.texture;
}

// Frees the copies of textures nobody holds any more.
void CollectTextures() {
    auto& textures = State().textures;
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// [SECTION] Submission

Uint8 Byte(float v) {
    return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f);
}

void Submit(const DrawList& list, int targetHeight) {
    DisplayState& s = State();
    if (list.IsEmpty())
        return;
    // Screen points have y up; SDL's pixels have y down.
    const auto& source = list.Vertices();
    s.vertices.resize(source.size());
    const float height = static_cast<float>(targetHeight);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const DrawVertex& v = source[i];
        s.vertices[i] = {{v.position.x, height - v.position.y},
                         {v.color.r, v.color.g, v.color.b, v.color.a},
                         {v.uv.x, v.uv.y}};
    }
    const int vertexCount = static_cast<int>(s.vertices.size());
    const SDL_Vertex* first = s.vertices.data();
    for (const DrawCommand& command : list.Commands()) {
        if (command.indexCount == 0)
            continue;
        if (command.clipped) {
            SDL_Rect clip{static_cast<int>(std::floor(command.clip.x)),
                          static_cast<int>(std::floor(height - command.clip.YMax())),
                          static_cast<int>(std::ceil(command.clip.width)),
                          static_cast<int>(std::ceil(command.clip.height))};
            if (clip.w <= 0 || clip.h <= 0)
                continue;
            SDL_RenderSetClipRect(s.renderer, &clip);
        } else {
            SDL_RenderSetClipRect(s.renderer, nullptr);
        }
        SDL_Texture* texture = command.texture ? Upload(command.texture) : nullptr;
        if (command.texture && !texture)
            continue;
        SDL_RenderGeometryRaw(s.renderer, texture, &first->position.x, sizeof(SDL_Vertex), &first->color,
                              sizeof(SDL_Vertex), &first->tex_coord.x, sizeof(SDL_Vertex), vertexCount,
                              list.Indices().data() + command.indexOffset,
                              static_cast<int>(command.indexCount), sizeof(std::uint32_t));
    }
    SDL_RenderSetClipRect(s.renderer, nullptr);
}

// Draws the built lists onto the target (not presented).
void DrawBuiltFrame() {
    DisplayState& s = State();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    Color clear = Renderer::ClearColor();
    SDL_SetRenderDrawColor(s.renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(s.renderer);
    Submit(Renderer::SceneList(), height);
    Submit(Renderer::OverlayList(), height);
}

} // namespace

void Display::Present() {
    DisplayState& s = State();
    if (!s.renderer)
        return;
    UpdateScreenSize();
    Renderer::BuildFrame();
    s.framesBuilt = true;
    auto started = std::chrono::steady_clock::now();
    DrawBuiltFrame();
    SDL_RenderPresent(s.renderer);
    if (++s.presents % 120 == 0)
        CollectTextures();
    s.submitMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Display::Finish() {
    DisplayState& s = State();
    if (!s.renderer)
        return;
    // SDL's queued commands go to the driver; OpenGL's glFinish then returns once they are drawn. Other
    // renderers draw as they are given commands, or (not OpenGL) are waited for by reading a pixel back,
    // which cannot complete before the drawing has, but costs more.
    SDL_RenderFlush(s.renderer);
    if (s.glFinish) {
        s.glFinish();
    } else if (s.surface == nullptr) {
        std::uint8_t pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(s.renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    }
}

// [SECTION] Events

namespace {

Vector2 WindowToScreen(float x, float y) {
    DisplayState& s = State();
    int windowW = Screen::Width(), windowH = Screen::Height();
    if (s.window)
        SDL_GetWindowSize(s.window, &windowW, &windowH);
    float sx = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(windowW, 1));
    float sy = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(windowH, 1));
    return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

Vector2 TouchToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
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
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                Input::Inject(
                    {event.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Press : PointerEventType::Release,
                     WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMove(
                    WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        // The pointer follows the first finger down until it is lifted; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (!s.fingerDown) {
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
    if (!s.renderer)
        return false;
    if (!s.framesBuilt) {
        UpdateScreenSize();
        Renderer::BuildFrame();
        s.framesBuilt = true;
    }
    DrawBuiltFrame();
    SDL_GetRendererOutputSize(s.renderer, &width, &height);
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
        return false;
    // The frame is opaque whatever alpha the target kept.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

bool Display::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!ReadPixels(pixels, width, height)) {
        if (error)
            *error = IsOpen() ? std::string("the frame could not be read back: ") + SDL_GetError()
                              : "no display is open";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved && error)
        *error = std::string("the screenshot could not be written to ") + path + ": " + IMG_GetError();
    if (surface)
        SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
