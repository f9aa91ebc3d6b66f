// Text in the scene: rasterised by the font cache at the size it covers on screen.
#include "BuildInfo.h"
#include "RenderTestScene.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/render/FontCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace {

using engine::FontCache;
using engine::FontStyle;
using engine::TextMesh;

// Checks how a text label becomes a texture and a quad in the frame's draw list, without opening a
// display. The fixture puts one label straight ahead of the camera, and each label test changes
// it, calls BuildFrame and then reads the label and the scene list, since the rasterised result is
// only brought up to date by building a frame. The last test calls the font cache directly, whose
// fonts directory is static state shared by all tests in the process.
class TextMeshTest : public render_tests::RenderScene {
protected:
    void SetUp() override {
        RenderScene::SetUp();
        engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
        FontCache::SetFontsDirectory({});
        auto& object = engine::CreateObject("Price Tag");
        // One step along the camera's forward axis puts the label at depth 1, the distance the
        // expected pixel sizes are worked out from.
        object.GetTransform().SetPosition(camera->GetTransform().Position() +
                                          camera->GetTransform().Forward());
        object.GetTransform().SetRotation(camera->GetTransform().Rotation());
        label = &object.AddComponent<TextMesh>();
        label->text = "$12.50";
        label->characterSize = 0.05f;
    }
    void TearDown() override {
        engine::Renderer::Reset();
        RenderScene::TearDown();
    }
    TextMesh* label = nullptr;
};

// Looks at the fourth byte of each four-byte pixel, the alpha, and needs one more than half
// opaque. The texture is dereferenced unchecked, so pass only a result that tested true.
bool HasInk(const engine::RasterizedText& text) {
    const auto& pixels = text.texture->Pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] > 128)
            return true;
    return false;
}

TEST_F(TextMeshTest, TextureHasInkAndFollowsTheOnScreenSize) {
    engine::Renderer::BuildFrame();
    const auto& first = label->Rasterized();
    ASSERT_TRUE(first);
    EXPECT_TRUE(HasInk(first));
    EXPECT_GT(first.width, first.height); // six characters on one line
    // Two triangles make one quad for the whole text, not one per character.
    EXPECT_EQ(engine::Renderer::SceneList().TriangleCount(), 2u);
    int size = label->PixelSize();
    // One em of 0.05 at depth 1 with a 50° view on 1920 pixels is about 103 pixels.
    EXPECT_NEAR(size, 103, 6);

    // Three times farther: about a third of the pixels; the quad's world size stays.
    engine::Vector2 worldSize = label->LocalSize();
    // Depth goes from 1 to 3, so a size of 103 should drop to about 34.
    label->GetTransform().Translate(camera->GetTransform().Forward() * 2);
    engine::Renderer::BuildFrame();
    EXPECT_NEAR(label->PixelSize(), size / 3.0, 4);
    EXPECT_NEAR(label->LocalSize().y, worldSize.y, worldSize.y * 0.1f);
    EXPECT_TRUE(HasInk(label->Rasterized()));
}

TEST_F(TextMeshTest, ColourChangesTintWithoutRasterisingAgain) {
    engine::Renderer::BuildFrame();
    // Kept from the first frame, so that later frames can be compared with it.
    engine::TextureHandle texture = label->Rasterized().texture;
    label->color = engine::Color::Red();
    engine::Renderer::BuildFrame();
    EXPECT_EQ(label->Rasterized().texture, texture);
    EXPECT_EQ(engine::Renderer::SceneList().Draws().back().material.color, engine::Color::Red());
    label->text = "$0.05";
    engine::Renderer::BuildFrame();
    EXPECT_NE(label->Rasterized().texture, texture);
    label->text.clear();
    engine::Renderer::BuildFrame();
    EXPECT_FALSE(label->Rasterized());
    EXPECT_EQ(engine::Renderer::SceneList().TriangleCount(), 0u);
}

TEST_F(TextMeshTest, FontCacheMeasuresAndSharesRenderedTexts) {
    auto a = FontCache::Render("Exact", FontStyle::Bold, 40);
    auto b = FontCache::Render("Exact", FontStyle::Bold, 40);
    EXPECT_EQ(a.texture, b.texture);
    auto size = FontCache::MeasureText("Exact", FontStyle::Bold, 40);
    EXPECT_EQ(size.width, a.width);
    // Measured again from what was kept, and per style and size.
    EXPECT_EQ(FontCache::MeasureText("Exact", FontStyle::Bold, 40).width, size.width);
    // Strictly less, so a kept measurement looked up by text alone, ignoring style or size, would
    // fail here.
    EXPECT_LT(FontCache::MeasureText("Exact", FontStyle::Regular, 40).width, size.width);
    EXPECT_LT(FontCache::MeasureText("Exact", FontStyle::Bold, 20).width, size.width);
    auto metrics = FontCache::Metrics(FontStyle::Regular, 40);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent);
    auto twoLines =
        FontCache::Render("Day 3\nLevel 12", FontStyle::Regular, 40, engine::TextAlignment::Center);
    // Two pixels of slack: with a line height of 47, a height of 92 would pass.
    EXPECT_GE(twoLines.height, 2 * metrics.lineHeight - 2);

    FontCache::SetFontsDirectory("/nonexistent");
    engine::LogCapture log;
    // Regular at 40 was already used above, so this also shows that a new directory drops loaded
    // fonts.
    EXPECT_FALSE(FontCache::Render("Exact", FontStyle::Regular, 40));
    EXPECT_EQ(FontCache::MeasureText("Exact", FontStyle::Bold, 40).width, 0)
        << "measurements go with the fonts";
    EXPECT_TRUE(log.Contains("could not be opened"));
    // Put back because the directory outlives this test, and other fixtures need not set it
    // themselves.
    FontCache::SetFontsDirectory({});
}

} // namespace
