// Anchor layout: where elements land on differently shaped screens, and how layout and Transform agree.
#include "UiTestScene.h"
#include "platform/engine/Tween.h"

namespace {

using engine::Canvas;
using engine::Rect;
using engine::Screen;
using engine::UiRect;
using engine::Vector2;

// Compares each side to within a hundredth of a pixel, which leaves room for float rounding in the
// scaling.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct LayoutCase {
    const char* name;
    // The sizeDelta is added to the span between the anchors. With equal anchors it is the size
    // itself; for the stretched top bar, -40 on a 1080 span gives 1040. The position is the
    // pivot's offset from the anchors, with y pointing up.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    float scale;
    Rect onReference; // 1080 × 1920 pixels: one canvas unit per pixel
    Rect onTallPhone; // 540 × 1170 (9:19.5): half a pixel per unit, a 1080 × 2340 canvas
};

// Rectangles are given by their lower left corner. In the last case the pivot is at x 1080 - 150 =
// 930 and y 960, and 200 units at scale 1.5 are 300 pixels, so the corner is at 780, 810. On the
// tall canvas the pivot's y is 1170, so the corner is at 1020 units, or 510 pixels.
const LayoutCase kLayouts[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {0, 0},
     1,
     {440, 910, 200, 100},
     {220, 560, 100, 50}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {200, 100},
     {20, -30},
     1,
     {20, 1790, 200, 100},
     {10, 1105, 100, 50}},
    {"bottom-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {200, 100},
     {-40, 60},
     1,
     {840, 60, 200, 100},
     {420, 30, 100, 50}},
    {"top bar stretched across",
     {0, 1},
     {1, 1},
     {.5f, 1},
     {-40, 150},
     {0, 0},
     1,
     {20, 1770, 1040, 150},
     {10, 1095, 520, 75}},
    {"stretched with margins, moved up",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-100, -200},
     {0, 50},
     1,
     {50, 150, 980, 1720},
     {25, 75, 490, 1070}},
    {"scaled about its pivot at the right edge",
     {1, .5f},
     {1, .5f},
     {.5f, .5f},
     {200, 200},
     {-150, 0},
     1.5f,
     {780, 810, 300, 300},
     {390, 510, 150, 150}},
};

class UiRectTest : public ui_tests::UiScene {};

TEST_F(UiRectTest, AnchorsPivotAndSizeOnReferenceAndTallScreens) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        auto& object = engine::CreateObject(c.name, &canvas.GetTransform());
        auto& rect = object.AddComponent<UiRect>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.SetAnchoredPosition(c.position);
        object.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        // A child pinned to the element's left middle goes wherever the element goes.
        auto& child = engine::CreateObject("Child", &object.GetTransform()).AddComponent<UiRect>();
        child.SetAnchors({0, 0.5f}, {0, 0.5f});
        child.pivot = {0, 0.5f};
        child.sizeDelta = {50, 50};
        child.SetAnchoredPosition({10, 0});

        // From the second case on, the element was built while the screen still had the tall size
        // of the previous pass, so this is a real resize too.
        Screen::SetSize(1080, 1920);
        ExpectRect(rect.ScreenRect(), c.onReference);
        Rect childRect = child.ScreenRect();
        // The child's offset is scaled along with its parent: in the last case 10 units become 15
        // pixels, which puts its left edge at 795.
        EXPECT_NEAR(childRect.x, c.onReference.x + 10 * c.scale, 0.01f);
        EXPECT_NEAR(childRect.Center().y, c.onReference.Center().y, 0.01f);

        Screen::SetSize(540, 1170);
        // 540 / 1080 is 0.5, and 1170 pixels at that factor make 2340 units.
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
        EXPECT_FLOAT_EQ(Canvas::CanvasSize().y, 2340);
        ExpectRect(rect.ScreenRect(), c.onTallPhone);
        EXPECT_EQ(rect.AnchoredPosition(), c.position) << "a resize keeps the anchored position";
        engine::Destroy(canvas.GetSceneObject());
        Step();
    }
}

TEST_F(UiRectTest, WideWindowMatchesHeightAndKeepsTheReferenceWhole) {
    Screen::SetSize(1920, 1080);
    // Matching the width would give a factor of 1.78 and a canvas only 607.5 units high, cutting
    // off most of the 1920 reference. The height's 0.5625 is used instead, and the canvas grows
    // sideways to about 3413 units.
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1080.0f / 1920.0f);
    EXPECT_NEAR(Canvas::CanvasSize().x, 1920 / (1080.0f / 1920.0f), 0.01f);
    EXPECT_FLOAT_EQ(Canvas::CanvasSize().y, 1920);
}

TEST_F(UiRectTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    UiRect& menu = MakeRect(canvas, "Menu", {0, -200}, {600, 400});
    engine::tween::MoveLocalY(menu.GetTransform(), 300, 0.85f);
    // The sixty steps have to outlast the tween's 0.85 seconds, as only its end value is checked.
    Step(60);
    EXPECT_NEAR(menu.AnchoredPosition().y, 300, 0.01f);
    EXPECT_NEAR(menu.ScreenPosition().y, 960 + 300, 0.01f);

    // And back: the anchored position moves the transform.
    menu.SetAnchoredPositionX(-120);
    EXPECT_FLOAT_EQ(menu.GetTransform().LocalPosition().x, -120);
    EXPECT_NEAR(menu.GetTransform().Position().x, 540 - 120, 0.01f);
}

TEST_F(UiRectTest, ScreenAndWorldPointsConvertToCanvasPlaces) {
    Screen::SetSize(540, 960);
    Canvas& canvas = MakeCanvas();
    UiRect& panel = MakeRect(canvas, "Panel", {100, 100}, {400, 400});
    // The quarter turn makes the hand's local axes differ from the screen's, so the conversion has
    // to undo the parent's rotation and not just its offset.
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    UiRect& hand = MakeRect(panel, "Hand", {0, 0}, {120, 120});

    // The hand over a point of the store, then 55 units to the right of it.
    engine::Vector3 product = camera->GetTransform().Position() + camera->GetTransform().Forward() * 3 +
                              engine::Vector3{0.4f, 0.1f, 0};
    engine::Vector3 onScreen = camera->WorldToScreenPoint(product);
    hand.SetAnchoredPosition(hand.AnchoredPositionAtWorldPoint(*camera, product));
    EXPECT_NEAR(hand.ScreenPosition().x, onScreen.x, 0.01f);
    EXPECT_NEAR(hand.ScreenPosition().y, onScreen.y, 0.01f);
    hand.SetScreenPosition({onScreen.x + 55, onScreen.y});
    EXPECT_NEAR(hand.ScreenPosition().x, onScreen.x + 55, 0.01f);
    // At half a pixel per unit the 120-unit hand is 60 pixels wide, so it reaches 30 to each side:
    // 29 is inside and 31 is outside. The parent's quarter turn does not change a square's extent.
    EXPECT_TRUE(hand.ContainsScreenPoint({onScreen.x + 55 + 29, onScreen.y}));
    EXPECT_FALSE(hand.ContainsScreenPoint({onScreen.x + 55 + 31, onScreen.y}));

    // Canvas points count from the middle of the screen with y up. The lower right corner at 540,
    // 0 is 270 right and 480 below the middle, which doubles to 540, -960.
    EXPECT_EQ(Canvas::ScreenToCanvasPoint({270, 480}), (Vector2{0, 0}));
    EXPECT_EQ(Canvas::ScreenToCanvasPoint({540, 0}), (Vector2{540, -960}));
    EXPECT_EQ(Canvas::CanvasToScreenPoint({-540, 960}), (Vector2{0, 960}));
    Vector2 canvasPoint = Canvas::WorldToCanvasPoint(*camera, product);
    EXPECT_NEAR(canvasPoint.x, (onScreen.x - 270) * 2, 0.01f);
}

TEST_F(UiRectTest, SetSizeKeepsAnchorsAndStretchFillsTheParent) {
    Canvas& canvas = MakeCanvas();
    UiRect& bar = MakeRect(canvas, "Bar", {0, 0}, {10, 10});
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetSize({500, 80});
    EXPECT_EQ(bar.Size(), (Vector2{500, 80}));
    // Along x the anchors span the whole 1080, so the delta is what must be added to reach 500,
    // here -580. Along y the anchors coincide, so the delta is the height itself.
    EXPECT_EQ(bar.sizeDelta, (Vector2{500 - 1080, 80}));
    // Replaces the anchors and size set above. A margin of 20 on every side leaves 1040 by 1880.
    bar.StretchToParent(20);
    ExpectRect(bar.ScreenRect(), {20, 20, 1040, 1880});
}

} // namespace
