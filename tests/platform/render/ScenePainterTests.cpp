// The 3D view's triangles: what is culled, clipped, and which of two overlapping surfaces ends up on top.
#include "RenderTestScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScenePainter.h"

#include <functional>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Vector2;
using engine::Vector3;

// The point is inside when it lies on the same side of all three edges. Either sign will do, so
// the winding of the triangle does not matter, and a point exactly on an edge counts as inside.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto side = [](Vector2 u, Vector2 v, Vector2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The colour of the last triangle drawn over `p`: what the screen shows there.
std::optional<engine::Rgba8> TopColorAt(const DrawList& list, Vector2 p) {
    // Stays empty when no triangle covers the point, which the tests tell apart from a wrong
    // colour.
    std::optional<engine::Rgba8> top;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    // Triangles are painted in list order, so a later one replaces an earlier one. The colour is
    // taken from the first corner alone, which stands for the whole triangle only where its
    // corners share one colour.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        if (Inside(p, v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position))
            top = v[idx[i]].color;
    return top;
}

// The shapes are unlit by default, so their vertices carry exactly the material's colour and can
// be compared with it. A test that needs light switches the shading itself.
class ScenePainterTest : public render_tests::RenderScene {
protected:
    MeshRenderer& Make(engine::MeshHandle mesh, Vector3 position, Vector3 scale, Color color,
                       Vector3 euler = {}) {
        engine::SceneObject& object = engine::CreateObject("Shape");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<MeshRenderer>(std::move(mesh),
                                                 Material::Colored(color, engine::Shading::Unlit));
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Returns the renderer's own list and not a copy: the next Build changes what the reference
    // shows, so read it before building again.
    const DrawList& Build() {
        engine::Renderer::BuildFrame();
        return engine::Renderer::SceneList();
    }
    void TearDown() override {
        engine::Renderer::Reset();
        RenderScene::TearDown();
    }
};

// Finds the colour on top at a point where both shapes overlap on screen. The near shape is made
// first, so painting in order of creation would leave the far one on top and fail.
TEST_F(ScenePainterTest, NearerSurfaceIsDrawnOnTopWhateverTheOrderOfCreation) {
    const Color nearColor = Color::Red(), farColor = Color::Green();
    struct Case {
        const char* what;
        engine::MeshHandle nearMesh, farMesh;
        Vector3 nearPosition, nearScale, farPosition, farScale;
        Vector3 probe; // a world point where both overlap on screen
    };
    const Case cases[] = {
        {"two facing quads",
         Mesh::Quad(),
         Mesh::Quad(),
         {0, 0.6f, 0.5f},
         {0.5f, 0.5f, 1},
         {0.1f, 0.6f, 1.5f},
         {2, 2, 1},
         {0, 0.6f, 0.5f}},
        // A coin lying near the far edge of a wide counter: centres would put the counter top above it.
        {"coin on a counter",
         Mesh::Cylinder(),
         Mesh::Box(),
         {0, 0.02f, 1.6f},
         {0.1f, 0.02f, 0.1f},
         {0, -0.1f, 0.9f},
         {3, 0.2f, 1.6f},
         {0, 0.03f, 1.6f}},
        {"card on a box",
         Mesh::Box(),
         Mesh::Box(),
         {0.2f, 0.31f, 0.4f},
         {0.2f, 0.01f, 0.3f},
         {0, 0, 0.5f},
         {1, 0.6f, 1},
         {0.2f, 0.32f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world, so shapes from the case before cannot cover the
        // probe. SetUp then makes a new camera and points `camera` at it, which ScreenOf and the
        // frame need.
        engine::World::Reset();
        SetUp();
        MeshRenderer& near = Make(c.nearMesh, c.nearPosition, c.nearScale, nearColor);
        MeshRenderer& far = Make(c.farMesh, c.farPosition, c.farScale, farColor);
        auto top = TopColorAt(Build(), ScreenOf(c.probe));
        ASSERT_TRUE(top.has_value());
        EXPECT_EQ(*top, engine::Rgba8::From(nearColor));
        // Swapping colours swaps what shows: the order comes from depth, not from the colour or the objects.
        near.material.color = farColor;
        far.material.color = nearColor;
        top = TopColorAt(Build(), ScreenOf(c.probe));
        ASSERT_TRUE(top.has_value());
        EXPECT_EQ(*top, engine::Rgba8::From(farColor));
    }
}

TEST_F(ScenePainterTest, SortingOrderOverridesDepth) {
    MeshRenderer& near = Make(Mesh::Quad(), {0, 0.6f, 0.5f}, {0.5f, 0.5f, 1}, Color::Red());
    // The far quad is larger and covers the probe too. With order 1 against the default 0 it is
    // painted last; the near one wins again once its order is 2.
    Make(Mesh::Quad(), {0, 0.6f, 1.5f}, {2, 2, 1}, Color::Green()).sortingOrder = 1;
    auto top = TopColorAt(Build(), ScreenOf({0, 0.6f, 0.5f}));
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(*top, engine::Rgba8::From(Color::Green()));
    near.sortingOrder = 2;
    EXPECT_EQ(*TopColorAt(Build(), ScreenOf({0, 0.6f, 0.5f})), engine::Rgba8::From(Color::Red()));
}

TEST_F(ScenePainterTest, OnlyFacesTurnedTowardsTheCameraAreDrawn) {
    // Looking straight along +Z at the unturned box, the camera sees one face, which is two
    // triangles. The turn of 20° and 30° below brings three faces into view.
    camera->GetTransform().SetPosition({0, 0, -3});
    camera->GetTransform().SetRotation(engine::Quaternion::Identity());
    MeshRenderer& box = Make(Mesh::Box(), {0, 0, 0}, {1, 1, 1}, Color::White());
    EXPECT_EQ(Build().TriangleCount(), 2u); // the front face only
    box.GetTransform().SetEulerAngles({20, 30, 0});
    EXPECT_EQ(Build().TriangleCount(), 6u); // front, side and top
    // A mirroring scale keeps the outside visible.
    box.GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(Build().TriangleCount(), 6u);
    box.material.cull = engine::CullMode::None;
    // With culling off all six faces are drawn, 12 triangles.
    EXPECT_EQ(Build().TriangleCount(), 12u);
    // Every built-in closed shape, seen from outside, shows about half of its triangles.
    box.material.cull = engine::CullMode::Back;
    for (auto mesh :
         {Mesh::Sphere(), Mesh::Cylinder(), Mesh::Capsule(), Mesh::RoundedSlab({1, 0.2f, 0.6f}, 0.1f)}) {
        box.mesh = mesh;
        box.GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        std::size_t drawn = Build().TriangleCount();
        // The bounds are 30 and 70 percent of the mesh's triangles. A shape with some faces wound
        // the wrong way may still pass here, but one that loses nearly all of them, or keeps
        // nearly all, does not.
        EXPECT_GT(drawn, mesh->TriangleCount() * 3 / 10);
        EXPECT_LT(drawn, mesh->TriangleCount() * 7 / 10);
    }
}

TEST_F(ScenePainterTest, GeometryBehindTheCameraIsDroppedAndTheNearPlaneClips) {
    // Two units behind the camera, a box of size 1 lies wholly behind it. It must be dropped as a
    // mesh and counted as culled, not just give no triangles.
    Make(Mesh::Box(), camera->GetTransform().Position() - camera->GetTransform().Forward() * 2, {1, 1, 1},
         Color::White());
    EXPECT_EQ(Build().TriangleCount(), 0u);
    EXPECT_EQ(engine::Renderer::Stats().culledMeshes, 1u);
    // A floor that runs under the camera and beyond: clipped, every drawn corner on screen or near it.
    Make(Mesh::Quad(), {0, 0, 0}, {20, 20, 1}, Color::White(), {90, 0, 0});
    const DrawList& list = Build();
    ASSERT_GT(list.TriangleCount(), 0u);
    for (std::uint32_t index : list.Indices()) {
        Vector2 p = list.Vertices()[index].position;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.y, -1e5f);
        EXPECT_LT(p.y, 1e5f);
    }
}

TEST_F(ScenePainterTest, LightingShadesFacesByTheirTurnTowardsTheLight) {
    MeshRenderer& box = Make(Mesh::Box(), {0, 0, 0.5f}, {0.4f, 0.4f, 0.4f}, Color::White(), {0, 20, 0});
    box.material.shading = engine::Shading::Lit;
    const DrawList& list = Build();
    // The top face, facing the light, is the brightest thing drawn; the ambient keeps every face visible.
    auto top = TopColorAt(list, ScreenOf({0, 0.2f, 0.5f}));
    ASSERT_TRUE(top.has_value());
    // The box is white, so the red channel alone tells how bright a vertex is. No drawn vertex may
    // be brighter than the top face or darker than 100 of 255.
    for (const auto& v : list.Vertices()) {
        EXPECT_LE(v.color.r, top->r);
        EXPECT_GE(v.color.r, 100);
    }
}

// Renderers keep what they painted: after any change the view must be exactly what painting afresh gives.
TEST_F(ScenePainterTest, KeptMeshesArePaintedAsAfreshAfterEveryChange) {
    MeshRenderer& box = Make(Mesh::Box(), {0, 0, 0.5f}, {0.4f, 0.4f, 0.4f}, Color::White(), {0, 20, 0});
    box.material.shading = engine::Shading::Lit;
    MeshRenderer& card = Make(Mesh::Quad(), {0.3f, 0.1f, 0.2f}, {0.3f, 0.2f, 1}, Color::Red(), {90, 0, 0});
    MeshRenderer& ball = Make(Mesh::Sphere(), {-0.4f, 0.2f, 0.8f}, {0.3f, 0.3f, 0.3f}, Color::Green());
    // Its own local transform is never touched below. When the box turns, only its world matrix
    // changes, and the kept triangles must still be given up.
    engine::SceneObject& child = engine::CreateObject("Child", &box.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0.8f, 0});
    child.AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Colored(Color::White()));
    // Carried by the camera: the same place in the view whichever way the camera turns, but not the same
    // light.
    engine::SceneObject& carried = engine::CreateObject("Carried", &camera->GetTransform());
    carried.GetTransform().SetLocalPosition({0, -0.3f, 1.5f});
    carried.GetTransform().SetLocalEulerAngles({20, 30, 0});
    carried.AddComponent<MeshRenderer>(Mesh::Box(), Material::Colored(Color::White()))
        .GetTransform()
        .SetLocalScale({0.2f, 0.2f, 0.2f});
    // The reference: a painter with nothing kept, fed the enabled mesh renderers of the world with
    // their current camera, screen size, lighting and materials. These are read at each call, so
    // it follows every change without being told.
    auto paintAfresh = [&] {
        engine::ScenePainter painter;
        painter.Begin(*camera, engine::Screen::Width(), engine::Screen::Height(),
                      engine::Renderer::Lighting());
        for (engine::Renderable* r : engine::World::Get().FindObjectsOfType<engine::Renderable>())
            if (auto* m = dynamic_cast<MeshRenderer*>(r); m && m->Enabled())
                painter.AddMesh(*m->mesh, m->GetTransform().LocalToWorldMatrix(), m->material,
                                m->sortingOrder);
        DrawList list;
        painter.Finish(list);
        return list;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up: each one starts from the state the one before left, so their order
    // matters. The screen keeps its proportions when resized, 720 / 1280 being 1080 / 1920, so
    // there only the scale in pixels differs.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the camera moved",
         [&] {
             camera->GetTransform().Translate({0.05f, 0, 0});
         }},
        {"the camera widened", [&] { camera->fieldOfView = 60; }},
        {"the camera turned with what it carries",
         [&] {
             camera->GetTransform().Rotate({0, 25, 0});
         }},
        {"a parent turned",
         [&] {
             // Turns the child along with the box, so two renderers have to be painted again after
             // one call.
             box.GetTransform().Rotate({0, 15, 0});
         }},
        {"a colour faded", [&] { card.material.color.a = 0.5f; }},
        {"the cull mode changed", [&] { card.material.cull = engine::CullMode::None; }},
        {"a mesh swapped", [&] { ball.mesh = Mesh::Capsule(); }},
        {"a sorting order set", [&] { ball.sortingOrder = -1; }},
        {"the light dimmed", [&] { engine::Renderer::Lighting().intensity = 0.3f; }},
        {"the screen resized", [&] { engine::Screen::SetSize(720, 1280); }},
        {"the camera moved into the box",
         [&] {
             // The box spans about 0.3 to 0.7 in z, so this point is inside it: its triangles now
             // meet the near plane or fall behind the camera.
             camera->GetTransform().SetPosition({0, 0, 0.45f});
         }},
        {"the camera moved out again",
         [&] {
             // Back outside, whatever was clipped or dropped while the camera was in the box has
             // to return.
             camera->GetTransform().SetPosition({0, 1.2f, -2.0f});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        // Paints once right after the change, so that both passes below find the meshes kept in
        // their new state.
        Build();
        // Painted from what was kept the second time; both must match.
        for (int pass = 0; pass < 2; ++pass) {
            const DrawList& list = Build();
            const DrawList fresh = paintAfresh();
            // The sizes are asserted before the loop, as it indexes both lists by the length of
            // one.
            ASSERT_EQ(list.Vertices().size(), fresh.Vertices().size());
            for (std::size_t i = 0; i < list.Vertices().size(); ++i) {
                EXPECT_EQ(list.Vertices()[i].position, fresh.Vertices()[i].position);
                EXPECT_EQ(list.Vertices()[i].color, fresh.Vertices()[i].color);
            }
            // Equal indices mean the triangles also come in the same order, which decides what
            // shows on top.
            EXPECT_EQ(list.Indices(), fresh.Indices());
            ASSERT_EQ(list.Commands().size(), fresh.Commands().size());
        }
    }
}

} // namespace
