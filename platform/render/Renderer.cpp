// One frame's draw lists: the frame preparers, the painter over every renderable, then the overlay builders.
#include "platform/render/Renderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Builds a frame into one static state: the preparers run, the painter collects the renderables
// into the scene list, the builders fill the overlay, and the totals are taken last. The accessors
// return references into that same state, so what a caller holds changes with the next build.
// Builders hold only a weak link to their owner's life record, and dead ones are dropped at the
// start of the overlay pass.
struct OverlayBuilder {
    ListenerId id;
    int order;
    std::weak_ptr<ObjectLife> owner;
    std::function<void(DrawList&)> build;
    // The destroyed flag is tested as well as the lock, because something else may keep the record
    // alive after the owner has been destroyed.
    bool IsLive() const {
        auto life = owner.lock();
        return build && life && !life->destroyed;
    }
};

struct RenderState {
    ScenePainter painter;
    SceneDrawList scene;
    DrawList overlay;
    Color clearColor = Color::Black();
    SceneLighting lighting;
    Event<> preparers;
    std::vector<OverlayBuilder> builders;
    ListenerId nextBuilderId = 1;
    RenderStats stats;
};

RenderState& State() {
    static RenderState state;
    return state;
}

} // namespace

void Renderer::BuildFrame() {
    auto started = std::chrono::steady_clock::now();
    RenderState& s = State();
    // Without a camera the mesh counts are not written below, so this reset is what leaves them at
    // zero.
    s.stats = {};
    // Runs before the camera is read, so a preparer's change to the camera still counts in this
    // frame.
    s.preparers.Invoke();

    Camera* camera = Camera::Main();
    if (camera) {
        s.clearColor = camera->backgroundColor;
        s.painter.Begin(*camera, Screen::Width(), Screen::Height(), s.lighting);
        // Painting changes nothing in the world, so the kept list may be walked as it is.
        for (Renderable* renderable : World::Get().ObjectsOfType<Renderable>())
            if (renderable->Enabled() && !renderable->GetSceneObject().IsPendingDestroy())
                renderable->Paint(s.painter);
        s.painter.Finish(s.scene);
        s.stats.meshes = s.painter.MeshCount();
        s.stats.culledMeshes = s.painter.CulledMeshCount();
    } else {
        s.clearColor = Color::Black();
        // Otherwise the draws of the last frame that had a camera would stay in the list.
        s.scene.Clear();
    }

    s.overlay.Clear();
    std::erase_if(s.builders, [](const OverlayBuilder& b) { return !b.IsLive(); });
    // A copy: builders may add or remove builders while they run.
    std::vector<OverlayBuilder> builders = s.builders;
    // Must be stable to keep equal orders as they were added: orders 5, 0, 5 run as second, first,
    // third.
    std::stable_sort(builders.begin(), builders.end(),
                     [](const OverlayBuilder& a, const OverlayBuilder& b) { return a.order < b.order; });
    // Liveness is tested again because an earlier builder may have destroyed this one's owner.
    for (const OverlayBuilder& builder : builders)
        if (builder.IsLive())
            builder.build(s.overlay);

    s.stats.sceneTriangles = s.scene.TriangleCount();
    s.stats.overlayTriangles = s.overlay.TriangleCount();
    s.stats.drawCommands = s.scene.Draws().size() + s.overlay.Commands().size();
    s.stats.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

const SceneDrawList& Renderer::SceneList() {
    return State().scene;
}
const DrawList& Renderer::OverlayList() {
    return State().overlay;
}
Color Renderer::ClearColor() {
    return State().clearColor;
}
SceneLighting& Renderer::Lighting() {
    return State().lighting;
}
const RenderStats& Renderer::Stats() {
    return State().stats;
}

ListenerId Renderer::AddFramePreparer(const Object& owner, std::function<void()> prepare) {
    return State().preparers.AddListener(owner, std::move(prepare));
}

ListenerId Renderer::AddOverlayBuilder(const Object& owner, int order, std::function<void(DrawList&)> build) {
    RenderState& s = State();
    // Reset does not set the counter back, so an id kept from before a Reset does not match a
    // builder added after it.
    ListenerId id = s.nextBuilderId++;
    s.builders.push_back({id, order, owner.Life(), std::move(build)});
    return id;
}

// Only empties the function, which makes IsLive false; the entry itself is erased by the next
// BuildFrame. An unknown id changes nothing.
void Renderer::RemoveOverlayBuilder(ListenerId id) {
    for (auto& builder : State().builders)
        if (builder.id == id)
            builder.build = nullptr;
}

void Renderer::Reset() {
    RenderState& s = State();
    s.scene.Clear();
    s.overlay.Clear();
    s.preparers.RemoveAllListeners();
    s.builders.clear();
    s.lighting = {};
    s.clearColor = Color::Black();
    s.stats = {};
}

} // namespace engine
