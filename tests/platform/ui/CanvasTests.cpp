// Drawing: what the canvases put on the overlay — order, group alpha, fills, corners and sharp text.
#include "UiTestScene.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Color;
using engine::DrawVertex;
using engine::Image;
using engine::Rect;
using engine::Renderer;
using engine::Rgba8;
using engine::Vector2;

// Colours that tell the elements apart in the overlay's vertices.
const Color kRed = Color::FromRgb(200, 0, 0);
// The colours have to stay distinct, because the tests find an element by its RGB alone; two
// elements sharing one would be measured as a single shape.
const Color kGreen = Color::FromRgb(0, 200, 0);
const Color kBlue = Color::FromRgb(0, 0, 200);
const Color kGold = Color::FromHex("#F7B500");

// Examines the vertices and indices the canvases produce instead of pixels, so these tests need no
// open display. The helpers build the frame anew on each call, so a changed field shows at once,
// without stepping the world.
class CanvasTest : public ui_tests::UiScene {
protected:
    // The list belongs to the renderer and is refilled by the next build. Take copies of whatever
    // has to be compared across two calls.
    static const engine::DrawList& Overlay() {
        Renderer::BuildFrame();
        return Renderer::OverlayList();
    }
    // The vertices drawn with a colour (by RGB), in drawing order.
    static std::vector<DrawVertex> VerticesOf(Color color) {
        const auto& list = Overlay();
        std::vector<DrawVertex> found;
        Rgba8 want = Rgba8::From(color);
        // Walks the indices, not the vertices, so that three entries in a row form a triangle,
        // which Area depends on. A rectangle with four shared corners comes back as six vertices.
        for (std::uint32_t index : list.Indices()) {
            const DrawVertex& v = list.Vertices()[index];
            // Alpha is left out of the comparison, so a faded element is still found and its alpha
            // can be checked.
            if (v.color.r == want.r && v.color.g == want.g && v.color.b == want.b)
                found.push_back(v);
        }
        return found;
    }
    static Rect Extent(const std::vector<DrawVertex>& vertices) {
        // Without this, the starting values below would give a rectangle of huge negative size.
        if (vertices.empty())
            return {};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Area covered by the triangles (three vertices each, as VerticesOf returns them).
    static float Area(const std::vector<DrawVertex>& t) {
        float area = 0;
        // Written as i + 2 < size so that an empty list is never entered; size - 2 would wrap
        // round, being unsigned.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
            // Half the cross product of two edges, made positive because the winding may go either
            // way. The corners (0,0), (200,0), (200,200) give 20000, and two such triangles the
            // 40000 of a full square.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
    // The order in which colours first appear in the overlay.
    static std::vector<Rgba8> ColourOrder() {
        const auto& list = Overlay();
        std::vector<Rgba8> order;
        for (std::uint32_t index : list.Indices()) {
            Rgba8 c = list.Vertices()[index].color;
            // Keeps only the first appearance. Here the whole colour counts, so one RGB with two
            // alphas would be listed twice.
            if (std::find(order.begin(), order.end(), c) == order.end())
                order.push_back(c);
        }
        return order;
    }
};

TEST_F(CanvasTest, ParentsBeforeChildrenSiblingsInOrderCanvasesBySortOrder) {
    // Created first but with the higher sort order, so gold coming last shows that sorting decides
    // and not creation.
    engine::Canvas& top = MakeCanvas("Top", 10);
    MakeImage(top, "Above all", {0, 0}, {50, 50}, kGold);
    engine::Canvas& canvas = MakeCanvas("Main", 0);
    Image& panel = MakeImage(canvas, "Panel", {0, 0}, {600, 600}, kRed);
    MakeImage(*panel.GetComponent<engine::UiRect>(), "First child", {-100, 0}, {100, 100}, kGreen);
    Image& second =
        MakeImage(*panel.GetComponent<engine::UiRect>(), "Second child", {100, 0}, {100, 100}, kBlue);

    EXPECT_EQ(ColourOrder(), (std::vector<Rgba8>{Rgba8::From(kRed), Rgba8::From(kGreen), Rgba8::From(kBlue),
                                                 Rgba8::From(kGold)}));
    second.GetTransform().SetAsFirstSibling();
    // Moved ahead of its sibling, blue follows the red parent directly; the parent still comes
    // before both.
    EXPECT_EQ(ColourOrder()[1], Rgba8::From(kBlue));
    second.GetSceneObject().SetActive(false);
    EXPECT_TRUE(VerticesOf(kBlue).empty());
    // Switching off the canvas removes its images just as deactivating an object does.
    top.SetEnabled(false);
    EXPECT_TRUE(VerticesOf(kGold).empty());
}

TEST_F(CanvasTest, GroupAlphasMultiplyDownTheBranch) {
    engine::Canvas& canvas = MakeCanvas();
    Image& panel = MakeImage(canvas, "Panel", {0, 0}, {600, 600}, kRed.WithAlpha(0.8f));
    auto& outer = panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    auto& inner = MakeRect(*panel.GetComponent<engine::UiRect>(), "Inner", {0, 0}, {300, 300});
    auto& innerGroup = inner.GetSceneObject().AddComponent<engine::CanvasGroup>();
    innerGroup.alpha = 0.5f;
    MakeImage(inner, "Icon", {0, 0}, {100, 100}, kGreen);

    // The image's own alpha times its group's: 0.8 × 0.5 = 0.4. The expected value goes through
    // Rgba8 too, so both sides are rounded alike.
    EXPECT_EQ(VerticesOf(kRed).front().color.a, Rgba8::From(Color{0, 0, 0, 0.4f}).a);
    // The icon is opaque itself and lies under both groups: 0.5 × 0.5 = 0.25.
    EXPECT_EQ(VerticesOf(kGreen).front().color.a, Rgba8::From(Color{0, 0, 0, 0.25f}).a);
    innerGroup.ignoreParentGroups = true;
    // The inner group now cuts off those above it, and only its own 0.5 remains.
    EXPECT_EQ(VerticesOf(kGreen).front().color.a, Rgba8::From(Color{0, 0, 0, 0.5f}).a);
    outer.alpha = 0;
    // At zero alpha nothing is emitted at all, rather than invisible triangles.
    EXPECT_TRUE(VerticesOf(kRed).empty());
}

TEST_F(CanvasTest, FillAmountCutsHorizontalVerticalAndRadialFills) {
    engine::Canvas& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas, "Fill", {0, 0}, {200, 200}, kGreen);
    // A square of 200 centred on the 1080 × 1920 screen: 540 - 100 = 440 and 960 - 100 = 860. Y
    // grows upwards, so a fill from the top takes the half that starts at 960.
    const Rect whole{440, 860, 200, 200};
    struct Case {
        engine::FillMethod method;
        engine::FillOrigin origin;
        engine::FillDirection direction;
        float amount;
        Rect extent;
        float area;
    };
    using engine::FillDirection;
    using engine::FillMethod;
    using engine::FillOrigin;
    // A horizontal quarter is 200 × 0.25 = 50 wide and covers 50 × 200 = 10000; from the right it
    // starts at 640 - 50 = 590. With FillMethod::None the amount is ignored and the whole square
    // is drawn.
    const Case cases[] = {
        {FillMethod::Horizontal,
         FillOrigin::Left,
         FillDirection::Clockwise,
         0.25f,
         {440, 860, 50, 200},
         10000},
        {FillMethod::Horizontal,
         FillOrigin::Right,
         FillDirection::Clockwise,
         0.25f,
         {590, 860, 50, 200},
         10000},
        {FillMethod::Vertical, FillOrigin::Top, FillDirection::Clockwise, 0.5f, {440, 960, 200, 100}, 20000},
        // A quarter turn clockwise from twelve o'clock: the top-right quarter.
        {FillMethod::Radial360,
         FillOrigin::Top,
         FillDirection::Clockwise,
         0.25f,
         {540, 960, 100, 100},
         10000},
        {FillMethod::Radial360,
         FillOrigin::Top,
         FillDirection::CounterClockwise,
         0.25f,
         {440, 960, 100, 100},
         10000},
        // From nine o'clock over the top and on to the bottom-right corner: the top half and one eighth.
        {FillMethod::Radial360, FillOrigin::Left, FillDirection::Clockwise, 0.625f, whole, 25000},
        {FillMethod::Radial360, FillOrigin::Top, FillDirection::Clockwise, 1.0f, whole, 40000},
        {FillMethod::None, FillOrigin::Left, FillDirection::Clockwise, 0.1f, whole, 40000},
    };
    // One image serves all cases, so each must set all four fill fields, or a value from the case
    // before would leak in.
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillDirection = c.direction;
        bar.fillAmount = c.amount;
        auto vertices = VerticesOf(kGreen);
        Rect extent = Extent(vertices);
        EXPECT_NEAR(extent.x, c.extent.x, 0.01f);
        EXPECT_NEAR(extent.y, c.extent.y, 0.01f);
        EXPECT_NEAR(extent.width, c.extent.width, 0.01f);
        EXPECT_NEAR(extent.height, c.extent.height, 0.01f);
        // The extent can't tell five eighths from a full square, as both reach every side; the
        // area can: 20000 for the top half and 100 × 100 / 2 = 5000 for the eighth.
        EXPECT_NEAR(Area(vertices), c.area, 1.0f);
    }
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;
    EXPECT_TRUE(VerticesOf(kGreen).empty());
}

TEST_F(CanvasTest, RoundedCornersAndIconsAreDrawnAtTheirScreenSize) {
    engine::Canvas& canvas = MakeCanvas();
    Image& card = MakeImage(canvas, "Card", {0, 0}, {400, 200}, kRed);
    card.cornerRadius = 20;
    Image& icon = MakeImage(canvas, "Coin", {300, 300}, {100, 100}, kGreen);
    icon.sprite = engine::Sprite::FromIcon(engine::UiIcon::Coin);

    // Judges a draw command by the colour of its first vertex. Commands without indices are passed
    // over first, since they have no vertex to look at.
    auto texturesOf = [](Color color) {
        std::vector<engine::TextureHandle> textures;
        const auto& list = Overlay();
        Rgba8 want = Rgba8::From(color);
        for (const auto& command : list.Commands())
            if (command.indexCount && list.Vertices()[list.Indices()[command.indexOffset]].color == want)
                textures.push_back(command.texture);
        return textures;
    };
    // The first size has scale 1 and the second 0.5, so a texture kept at its old size after the
    // change would fail on the second round.
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        SCOPED_TRACE(width);
        engine::Screen::SetSize(width, height);
        float scale = engine::Canvas::ScaleFactor();
        auto corners = texturesOf(kRed);
        ASSERT_FALSE(corners.empty());
        ASSERT_TRUE(corners.front());
        // Two corners side by side plus two texels: 42 at full size and 22 at half.
        EXPECT_EQ(corners.front()->Width(), static_cast<int>(20 * scale) * 2 + 2);
        Rect extent = Extent(VerticesOf(kRed));
        EXPECT_NEAR(extent.width, 400 * scale, 0.01f) << "the corners round the rectangle, not shrink it";

        auto icons = texturesOf(kGreen);
        ASSERT_EQ(icons.size(), 1u);
        // The icon may be up to 13 per cent larger than drawn but never smaller, which would blur
        // it: at half size, 50 to 56 texels.
        EXPECT_GE(icons.front()->Width(), static_cast<int>(100 * scale));
        EXPECT_LE(icons.front()->Width(), static_cast<int>(100 * scale * 1.13f));
    }
}

TEST_F(CanvasTest, LabelIsRasterisedAtItsOnScreenPixelSizeOnWholePixels) {
    // A line height of zero means that the font could not be loaded; the text sizes below would
    // then mean nothing.
    if (engine::FontCache::Metrics(engine::FontStyle::Regular, 20).lineHeight == 0)
        GTEST_SKIP() << "the game's font is not available";
    engine::Screen::SetSize(540, 960);
    engine::Canvas& canvas = MakeCanvas();
    // The uneven position is deliberate: at half scale 33.3 becomes 16.65, so the whole-pixel
    // checks below pass only if the label rounds.
    auto& rect = MakeRect(canvas, "Money", {33.3f, 10.1f}, {400, 80});
    auto& label = rect.GetSceneObject().AddComponent<engine::Label>();
    label.text = "<sprite=0> 12.50";
    label.fontSize = 40;
    label.color = kGold;

    auto vertices = VerticesOf(kGold);
    // The money icon is not a text run, so only "12.50" counts. At scale 0.5 its font size 40
    // becomes 20 pixels.
    ASSERT_EQ(label.Layout().runs.size(), 1u);
    EXPECT_EQ(label.Layout().runs[0].pixelSize, 20);
    auto rendered = engine::FontCache::Render(label.Layout().runs[0].text, engine::FontStyle::Regular, 20);
    Rect extent = Extent(vertices);
    EXPECT_FLOAT_EQ(extent.width, static_cast<float>(rendered.width)) << "one texel per pixel";
    EXPECT_FLOAT_EQ(extent.height, static_cast<float>(rendered.height));
    // With both size and corner whole, each texel falls on exactly one pixel and the text isn't
    // smeared by filtering.
    EXPECT_FLOAT_EQ(extent.x, std::round(extent.x));
    EXPECT_FLOAT_EQ(extent.y, std::round(extent.y));
    EXPECT_FALSE(VerticesOf(Color::White()).empty()) << "the money icon keeps its own colours";

    // A fade only changes the tint: the layout stays.
    const void* runsBefore = label.Layout().runs.data();
    label.color.a = 0.5f;
    Overlay();
    // Compares the address of the runs, not their content, to see that they were not built again.
    EXPECT_EQ(label.Layout().runs.data(), runsBefore);
}

TEST_F(CanvasTest, AutoFitShrinksTextToTheRectangle) {
    if (engine::FontCache::Metrics(engine::FontStyle::Regular, 20).lineHeight == 0)
        GTEST_SKIP() << "the game's font is not available";
    engine::Canvas& canvas = MakeCanvas();
    auto& rect = MakeRect(canvas, "Title", {0, 0}, {300, 60});
    auto& label = rect.GetSceneObject().AddComponent<engine::Label>();
    label.text = "LEVEL COMPLETED";
    label.sizing = engine::TextSizing::AutoFit;
    label.fontSizeMin = 10;
    label.fontSizeMax = 90;
    // Without wrapping, the text can't escape into a second line, so the width of 300 forces the
    // smaller size.
    label.wrap = engine::TextWrap::NoWrap;
    Overlay();
    float fitted = label.LaidOutFontSize();
    EXPECT_LT(fitted, 90);
    EXPECT_GT(fitted, 10);
    EXPECT_TRUE(label.Layout().fits);
    // Two pixels larger would already be too wide, so the size found is close to the largest that
    // fits and not just some small one.
    EXPECT_GT(
        engine::FontCache::MeasureText(label.text, engine::FontStyle::Regular, static_cast<int>(fitted) + 2)
            .width,
        300);

    label.text = "OK";
    Overlay();
    // Holds as long as the size is at most 90, the upper limit, however short the text.
    EXPECT_FLOAT_EQ(label.LaidOutFontSize(), std::min(90.0f, label.LaidOutFontSize()));
    EXPECT_GT(label.LaidOutFontSize(), fitted) << "a shorter text grows back towards the largest size";
}

TEST_F(CanvasTest, PressedButtonDrawsSmallerAndADisabledOneDimmed) {
    engine::Canvas& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, "Claim", {0, 0}, {400, 200}, kBlue);
    auto& button = image.GetSceneObject().AddComponent<engine::Button>();
    engine::Input::InjectPress({540, 960});
    // Ten frames give the change of size time to settle before it is measured.
    Step(10);
    // A pressed button is drawn at 95 per cent: 400 × 0.95 = 380.
    EXPECT_NEAR(Extent(VerticesOf(kBlue)).width, 380, 1.0f);
    engine::Input::InjectRelease({540, 960});
    Step(10);
    EXPECT_NEAR(Extent(VerticesOf(kBlue)).width, 400, 0.01f);

    button.interactable = false;
    // Only the alpha of this colour is used below; the blue channel is worked out there.
    Rgba8 dimmed = Rgba8::From(Color{kBlue.r * 0.78f, 0, 0, 0.6f});
    bool found = false;
    // VerticesOf can't find the dimmed button, since its blue is no longer 200 but 200 × 0.78 =
    // 156. The search therefore goes through all vertices for that blue together with the alpha of
    // 0.6.
    for (const DrawVertex& v : Overlay().Vertices())
        found = found || (v.color.b == Rgba8::From(Color{0, 0, kBlue.b * 0.78f}).b && v.color.a == dimmed.a);
    EXPECT_TRUE(found);
}

} // namespace
