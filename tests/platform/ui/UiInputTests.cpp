// Touch routing: the interface takes touches before the game, through the real pointer queue and frame order.
#include "UiTestScene.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::UiInput;
using engine::Vector2;

// The game's side: taps into the store unless the interface took them.
class StoreTouch : public engine::Component {
public:
    int worldTaps = 0;
    // Whether the latest press pointed at the product, whoever took the touch. It tells a tap
    // blocked by the interface from one that simply missed, and it keeps its value until the next
    // press.
    bool rayWouldHit = false;

protected:
    void Update() override {
        if (!Input::PointerPressed())
            return;
        engine::RaycastHit hit;
        // The ray is cast before asking who owns the touch, so the hit is recorded even when the
        // interface took it. The count below relies on the interface having settled its claim
        // before this Update runs in the same frame.
        rayWouldHit =
            engine::Physics::Raycast(engine::Camera::Main()->ScreenPointToRay(Input::PointerPosition()), hit);
        if (rayWouldHit && !UiInput::PointerConsumed())
            ++worldTaps;
    }
};

class UiInputTest : public ui_tests::UiScene {
protected:
    void SetUp() override {
        // Must come first: the camera used just below belongs to the base scene.
        UiScene::SetUp();
        auto& box = engine::CreateObject("Product");
        // Two units straight ahead of the camera and turned like it, so a ray through the middle
        // of the screen hits the box.
        box.GetTransform().SetPosition(camera->GetTransform().Position() +
                                       camera->GetTransform().Forward() * 2);
        box.GetTransform().SetRotation(camera->GetTransform().Rotation());
        box.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        store = &box.AddComponent<StoreTouch>();

        canvas = &MakeCanvas();
        // The panel fills the canvas but has no image, so it takes no touches itself. It is there
        // for the routing cases to hang a CanvasGroup on, above the button.
        panel = &engine::CreateObject("Panel", &canvas->GetTransform()).AddComponent<engine::UiRect>();
        panel->StretchToParent();
        buttonImage = &MakeImage(*panel, "Button", {0, 0}, {300, 300});
        button = &buttonImage->GetSceneObject().AddComponent<engine::Button>();
        // Needed because the routing test calls SetUp again on the same fixture object, where the
        // count would otherwise carry over.
        clicks = 0;
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Press and release are stepped separately, so each is handled in a frame of its own.
    void Tap(Vector2 at) {
        Input::InjectPress(at);
        Step();
        Input::InjectRelease(at);
        Step();
    }

    StoreTouch* store = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UiRect* panel = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
    // The middle of the 1080 by 1920 screen, where the button and the product behind it overlap.
    const Vector2 centre{540, 960};
};

TEST_F(UiInputTest, ButtonOverTheStoreTakesTheTouch) {
    Input::InjectPress(centre);
    Step();
    EXPECT_TRUE(store->rayWouldHit);
    EXPECT_TRUE(UiInput::PointerConsumed());
    EXPECT_TRUE(UiInput::IsPointerOverUi());
    EXPECT_EQ(UiInput::PressedTarget(), button);
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    Input::InjectRelease(centre);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiInput::PointerConsumed()) << "the release frame still belongs to the interface";
    // The claim on the pointer ends only with a frame that has no touch in it.
    Step();
    EXPECT_FALSE(UiInput::PointerConsumed());
    EXPECT_EQ(store->worldTaps, 0);

    // Away from the button the same store touch gets through.
    button->GetSceneObject().SetActive(false);
    Tap(centre);
    EXPECT_EQ(store->worldTaps, 1);
}

// What lets a touch through to the store, and what catches it without a click.
struct RoutingCase {
    const char* name;
    // Applied to a freshly built scene, before the press.
    std::function<void(engine::Image&, engine::UiRect& panel)> change;
    // Whether the interface keeps the press. When it does not, the store must count one tap.
    bool consumed;
    // Differs from consumed where something is switched off but still covers the store: the touch
    // is caught, yet nothing is clicked.
    bool clicked;
};

TEST_F(UiInputTest, RaycastFlagsGroupsAndInteractableDecideWhoGetsTheTouch) {
    const RoutingCase cases[] = {
        {"plain button", [](engine::Image&, engine::UiRect&) {}, true, true},
        {"not a raycast target", [](engine::Image& i, engine::UiRect&) { i.raycastTarget = false; }, false,
         false},
        {"group does not block raycasts",
         [](engine::Image&, engine::UiRect& p) {
             p.GetSceneObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
         },
         false, false},
        {"group not interactable",
         [](engine::Image&, engine::UiRect& p) {
             p.GetSceneObject().AddComponent<engine::CanvasGroup>().interactable = false;
         },
         true, false},
        {"button not interactable",
         [](engine::Image& i, engine::UiRect&) {
             i.GetSceneObject().GetComponent<engine::Button>()->interactable = false;
         },
         true, false},
        {"invisible image still catches",
         [](engine::Image& i, engine::UiRect&) { i.color = engine::Color::Clear(); }, true, true},
        {"image disabled", [](engine::Image& i, engine::UiRect&) { i.SetEnabled(false); }, false, false},
        {"canvas disabled",
         [](engine::Image&, engine::UiRect& p) {
             // The case is handed only the image and the panel, so it reaches the canvas as the
             // panel's parent.
             p.GetTransform().Parent()->GetSceneObject().GetComponent<engine::Canvas>()->SetEnabled(false);
         },
         false, false},
        {"scaled to nothing",
         [](engine::Image& i, engine::UiRect&) {
             // At zero scale the button has no area left for the touch to land on.
             i.GetTransform().SetLocalScale({0, 0, 1});
         },
         false, false},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, since changes such as an added CanvasGroup would leak into
        // the next one. The calls stay paired: the framework's own SetUp ran before this body, and
        // its TearDown cleans up after the last case.
        TearDown();
        SetUp();
        c.change(*buttonImage, *panel);
        Input::InjectPress(centre);
        Step();
        EXPECT_EQ(UiInput::PointerConsumed(), c.consumed);
        Input::InjectRelease(centre);
        Step();
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // Exactly one side gets the touch, never both and never neither.
        EXPECT_EQ(store->worldTaps, c.consumed ? 0 : 1);
    }
}

TEST_F(UiInputTest, ClickOnlyWhenReleasedOverThePressedButton) {
    // 540 pixels above the centre, well past the button's edge at 150.
    const Vector2 outside{540, 1500};
    struct Gesture {
        const char* name;
        std::vector<std::pair<engine::PointerEventType, Vector2>> events;
        int clicks;
    };
    using enum engine::PointerEventType;
    // Only where the press began and where the release lands matter, not what happens between. A
    // release 100 pixels off the centre is still inside the 150 on that side.
    const Gesture gestures[] = {
        {"press and release inside", {{Press, centre}, {Release, centre + Vector2{100, 0}}}, 1},
        {"slide off before release", {{Press, centre}, {Move, outside}, {Release, outside}}, 0},
        {"slide off and back", {{Press, centre}, {Move, outside}, {Move, centre}, {Release, centre}}, 1},
        {"pressed elsewhere, released on it", {{Press, outside}, {Move, centre}, {Release, centre}}, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The gestures share one scene, so the count restarts for each. Every gesture ends with a
        // release, which leaves no press hanging over into the next.
        clicks = 0;
        for (auto [type, at] : g.events) {
            // One event per step, so a move is handled on its own and not merged with the press or
            // release around it.
            Input::Inject({type, at});
            Step();
        }
        Step();
        EXPECT_EQ(clicks, g.clicks);
        EXPECT_EQ(UiInput::PressedTarget(), nullptr);
    }
}

TEST_F(UiInputTest, PressedButtonShrinksUntilReleasedAndItsEdgeStillClicks) {
    // Near the right edge: inside the button at rest, outside once it has shrunk to 95%.
    const Vector2 edge{540 + 146, 960};
    Input::InjectPress(edge);
    // Ten steps give the shrinking time to finish, so the exact scale can be compared.
    Step(10);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->VisualScale(), 0.95f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f) << "feedback leaves the transform to tweens";

    Input::InjectMove({540, 1500});
    Step(10);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->VisualScale(), 1.0f);

    Input::InjectMove(edge);
    Step(10);
    EXPECT_FLOAT_EQ(button->VisualScale(), 0.95f);
    // The picture is shrunk again by now and no longer reaches this point. The click counts only
    // because the hit test uses the button's resting size.
    Input::InjectRelease(edge);
    Step(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->VisualScale(), 1.0f);
}

TEST_F(UiInputTest, TopElementWinsBySiblingOrderAndCanvasSortOrder) {
    std::vector<std::string> clicked;
    // Every button made here has the same place and size as the fixture's, so drawing order alone
    // decides who gets the tap. The name is captured as a pointer, which is fine for the string
    // literals passed in.
    auto makeButton = [&](engine::UiRect& parent, const char* name) {
        auto& b = MakeImage(parent, name, {0, 0}, {300, 300}).GetSceneObject().AddComponent<engine::Button>();
        b.onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return &b;
    };
    makeButton(*panel, "Later sibling");
    Tap(centre);
    EXPECT_EQ(clicked, std::vector<std::string>{"Later sibling"});
    EXPECT_EQ(clicks, 0);

    // A canvas made later but sorted below draws first, so the earlier canvas stays on top.
    engine::Canvas& below = MakeCanvas("Below", -1);
    makeButton(below, "On the lower canvas");
    engine::Canvas& above = MakeCanvas("Above", 5);
    makeButton(above, "On the upper canvas");
    Tap(centre);
    EXPECT_EQ(clicked.back(), "On the upper canvas");

    // Now below the canvas at -1 as well, so the fixture's canvas is on top again and its later
    // sibling wins once more.
    above.sortOrder = -2;
    Step();
    Tap(centre);
    EXPECT_EQ(clicked.back(), "Later sibling");
}

TEST_F(UiInputTest, LabelsOnAButtonLetThePressReachIt) {
    auto& caption = engine::CreateObject("Caption", &button->GetTransform());
    // The caption covers the whole button, so the tap lands on it first. A label that caught
    // touches would swallow the click.
    caption.AddComponent<engine::UiRect>().StretchToParent();
    caption.AddComponent<engine::Label>().text = "PLAY";
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TapAreaReportsDownUpAndClickWithScreenPoints) {
    button->GetSceneObject().SetActive(false);
    auto& area = engine::CreateObject("Tap To Play", &panel->GetTransform());
    area.AddComponent<engine::UiRect>().StretchToParent();
    // The image gives the handler an area to be hit, and its clear colour keeps that area unseen.
    area.AddComponent<engine::Image>().color = engine::Color::Clear();
    auto& handler = area.AddComponent<engine::PointerHandler>();
    std::vector<std::string> events;
    handler.onPointerDown.AddListener(
        [&](Vector2 p) { events.push_back("down " + std::to_string(int(p.x))); });
    handler.onPointerUp.AddListener([&](Vector2 p) { events.push_back("up " + std::to_string(int(p.x))); });
    handler.onClick.AddListener([&](Vector2 p) { events.push_back("click " + std::to_string(int(p.x))); });

    Tap({10, 10});
    // The release is reported before the click it completes.
    EXPECT_EQ(events, (std::vector<std::string>{"down 10", "up 10", "click 10"}));
    EXPECT_EQ(store->worldTaps, 0);

    handler.interactable = false;
    Tap(centre);
    // Still the three events of the first tap: the second added none.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(store->worldTaps, 0) << "a switched-off tap area still covers the store";
}

TEST_F(UiInputTest, DestroyedPressedButtonReleasesQuietly) {
    Input::InjectPress(centre);
    Step();
    engine::Destroy(button->GetSceneObject());
    // Lets the destruction take effect before the target is read. The button pointer must not be
    // used from here on; clicks lives in the fixture, so it can still be checked.
    Step();
    EXPECT_EQ(UiInput::PressedTarget(), nullptr);
    Input::InjectRelease(centre);
    Step();
    EXPECT_EQ(clicks, 0);
}

} // namespace
