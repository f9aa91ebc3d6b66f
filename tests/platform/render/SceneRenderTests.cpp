// The 3D view drawn on the GPU, checked by its pixels: depth, crossing surfaces, sorting orders, culling,
// lighting, transparency, and meshes uploaded once.
#include "RenderTestScene.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/FramePixels.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Rgba8;
using engine::Vector2;
using engine::Vector3;
using testing_support::FramePixels;
using testing_support::Near;

class SceneRenderTest : public render_tests::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Display::Open(
            {.mode = engine::DisplayMode::Offscreen, .width = 540, .height = 960}, &error))
            << error;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        engine::Display::Close();
        engine::Renderer::Reset();
        RenderScene::TearDown();
    }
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
    FramePixels Draw() {
        engine::World::Get().StepFrames(1);
        return FramePixels::Read();
    }
    Rgba8 At(Vector3 world) { return Draw().At(ScreenOf(world)); }
};

TEST_F(SceneRenderTest, NearerSurfaceIsDrawnOnTopWhateverTheOrderOfCreation) {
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
        MeshRenderer& far = Make(c.farMesh, c.farPosition, c.farScale, farColor);
        MeshRenderer& near = Make(c.nearMesh, c.nearPosition, c.nearScale, nearColor);
        EXPECT_TRUE(Near(At(c.probe), Rgba8::From(nearColor), 8));
        // Swapping colours swaps what shows: the order comes from depth, not from the colour or the objects.
        near.material.color = farColor;
        far.material.color = nearColor;
        EXPECT_TRUE(Near(At(c.probe), Rgba8::From(farColor), 8));
        engine::Destroy(near.GetSceneObject());
        engine::Destroy(far.GetSceneObject());
    }
}

// Two boards cutting through each other like an X seen from above: each shows where it is the nearer.
TEST_F(SceneRenderTest, MeshesCrossingEachOtherAreDrawnCorrectlyWhereTheyCross) {
    camera->GetTransform().SetPosition({0, 0, -3});
    camera->GetTransform().SetRotation(engine::Quaternion::Identity());
    // Both pass through the origin; red leans back to the right, green back to the left.
    MeshRenderer& red = Make(Mesh::Box(), {0, 0, 0}, {1.6f, 0.6f, 0.02f}, Color::Red(), {0, -40, 0});
    Make(Mesh::Box(), {0, 0, 0}, {1.6f, 0.6f, 0.02f}, Color::Green(), {0, 40, 0});
    FramePixels frame = Draw();
    // Left of the crossing red is nearer, right of it green.
    EXPECT_TRUE(Near(frame.At(ScreenOf({-0.4f, 0, 0})), Rgba8::From(Color::Red()), 8));
    EXPECT_TRUE(Near(frame.At(ScreenOf({0.4f, 0, 0})), Rgba8::From(Color::Green()), 8));
    // Whichever is drawn first.
    red.sortingOrder = 0;
    engine::Destroy(red.GetSceneObject());
    Make(Mesh::Box(), {0, 0, 0}, {1.6f, 0.6f, 0.02f}, Color::Red(), {0, -40, 0});
    frame = Draw();
    EXPECT_TRUE(Near(frame.At(ScreenOf({-0.4f, 0, 0})), Rgba8::From(Color::Red()), 8));
    EXPECT_TRUE(Near(frame.At(ScreenOf({0.4f, 0, 0})), Rgba8::From(Color::Green()), 8));
}

TEST_F(SceneRenderTest, HigherSortingOrderIsDrawnOverLowerWhateverTheDepth) {
    MeshRenderer& near = Make(Mesh::Quad(), {0, 0.6f, 0.5f}, {0.5f, 0.5f, 1}, Color::Red());
    Make(Mesh::Quad(), {0, 0.6f, 1.5f}, {2, 2, 1}, Color::Green()).sortingOrder = 1;
    EXPECT_TRUE(Near(At({0, 0.6f, 0.5f}), Rgba8::From(Color::Green()), 8));
    near.sortingOrder = 2;
    EXPECT_TRUE(Near(At({0, 0.6f, 0.5f}), Rgba8::From(Color::Red()), 8));
}

// Opaque draws may go to the GPU in any order of sorting orders; a see-through surface must still lie
// over every lower order and under every higher one, whatever the depths.
TEST_F(SceneRenderTest, SeeThroughSurfaceLiesBetweenTheLowerAndTheHigherSortingOrders) {
    Make(Mesh::Quad(), {0, 0.6f, 0.5f}, {3, 3, 1}, Color::FromRgb(0, 0, 255)).sortingOrder = -3;
    Make(Mesh::Quad(), {0, 0.6f, 2.0f}, {1, 1, 1}, Color{1, 0, 0, 0.5f}).sortingOrder = 1;
    Make(Mesh::Quad(), {0.15f, 0.6f, 3.0f}, {0.5f, 0.5f, 1}, Color::Green()).sortingOrder = 4;
    const FramePixels frame = Draw();
    EXPECT_TRUE(Near(frame.At(ScreenOf({0.15f, 0.6f, 3.0f})), Rgba8::From(Color::Green()), 8));
    // Red over blue where the green board leaves the red one uncovered; blue alone outside both.
    const Rgba8 blended = frame.At(ScreenOf({-0.35f, 0.6f, 2.0f}));
    EXPECT_NEAR(blended.r, 128, 6);
    EXPECT_NEAR(blended.g, 0, 6);
    EXPECT_NEAR(blended.b, 128, 6);
    EXPECT_TRUE(Near(frame.At(ScreenOf({0.55f, 0.6f, 0.5f})), Rgba8::From(Color::FromRgb(0, 0, 255)), 8));
}

TEST_F(SceneRenderTest, OnlyFacesTurnedTowardsTheCameraAreDrawn) {
    camera->GetTransform().SetPosition({0, 0, -3});
    camera->GetTransform().SetRotation(engine::Quaternion::Identity());
    MeshRenderer& quad = Make(Mesh::Quad(), {0, 0, 0}, {1, 1, 1}, Color::White());
    EXPECT_TRUE(Near(At({0, 0, 0}), {255, 255, 255, 255}, 8));
    // A mirroring scale keeps the front visible.
    quad.GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(At({0, 0, 0}), {255, 255, 255, 255}, 8));
    quad.GetTransform().SetLocalScale({1, 1, 1});
    quad.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Near(At({0, 0, 0}), {0, 0, 0, 255}, 8));
    quad.material.cull = engine::CullMode::None;
    EXPECT_TRUE(Near(At({0, 0, 0}), {255, 255, 255, 255}, 8));
}

// A head seen from behind: the face on its front must not show through the back of the head.
TEST_F(SceneRenderTest, FaceOnTheFrontOfAHeadIsHiddenFromBehind) {
    const Color skin = Color::FromRgb(240, 200, 170), eyes = Color::FromRgb(20, 20, 200);
    MeshRenderer& head = Make(Mesh::Sphere(), {0, 0, 0}, {0.5f, 0.5f, 0.5f}, skin);
    head.material.shading = engine::Shading::Lit;
    engine::SceneObject& face = engine::CreateObject("Face", &head.GetTransform());
    face.GetTransform().SetLocalPosition({0, 0.05f, -0.49f});
    face.GetTransform().SetLocalScale({0.5f, 0.2f, 0.02f});
    face.AddComponent<MeshRenderer>(Mesh::Box(), Material::Colored(eyes, engine::Shading::Unlit));
    auto isEyes = [&](Rgba8 p) { return Near(p, Rgba8::From(eyes), 30); };
    // From the front the face shows...
    camera->GetTransform().SetPosition({0, 0, -2});
    camera->GetTransform().SetRotation(engine::Quaternion::Identity());
    EXPECT_TRUE(Draw().Matches(isEyes, 0, 0, 540, 960));
    // ...from behind, none of it.
    camera->GetTransform().SetPosition({0, 0, 2});
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(Draw().Matches(isEyes, 0, 0, 540, 960));
}

TEST_F(SceneRenderTest, LightingShadesFacesByTheirTurnTowardsTheLight) {
    MeshRenderer& box = Make(Mesh::Box(), {0, 0, 0.5f}, {0.4f, 0.4f, 0.4f}, Color::White(), {0, 20, 0});
    box.material.shading = engine::Shading::Lit;
    FramePixels frame = Draw();
    Rgba8 top = frame.At(ScreenOf({0, 0.2f, 0.5f}));
    Rgba8 side = frame.At(ScreenOf({0, 0, 0.3f}));
    EXPECT_GT(top.r, side.r + 10);
    // The ambient keeps every face visible.
    EXPECT_GE(side.r, 100);
    // Emission adds on top.
    box.material.color = Color::FromRgb(60, 60, 60);
    const int dim = Draw().At(ScreenOf({0, 0, 0.3f})).b;
    box.material.emission = Color::FromRgb(0, 0, 120);
    EXPECT_NEAR(Draw().At(ScreenOf({0, 0, 0.3f})).b, dim + 120, 3);
}

TEST_F(SceneRenderTest, TransparentSurfacesBlendOverWhatIsBehindThemFarthestFirst) {
    Make(Mesh::Quad(), {0, 0.6f, 2.0f}, {3, 3, 1}, Color::FromRgb(0, 0, 255));
    // Created near first: drawn far first all the same.
    Make(Mesh::Quad(), {0, 0.6f, 0.5f}, {0.5f, 0.5f, 1}, Color{0, 1, 0, 0.5f});
    Make(Mesh::Quad(), {0, 0.6f, 1.0f}, {1, 1, 1}, Color{1, 0, 0, 0.5f});
    Rgba8 p = At({0, 0.6f, 0.5f});
    // Green over (red over blue): green 128, red 64, blue 64.
    EXPECT_NEAR(p.g, 128, 6);
    EXPECT_NEAR(p.r, 64, 6);
    EXPECT_NEAR(p.b, 64, 6);
}

TEST_F(SceneRenderTest, MeshesAreUploadedOnceAndDrawnFromThereOn) {
    for (int i = 0; i < 20; ++i)
        Make(Mesh::Box(), {-1.0f + 0.1f * static_cast<float>(i), 0, 0.5f}, {0.05f, 0.05f, 0.05f},
             Color::White());
    Make(Mesh::Sphere(), {0, 0.3f, 0.5f}, {0.2f, 0.2f, 0.2f}, Color::White());
    Draw();
    const std::size_t uploads = engine::Display::MeshUploads();
    EXPECT_LE(uploads, 2u);
    for (int i = 0; i < 5; ++i)
        Draw();
    EXPECT_EQ(engine::Display::MeshUploads(), uploads);
    Make(Mesh::Capsule(), {0, -0.3f, 0.5f}, {0.2f, 0.2f, 0.2f}, Color::White());
    Draw();
    EXPECT_EQ(engine::Display::MeshUploads(), uploads + 1);
}

} // namespace
