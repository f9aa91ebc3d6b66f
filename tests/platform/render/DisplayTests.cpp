// The offscreen display: real pixels from the 3D view and the overlay through OpenGL, and the play area of
// a wide target.
#include "RenderTestScene.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

using engine::Color;
using engine::Display;
using engine::DisplayMode;

using Pixels = testing_support::FramePixels;

// Renders frames into an offscreen display and compares pixels read back from it with the colours
// that were put in. The main fixture opens the display, places an unlit box in front of the camera
// and closes everything afterwards; tests add overlay builders, step the world so that a frame is
// drawn, then read. Two tests outside the fixture cover a failed window and a wide target. The
// comparison allows 2 per channel for rounding and ignores alpha.
void ExpectColor(engine::Rgba8 actual, engine::Rgba8 expected) {
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

class DisplayTest : public render_tests::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test draws without a display;
        // TearDown still runs.
        ASSERT_TRUE(Display::Open({.mode = DisplayMode::Offscreen}, &error)) << error;
        camera->backgroundColor = background;
        auto& box = engine::CreateObject("Box");
        box.GetTransform().SetPosition(camera->GetTransform().Position() +
                                       camera->GetTransform().Forward() * 2);
        // Sharing the camera's rotation turns one face squarely to the view, so the box covers the
        // screen's centre whatever the camera's pitch.
        box.GetTransform().SetRotation(camera->GetTransform().Rotation());
        box.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        box.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                               engine::Material::Colored(boxColor, engine::Shading::Unlit));
    }
    // Undoes SetUp in reverse: the display goes first, then the renderer's state, and the scene
    // last.
    void TearDown() override {
        Display::Close();
        engine::Renderer::Reset();
        RenderScene::TearDown();
    }
    Pixels Read() {
        Pixels p = Pixels::Read();
        // This check is non-fatal because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_GT(p.width, 0);
        return p;
    }

    const Color boxColor = Color::FromRgb(200, 60, 30);
    const Color background = Color::FromRgb(20, 30, 90);
};

TEST_F(DisplayTest, ColouredBoxFillsTheCentreOfThePng) {
    engine::World::Get().StepFrames(1); // the display draws at the frame's end
    EXPECT_GT(engine::Renderer::Stats().sceneTriangles, 0u);
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);

    Pixels p = Read();
    ASSERT_EQ(p.width, 1080);
    ASSERT_EQ(p.height, 1920);
    ExpectColor(p.At(540, 960), engine::Rgba8::From(boxColor));
    ExpectColor(p.At(20, 20), engine::Rgba8::From(background));

    testing_support::TempDir dir;
    std::string path = dir.File("frame.png");
    std::string error;
    ASSERT_TRUE(Display::SaveScreenshot(path, &error)) << error;
    std::ifstream file(path, std::ios::binary);
    // The first 24 bytes of a PNG reach just past the image height. They are kept unsigned because
    // 1920 is stored as 0, 0, 7, 128, and a signed 128 would turn negative when widened.
    std::vector<unsigned char> head(24);
    file.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(file.gcount(), 24);
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    auto be32 = [&](int at) {
        // Joins four bytes with the highest first: 0, 0, 4, 56 gives 4 × 256 + 56 = 1080.
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1920);
}

TEST_F(DisplayTest, OverlayDrawsAboveTheSceneInScreenPointsWithinItsClip) {
    const Color panel = Color::FromRgb(250, 240, 10);
    auto& canvas = engine::CreateObject("Canvas");
    engine::Renderer::AddOverlayBuilder(canvas, 0, [&](engine::DrawList& overlay) {
        overlay.PushClip({0, 0, 700, 1920});
        // Rectangles are given as x, y, width and height, so this one spans x from 400 to 1000.
        // The clip keeps 540 and drops 720.
        overlay.AddRect({400, 900, 600, 200}, panel); // over the box's middle, cut at x = 700
        overlay.PopClip();
        // Drawn after the clip is popped, so only the screen bounds it. Together with the
        // background at y = 1900, it shows that y counts from the bottom.
        overlay.AddRect({0, 0, 100, 50}, panel); // bottom-left corner of the screen
    });
    engine::World::Get().StepFrames(1);
    Pixels p = Read();
    ExpectColor(p.At(540, 960), engine::Rgba8::From(panel));
    ExpectColor(p.At(720, 960), engine::Rgba8::From(boxColor)); // clipped away: the box shows
    ExpectColor(p.At(10, 10), engine::Rgba8::From(panel));
    ExpectColor(p.At(10, 1900), engine::Rgba8::From(background));

    // The builder is registered to the canvas object, so destroying the object ends its drawing
    // and the next frame shows the box again.
    engine::Destroy(canvas);
    engine::World::Get().StepFrames(1);
    ExpectColor(Read().At(540, 960), engine::Rgba8::From(boxColor));
}

// What an opaque quad drawn later covers entirely is left out, in the middle of a command too; what shows
// past its edge or through a see-through draw over it stays.
TEST_F(DisplayTest, OverlayLeftOutUnderALaterOpaqueQuadLooksTheSame) {
    const Color cream = Color::FromRgb(255, 227, 163), red = Color::FromRgb(220, 20, 20);
    auto& canvas = engine::CreateObject("Canvas");
    engine::Renderer::AddOverlayBuilder(canvas, 0, [&](engine::DrawList& overlay) {
        // It spans x from -420 to 1500, so the later banner covers only the part that is on
        // screen.
        overlay.AddRect({-420, 0, 1920, 200}, Color::White()); // under the banner, wider than the screen
        // It spans y from 150 to 250 and the banner ends at 200: the sample at 175 must be cream
        // and the one at 225 still red.
        overlay.AddRect({900, 150, 100, 100}, red);            // reaching above the banner
        overlay.AddRect({0, 0, 1080, 200}, cream);
        // Half-transparent black lets the banner through, so the banner must still be drawn
        // beneath it. The blend is half of cream, about (128, 114, 82).
        overlay.AddRect({0, 0, 200, 100}, Color{0, 0, 0, 0.5f});
    });
    engine::World::Get().StepFrames(1);
    Pixels p = Read();
    ExpectColor(p.At(540, 100), engine::Rgba8::From(cream));
    ExpectColor(p.At(950, 175), engine::Rgba8::From(cream));
    ExpectColor(p.At(950, 225), engine::Rgba8::From(red));
    ExpectColor(p.At(100, 50), engine::Rgba8::From(Color::Lerp(cream, Color::Black(), 0.5f)));
    ExpectColor(p.At(540, 960), engine::Rgba8::From(boxColor));
}

TEST_F(DisplayTest, TexturesAreDrawnUprightAndTinted) {
    // Top half red, bottom half blue.
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        // Rows are stored from the top down: the first 8 of the 16 pixels are the upper two rows.
        // Green is never written and stays at the vector's initial zero.
        bool top = i < 8;
        pixels[i * 4 + 0] = top ? 255 : 0;
        pixels[i * 4 + 2] = top ? 0 : 255;
        pixels[i * 4 + 3] = 255;
    }
    auto texture = engine::Texture::Create(4, 4, pixels, engine::TextureFilter::Nearest);
    auto& canvas = engine::CreateObject("Canvas");
    engine::Renderer::AddOverlayBuilder(canvas, 0, [&](engine::DrawList& overlay) {
        overlay.AddTexture(texture, {100, 100, 400, 400});
        overlay.AddTexture(texture, {600, 100, 400, 400}, Color{1, 1, 1, 0.5f});
    });
    engine::World::Get().StepFrames(1);
    Pixels p = Read();
    // The texture covers y from 100 to 500, so 450 falls in its upper half and 150 in its lower
    // half.
    ExpectColor(p.At(300, 450), {255, 0, 0, 255});
    ExpectColor(p.At(300, 150), {0, 0, 255, 255});
    // Half alpha over the background.
    engine::Rgba8 bg = engine::Rgba8::From(background);
    // With the background at (20, 30, 90), half-opaque red gives (137, 15, 45).
    ExpectColor(p.At(800, 450),
                {static_cast<std::uint8_t>((255 + bg.r) / 2), static_cast<std::uint8_t>(bg.g / 2),
                 static_cast<std::uint8_t>(bg.b / 2), 255});
}

TEST_F(DisplayTest, PaintedTexturesArePaintedOnceWhenFirstDrawn) {
    int paints = 0;
    auto texture = engine::Texture::CreatePainted(
        2, 2,
        [&paints] {
            // A 2 × 2 texture needs 16 bytes and this returns 8, which fill the upper row. That is
            // why the sample at y = 450 is red and the one at y = 150 shows the background.
            ++paints;
            // Two red pixels: the painter's missing bytes are transparent.
            return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255};
        },
        engine::TextureFilter::Nearest);
    bool shown = false;
    auto& canvas = engine::CreateObject("Canvas");
    // The builder runs every frame and reads shown by reference, so the test can start the
    // texture's use between two frames.
    engine::Renderer::AddOverlayBuilder(canvas, 0, [&](engine::DrawList& overlay) {
        if (shown)
            overlay.AddTexture(texture, {100, 100, 400, 400});
    });
    engine::World::Get().StepFrames(2);
    EXPECT_EQ(paints, 0) << "nothing asked for the pixels yet";
    EXPECT_EQ(texture->Width(), 2);

    shown = true;
    engine::World::Get().StepFrames(3);
    Pixels p = Read();
    // Three frames drew the texture, yet the painter ran once: its result is kept.
    EXPECT_EQ(paints, 1);
    ExpectColor(p.At(300, 450), {255, 0, 0, 255});
    ExpectColor(p.At(300, 150), engine::Rgba8::From(background));
    EXPECT_TRUE(texture->HasTransparency());

    // Pixels set before the first use replace the painter.
    auto replaced = engine::Texture::CreatePainted(1, 1, [&paints] {
        ++paints;
        return std::vector<std::uint8_t>(4, 0);
    });
    const std::uint8_t white[4] = {255, 255, 255, 255};
    replaced->SetPixels(white);
    // The painter would have produced zeros, so 255 here and the unchanged count of one both show
    // that it never ran.
    EXPECT_EQ(replaced->Pixels()[0], 255);
    EXPECT_FALSE(replaced->HasTransparency());
    EXPECT_EQ(paints, 1);
}

} // namespace

namespace {

TEST(DisplayWithoutDesktopTest, WindowedOpenFailsWithOneLineReason) {
    // With a desktop present the window could open, so the failure can be tested only where
    // neither variable is set.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a desktop is available here";
    std::string error;
    EXPECT_FALSE(engine::Display::Open({.mode = engine::DisplayMode::Windowed}, &error));
    EXPECT_FALSE(engine::Display::IsOpen());
    EXPECT_NE(error.find("DISPLAY"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

} // namespace

namespace {

// A landscape target: the 9:16 play area in the middle, plain black bars either side with nothing drawn
// on them, not even the overlay.
TEST(DisplayPlayAreaTest, WideTargetsKeepTheirPlayAreaBetweenPlainBars) {
    engine::World::Reset();
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = Color::FromRgb(200, 200, 40);
    auto& floor = engine::CreateObject("Floor");
    floor.GetTransform().SetPosition({0, 0, 3});
    floor.GetTransform().SetLocalScale({40, 40, 1});
    floor.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                             engine::Material::Colored(Color::Red(), engine::Shading::Unlit));
    auto& canvas = engine::CreateObject("Canvas");
    engine::Renderer::AddOverlayBuilder(canvas, 0, [](engine::DrawList& overlay) {
        // Reaches far past the play area on both sides, so it would colour the bars if the overlay
        // were not cut off there.
        overlay.AddRect({-500, -500, 3000, 3000}, Color::FromRgb(0, 0, 250));
        overlay.AddRect({0, 0, 50, 50}, Color::Green());
    });
    std::string error;
    ASSERT_TRUE(Display::Open({.mode = DisplayMode::Offscreen, .width = 960, .height = 540}, &error))
        << error;
    // The size is already known before the first frame: 540 × 9 / 16 = 303.75, rounded to 304.
    EXPECT_EQ(engine::Screen::Width(), 304);
    EXPECT_EQ(engine::Screen::Height(), 540);
    engine::World::Get().StepFrames(1);
    auto frame = testing_support::FramePixels::Read();
    ASSERT_EQ(frame.width, 960);
    // The bars share the remaining 656 columns, 328 on each side, so the play area runs from x =
    // 328 to 632. Every pixel of both bars must be black.
    const int left = (960 - 304) / 2;
    EXPECT_EQ(frame.Count({0, 0, 0, 255}, 0, 0, 0, left, 540), left * 540);
    EXPECT_EQ(frame.Count({0, 0, 0, 255}, 0, left + 304, 0, 960, 540), (960 - left - 304) * 540);
    // The overlay's origin is the play area's bottom-left corner.
    ExpectColor(frame.At(left + 10, 10), {0, 255, 0, 255});
    ExpectColor(frame.At(left + 100, 300), {0, 0, 250, 255});
    // Without the fixture the test cleans up for itself, in the same order as DisplayTest's
    // TearDown.
    Display::Close();
    engine::Renderer::Reset();
    engine::World::Reset();
}

} // namespace
