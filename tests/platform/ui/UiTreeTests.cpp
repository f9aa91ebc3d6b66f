// The interface walk lays each element out from the rectangle it carries down the tree: the places and
// rectangles must be exactly those each element finds by looking its ancestors up itself.
#include "UiTestScene.h"
#include "platform/ui/UiTree.h"

#include <map>

namespace {

using engine::Rect;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

class UiTreeTest : public ui_tests::UiScene {};

TEST_F(UiTreeTest, TheWalkLaysOutExactlyAsEachElementAlone) {
    engine::Canvas& canvas = MakeCanvas();
    // A stretched panel with an inset and an off-centre pivot, an object without a rectangle under it, and
    // below that elements anchored to a region, stretched, and pinned.
    UiRect& panel = MakeRect(canvas, "Panel", {0, 0}, {0, 0});
    panel.StretchToParent(37.3f);
    panel.pivot = {0.2f, 0.9f};
    panel.SetAnchoredPosition({11.5f, -7.25f});
    engine::SceneObject& plain = engine::CreateObject("Plain", &panel.GetTransform());
    plain.GetTransform().SetLocalPosition({3, 4, 0});
    auto& region = engine::CreateObject("Region", &plain.GetTransform()).AddComponent<UiRect>();
    region.SetAnchors({0.1f, 0.3f}, {0.7f, 0.95f});
    region.pivot = {0.75f, 0.1f};
    region.sizeDelta = {-13.1f, 21.7f};
    region.SetAnchoredPosition({5.3f, 2.9f});
    UiRect& stretched = MakeRect(region, "Stretched", {0, 0}, {0, 0});
    stretched.StretchToParent(4.4f);
    UiRect& pinned = MakeRect(stretched, "Pinned", {-33.3f, 17.1f}, {120.5f, 80.25f});
    pinned.SetAnchors({1, 0}, {1, 0});
    // Resized after the first layout, so every element below has a new place to take.
    panel.sizeDelta = {-91.7f, -55.9f};
    region.sizeDelta = {-3.3f, 9.1f};

    std::map<const UiRect*, Rect> walked;
    std::map<const UiRect*, Vector3> placed;
    engine::UiTree::Walk(canvas, engine::PressFeedback::Ignored, [&](const engine::UiNode& node) {
        if (!node.rect)
            return;
        walked[node.rect] = node.area;
        placed[node.rect] = node.rect->GetTransform().LocalPosition();
    });
    ASSERT_EQ(walked.size(), 5u);
    for (UiRect* rect : {static_cast<UiRect*>(&canvas), &panel, &region, &stretched, &pinned}) {
        const Rect alone = rect->LocalRect();
        rect->PlaceWithAncestors();
        const Vector3 position = rect->GetTransform().LocalPosition();
        EXPECT_EQ(walked[rect].x, alone.x) << rect->GetSceneObject().Name();
        EXPECT_EQ(walked[rect].y, alone.y) << rect->GetSceneObject().Name();
        EXPECT_EQ(walked[rect].width, alone.width) << rect->GetSceneObject().Name();
        EXPECT_EQ(walked[rect].height, alone.height) << rect->GetSceneObject().Name();
        EXPECT_EQ(placed[rect].x, position.x) << rect->GetSceneObject().Name();
        EXPECT_EQ(placed[rect].y, position.y) << rect->GetSceneObject().Name();
    }
    // The object without a rectangle keeps its own place; its children are laid out in the panel.
    EXPECT_EQ(plain.GetTransform().LocalPosition(), (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(walked[&region].width, region.sizeDelta.x + 0.6f * walked[&panel].width);
}

} // namespace
