// Redrawing only what changed: which areas a frame must draw again, and presented frames drawn that way
// matching the same frames drawn whole, pixel for pixel.
#include "RenderTestScene.h"
#include "platform/render/Display.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <functional>

namespace {

using engine::Color;
using engine::DrawList;
using engine::FrameDamage;
using engine::Matrix4x4;
using engine::Mesh;
using engine::PixelRect;
using engine::Quaternion;
using engine::SceneDraw;
using engine::SceneDrawList;
using engine::Vector3;

// Half the height, 480, is also how many pixels one unit covers at distance 1 under the 90° view,
// so at z = 4, where most of the boxes stand, one unit is 120 pixels.
constexpr int kWidth = 540, kHeight = 960;

// Seen from the origin along +Z with a 90° vertical field of view, on a 540 × 960 play area.
SceneDrawList Scene(const std::vector<SceneDraw>& draws, Matrix4x4 worldToView = Matrix4x4::Identity()) {
    engine::SceneView view;
    view.worldToView = worldToView;
    // A point lands at x = 270 + 480 · x / z and y = 480 + 480 · y / z: the box at (-1, 0, 4)
    // comes out at 270 - 120 = 150, 480. The screen points in the cases below are worked out this
    // way, so changing the angle or the size moves them all.
    view.projection = engine::SceneView::Perspective(1.0f * kWidth / kHeight, 1.0f, 0.1f, 50.0f);
    view.width = kWidth;
    view.height = kHeight;
    SceneDrawList list;
    list.SetView(view);
    for (const SceneDraw& draw : draws)
        list.Add(draw);
    // Sorted before it is handed out, so positions in Draws() follow the sorted list and not the
    // order of `draws`.
    list.Sort();
    return list;
}

// Fills in by hand what a draw needs, with no scene object behind it. The depth is the world z,
// which equals the distance along the view only while the camera sits at the origin looking along
// +Z. At the default size the front face of a box at z = 4 is 3.9 away and reaches 0.1 / 3.9 ·
// 480, about 12 pixels, to each side of its centre, so boxes at x = -1 and x = 1 stay well apart
// on screen.
SceneDraw Box(Vector3 at, float size = 0.2f, Color color = Color::White(), int order = 0) {
    SceneDraw draw;
    draw.mesh = Mesh::Box();
    draw.localToWorld = Matrix4x4::TRS(at, Quaternion::Identity(), {size, size, size});
    draw.material = engine::Material::Colored(color);
    draw.sortingOrder = order;
    draw.depth = at.z;
    return draw;
}

// The rectangles are half-open: x0 and y0 belong to them, x1 and y1 do not, so an empty one
// contains no point.
bool Contains(const std::vector<PixelRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
}

// Adds the rectangles up one by one. Pixels shared by two of them count twice, so the sum is never
// less than the area really covered.
long long Area(const std::vector<PixelRect>& rects) {
    long long area = 0;
    for (const PixelRect& r : rects)
        area += r.Area();
    return area;
}

// Compare sets the given frame against the one from the call before and keeps it for the next
// call. That is why the same arguments give Everything, then Nothing, and after Forget, with no
// earlier frame to compare with, Everything again.
TEST(FrameDamageTest, AnUnchangedFrameRedrawsNothingAndTheFirstOrAForgottenOneEverything) {
    FrameDamage damage;
    const SceneDrawList scene = Scene({Box({-1, 0, 4}), Box({1, 0, 4})});
    DrawList overlay;
    overlay.AddRect({10, 10, 100, 40}, Color::Red());
    EXPECT_EQ(damage.Compare(scene, overlay, Color::Black(), kWidth, kHeight, kWidth, kHeight),
              FrameDamage::Result::Everything);
    EXPECT_EQ(damage.Compare(scene, overlay, Color::Black(), kWidth, kHeight, kWidth, kHeight),
              FrameDamage::Result::Nothing);
    damage.Forget();
    EXPECT_EQ(damage.Compare(scene, overlay, Color::Black(), kWidth, kHeight, kWidth, kHeight),
              FrameDamage::Result::Everything);
}

// Each case changes one thing between two frames of the same two boxes and an overlay panel.
TEST(FrameDamageTest, WhatChangedDecidesWhatIsRedrawn) {
    const auto texture = engine::Texture::CreateSolid(4, 4, 0xFF00FFFFu);
    struct Frame {
        std::vector<SceneDraw> draws;
        DrawList overlay;
        Color clear = Color::Black();
        Matrix4x4 worldToView = Matrix4x4::Identity();
    };
    // Builds the same frame anew on each call, so `before` and `after` start out equal without
    // sharing draws or overlay. The texture is the exception: both frames hold the same handle.
    auto base = [&] {
        Frame f;
        f.draws = {Box({-1, 0, 4}), Box({1, 0, 4})};
        // Only the right box is textured, so a change of the texture must show at x = 390 and
        // leave x = 150 alone.
        f.draws[1].material.texture = texture;
        f.overlay.AddRect({10, 10, 100, 40}, Color::Red());
        f.overlay.AddRect({200, 100, 100, 40}, Color::Green());
        return f;
    };
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        FrameDamage::Result expected;
        // Screen points that must be redrawn (Parts only), and one that must not.
        std::vector<std::pair<int, int>> redrawn;
        std::pair<int, int> kept;
    };
    // On screen the left box is about x = 150, the right one x = 390, both y = 480; y = 600 is 1 higher.
    const Case cases[] = {
        {"a box moves: where it was and where it is",
         [](Frame& f) {
             // One unit up at z = 4 is 120 pixels, from y = 480 to y = 600. The old place has to
             // be redrawn as well, or the box would stay visible there.
             f.draws[0] = Box({-1, 1, 4});
         },
         FrameDamage::Result::Parts,
         {{150, 480}, {150, 600}},
         {390, 480}},
        {"a box goes",
         [](Frame& f) { f.draws.pop_back(); },
         FrameDamage::Result::Parts,
         {{390, 480}},
         {150, 480}},
        {"a box comes",
         [](Frame& f) {
             f.draws.push_back(Box({1, 1, 4}));
         },
         FrameDamage::Result::Parts,
         {{390, 600}},
         {150, 480}},
        {"a colour changes",
         [](Frame& f) { f.draws[0].material.color = Color::Red(); },
         FrameDamage::Result::Parts,
         {{150, 480}},
         {390, 480}},
        {"a texture's pixels change",
         [&](Frame&) {
             // 4 × 4 pixels of 4 bytes. The handle in the draw stays the same and only the
             // contents change, after the first frame has been compared, so comparing handles
             // alone would miss it.
             std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
             texture->SetPixels(pixels);
         },
         FrameDamage::Result::Parts,
         {{390, 480}},
         {150, 480}},
        {"an overlay panel changes colour",
         [](Frame& f) {
             f.overlay.Clear();
             f.overlay.AddRect({10, 10, 100, 40}, Color::FromRgb(0, 0, 255));
             f.overlay.AddRect({200, 100, 100, 40}, Color::Green());
         },
         FrameDamage::Result::Parts,
         {{50, 30}},
         {150, 480}},
        {"two overlay panels swap places in the list",
         [](Frame& f) {
             f.overlay.Clear();
             // The same two panels with the same colours, only in the other order. Both places
             // count as changed, although the panels do not touch.
             f.overlay.AddRect({200, 100, 100, 40}, Color::Green());
             f.overlay.AddRect({10, 10, 100, 40}, Color::Red());
         },
         FrameDamage::Result::Parts,
         {{50, 30}, {250, 120}},
         {150, 480}},
        {"the camera moves",
         [](Frame& f) {
             f.worldToView = Matrix4x4::TRS({0.1f, 0, 0}, Quaternion::Identity(), {1, 1, 1});
         },
         FrameDamage::Result::Everything,
         {},
         {}},
        {"the clear colour changes",
         [](Frame& f) { f.clear = Color::White(); },
         FrameDamage::Result::Everything,
         {},
         {}},
        // Another set of sorting orders moves every depth, and which of two coplanar surfaces wins.
        {"a sorting order comes",
         [](Frame& f) {
             // The other boxes all have order 0, so this one adds a second order to the set. It
             // stands at about (270, 300), away from both, and still the whole frame is due.
             f.draws.push_back(Box({0, -1.5f, 4}, 0.1f, Color::FromRgb(0, 0, 255), 10));
         },
         FrameDamage::Result::Everything,
         {},
         {}},
        {"a box reaches behind the camera",
         [](Frame& f) {
             // One unit deep around z = 0.2, it spans z = -0.3 to 0.7 and so crosses both the
             // camera's plane and the near plane at 0.1, where dividing by the depth gives no
             // usable screen bounds.
             f.draws.push_back(Box({0, 0, 0.2f}, 1.0f));
         },
         FrameDamage::Result::Everything,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new one for each case, so nothing is carried over. The first Compare only records the
        // `before` frame, and its result is not looked at.
        FrameDamage damage;
        Frame before = base();
        damage.Compare(Scene(before.draws, before.worldToView), before.overlay, before.clear, kWidth, kHeight,
                       kWidth, kHeight);
        Frame after = base();
        // The change has to come after the first Compare: the texture case alters pixels that
        // `before` uses too.
        c.change(after);
        EXPECT_EQ(damage.Compare(Scene(after.draws, after.worldToView), after.overlay, after.clear, kWidth,
                                 kHeight, kWidth, kHeight),
                  c.expected);
        for (auto [x, y] : c.redrawn)
            EXPECT_TRUE(Contains(damage.Rects(), x, y)) << x << ", " << y;
        // In the other cases `kept` is just the default (0, 0) and means nothing, so it is read
        // for Parts alone.
        if (c.expected == FrameDamage::Result::Parts) {
            EXPECT_FALSE(Contains(damage.Rects(), c.kept.first, c.kept.second));
            EXPECT_LE(damage.Rects().size(), FrameDamage::kMaxRects);
        }
    }
}

TEST(FrameDamageTest, ManySmallChangesAreMergedIntoAFewAreasCoveringThemAll) {
    std::vector<SceneDraw> before, after;
    for (int i = 0; i < 12; ++i) {
        const float x = -1.6f + 0.28f * static_cast<float>(i);
        // The boxes fall into three rows, y = -1.5, 0 and 1.5, which are 300, 480 and 660 on
        // screen, and spread from about x = 78 to x = 448. Each then moves up by 0.05, about 6
        // pixels.
        const float y = (i % 3 - 1) * 1.5f;
        before.push_back(Box({x, y, 4}, 0.05f));
        after.push_back(Box({x, y + 0.05f, 4}, 0.05f));
    }
    FrameDamage damage;
    damage.Compare(Scene(before), DrawList(), Color::Black(), kWidth, kHeight, kWidth, kHeight);
    ASSERT_EQ(damage.Compare(Scene(after), DrawList(), Color::Black(), kWidth, kHeight, kWidth, kHeight),
              FrameDamage::Result::Parts);
    EXPECT_LE(damage.Rects().size(), FrameDamage::kMaxRects);
    // Merging may take in unchanged pixels between the boxes, but must stay under half of the
    // screen, 259200 pixels.
    EXPECT_LT(Area(damage.Rects()), static_cast<long long>(kWidth) * kHeight / 2);
    const SceneDrawList list = Scene(after);
    for (std::size_t i = 0; i < list.Draws().size(); ++i) {
        // The bounds are numbered like the sorted draws, so the list is built again from `after`
        // to know how many there are. The middle of each box's new place has to lie in some area.
        const PixelRect& bounds = damage.SceneBounds()[i];
        EXPECT_TRUE(Contains(damage.Rects(), (bounds.x0 + bounds.x1) / 2, (bounds.y0 + bounds.y1) / 2));
    }
}

// Frames presented with only their changed areas redrawn, read back as kept, against the same frames drawn
// whole: moving, vanishing and appearing meshes, see-through ones, two coplanar ones, a new sorting order,
// and overlay panels that move, over and under others.
class PartialRedrawTest : public render_tests::RenderScene {
protected:
    // The base class makes the world and the camera first, as the background colour is set on that
    // camera. If the display does not open, the fatal assertion ends the set-up and the test body
    // is not run, but TearDown still is.
    void SetUp() override {
        RenderScene::SetUp();
        std::string error;
        // One sample a pixel everywhere, so that the whole still and the presented frame are drawn alike.
        ASSERT_TRUE(engine::Display::Open(
            {.mode = engine::DisplayMode::Offscreen, .width = kWidth, .height = kHeight, .multisamples = 1},
            &error))
            << error;
        camera->backgroundColor = Color::FromRgb(30, 40, 50);
    }
    // Undoes the set-up in reverse: the display and the renderer let go before the base class
    // resets the world.
    void TearDown() override {
        engine::Display::Close();
        engine::Renderer::Reset();
        RenderScene::TearDown();
    }
    engine::MeshRenderer& Make(engine::MeshHandle mesh, Vector3 position, Vector3 scale, Color color) {
        engine::SceneObject& object = engine::CreateObject("Shape");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Colored(color));
    }
};

TEST_F(PartialRedrawTest, PresentedFramesMatchTheSameFramesDrawnWhole) {
    Make(Mesh::Box(), {0, -0.2f, 1.0f}, {3, 0.1f, 3}, Color::FromRgb(200, 180, 150));
    engine::MeshRenderer& mover = Make(Mesh::Sphere(), {-0.6f, 0.2f, 0.5f}, {0.3f, 0.3f, 0.3f}, Color::Red());
    engine::MeshRenderer& doomed = Make(Mesh::Box(), {0.6f, 0.1f, 0.8f}, {0.2f, 0.2f, 0.2f}, Color::Green());
    engine::MeshRenderer& glass =
        Make(Mesh::Quad(), {-0.3f, 0.3f, 0.2f}, {0.6f, 0.4f, 1}, Color{0.2f, 0.4f, 1.0f, 0.5f});
    // Two boards in one plane: which shows depends on the exact depths.
    Make(Mesh::Quad(), {0.3f, 0.5f, 1.2f}, {0.5f, 0.5f, 1}, Color::FromRgb(250, 200, 0));
    Make(Mesh::Quad(), {0.4f, 0.55f, 1.2f}, {0.5f, 0.5f, 1}, Color::FromRgb(0, 200, 250));
    float panelX = 40;
    auto& canvas = engine::CreateObject("Canvas");
    // The builder reads panelX by reference, so a change made in the loop shows in the overlay of
    // the next frame stepped.
    engine::Renderer::AddOverlayBuilder(canvas, 0, [&](DrawList& overlay) {
        // A strip under the bar (left out, as the bar covers it), the bar, a see-through panel over it, and
        // an opaque one that leaves the bar's edge and passes over the scene.
        overlay.AddRect({-50, 0, static_cast<float>(kWidth) + 100, 80}, Color::White());
        overlay.AddRect({0, 0, static_cast<float>(kWidth), 80}, Color::FromRgb(255, 230, 170));
        overlay.AddRect({panelX, 20, 120, 40}, Color{1, 1, 1, 0.6f});
        overlay.AddRect({panelX + 60, 50, 80, 60}, Color::FromRgb(40, 120, 60));
    });

    // Matching pixels alone would also come from drawing every frame whole. This flag shows that
    // at least one frame really was redrawn in part.
    bool someFrameWasPartial = false;
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        mover.GetTransform().SetPosition({-0.6f + 0.1f * static_cast<float>(frame), 0.2f, 0.5f});
        // The panels move on even frames only, from 40 to 55, 70 and so on up to 115, so on odd
        // frames the overlay is the same as the frame before.
        panelX += frame % 2 ? 0.0f : 15.0f;
        if (frame == 3)
            engine::Destroy(doomed.GetSceneObject());
        if (frame == 5)
            glass.material.color.a = 0.3f;
        if (frame == 7)
            Make(Mesh::Box(), {0, 0.8f, 0.4f}, {0.1f, 0.1f, 0.1f}, Color::FromRgb(0, 0, 255)).sortingOrder =
                3;
        engine::World::Get().StepFrames(1);
        const double redrawn = engine::Display::LastRedrawnFraction();
        // A fraction of 0 means nothing was redrawn and 1 means everything was; neither counts as
        // partial.
        someFrameWasPartial = someFrameWasPartial || (redrawn > 0 && redrawn < 1);
        std::vector<std::uint8_t> presented, whole;
        int w = 0, h = 0;
        ASSERT_TRUE(engine::Display::ReadPresentedPixels(presented, w, h));
        ASSERT_TRUE(engine::Display::ReadPixels(whole, w, h));
        ASSERT_EQ(presented.size(), whole.size());
        // Differing bytes are counted, so a bad frame gives one failure with a total and not one
        // for each byte. The sizes are asserted equal first, since the loop indexes both buffers.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            differing += presented[i] != whole[i];
        EXPECT_EQ(differing, 0u);
    }
    EXPECT_TRUE(someFrameWasPartial);
}

} // namespace
