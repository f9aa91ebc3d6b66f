// The level drawn on the GPU, checked by its pixels: the first frame shown of a level, the customers' faces
// seen from behind, and a held banknote over the drawer's display.
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/Money.h"
#include "game/money/TutorialCanvas.h"
#include "game/scenes/CharacterPrefab.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MoneyPrefab.h"
#include "game/store/Customer.h"
#include "game/store/MapController.h"
#include "game/ui/MoneyExchangeTutorialView.h"
#include "game/ui/ProgressBarPanel.h"
#include "game/ui/UIController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/OffscreenDisplay.h"
#include "tests/support/Pictures.h"
#include "tests/support/UiPoints.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>

namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vector3;
using testing_support::FramePixels;
using testing_support::OffscreenDisplay;

// Two plain sales paid with a $5 note.
std::string TwoPlainLevels() {
    return testing_support::LevelsDocument({R"({"Product": 1, "Price": 3, "CashPayment": "1x5"})",
                                            R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"});
}

// The face's cheeks and smile are the only pink-red on a customer.
bool IsFacePink(Rgba8 p) {
    return p.r > 150 && p.r > p.g + 60 && p.b > p.g - 10 && p.b < p.r - 20;
}

TEST(LevelRenderTest, CustomersSeenFromBehindShowNoFace) {
    engine::World::Reset();
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 30;
    camera.backgroundColor = Color::White();
    for (const CharacterLook& look : CustomerLooks()) {
        SCOPED_TRACE(look.name);
        engine::SceneObject& character = BuildCharacter(look, nullptr);
        engine::World::Get().StepFrames(1);
        engine::SceneObject* skull = engine::World::Get().Find("Skull");
        ASSERT_NE(skull, nullptr);
        const Vector3 head = skull->GetTransform().Position();
        const float radius = skull->GetTransform().LossyScale().y * 0.5f;
        // Only the head's part of the picture: shirts may be pink too.
        auto headHasPink = [&] {
            engine::World::Get().StepFrames(1);
            FramePixels frame = FramePixels::Read();
            Vector3 c = camera.WorldToScreenPoint(head);
            Vector3 top = camera.WorldToScreenPoint(head + Vector3{0, radius, 0});
            // The middle of the head, where eyes, cheeks and smile sit, clear of the shoulders.
            int r = static_cast<int>((top.y - c.y) * 0.65f);
            int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
            return frame.Matches(IsFacePink, x - r, y - r, x + r, y + r);
        };
        // In front (the character faces +z), then behind, each time looking straight at the head.
        cameraObject.GetTransform().SetPosition(head + Vector3{0, 0, 1.5f});
        cameraObject.GetTransform().SetEulerAngles({0, 180, 0});
        EXPECT_TRUE(headHasPink());
        cameraObject.GetTransform().SetPosition(head - Vector3{0, 0, 1.5f});
        cameraObject.GetTransform().SetEulerAngles({0, 0, 0});
        EXPECT_FALSE(headHasPink());
        engine::Destroy(character);
        engine::World::Get().StepFrames(1);
    }
    engine::World::Reset();
}

// A banknote held over the drawer's display, and let go there, is drawn over the display all the way.
TEST(LevelRenderTest, HeldBanknoteIsDrawnOverTheDrawersDisplay) {
    testing_support::LevelSceneHarness game(TwoPlainLevels());
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    game.Start();
    game.StartAndWaitForCash();
    engine::SceneObject* screen = engine::World::Get().Find("Display");
    ASSERT_NE(screen, nullptr);
    const engine::Vector2 over = game.ScreenOf(screen->GetTransform().Position());
    const Rgba8 glass = FramePixels::Read().At(over);
    Money& five = *game.PickableCash().front();
    const engine::Vector2 from = game.ScreenOf(five.GetTransform().Position());
    engine::Input::InjectPress(from);
    game.StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectMove(engine::Vector2::Lerp(from, over, static_cast<float>(i) / 10.0f));
        game.StepFrames(1);
    }
    game.StepFrames(3);
    const Rgba8 held = FramePixels::Read().At(over);
    EXPECT_FALSE(testing_support::Near(held, glass, 40))
        << "the display's glass shows through the held note: " << int(held.r) << ", " << int(held.g) << ", "
        << int(held.b);
    EXPECT_TRUE(five.IsRaised());
    // Let go, it flies into its compartment and rests there, under whatever lies above it.
    engine::Input::InjectRelease(over);
    game.StepSeconds(1.0f);
    EXPECT_FALSE(five.IsRaised());
}

// The lowest edge of the HUD along the top of the screen (bottom-left origin): the money and day pills and
// the level's progress dots.
float HudBottom(const UIController& ui) {
    float bottom = static_cast<float>(engine::Screen::Height());
    for (engine::SceneObject* part : {&ui.moneyText->GetSceneObject(), &ui.levelText->GetSceneObject(),
                                      &ui.progressBar->GetSceneObject()})
        for (engine::Transform* t = &part->GetTransform(); t; t = t->Parent())
            if (auto* rect = t->GetSceneObject().GetComponent<engine::UiRect>();
                rect && rect->ScreenRect().height < bottom / 4) // not the panels and canvas they lie on
                bottom = std::min(bottom, rect->ScreenRect().y);
    return bottom;
}

// The lowest edge of the day's shown markers, rims included (bottom-left origin).
float DotsBottom(const ProgressBarPanel& bar) {
    float bottom = static_cast<float>(engine::Screen::Height());
    for (engine::UiRect* rect : engine::World::Get().FindObjectsOfType<engine::UiRect>())
        if (rect->GetSceneObject().ActiveInHierarchy() && &rect->GetTransform() != &bar.GetTransform() &&
            rect->GetTransform().IsChildOf(bar.GetTransform()))
            bottom = std::min(bottom, rect->ScreenRect().y);
    return bottom;
}

// The highest screen point of a character's head, hair and hat included (bottom-left origin).
float HeadTop(const Customer& customer, const testing_support::LevelSceneHarness& game) {
    float top = 0;
    for (engine::SceneObject* object : engine::World::Get().Objects()) {
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        const engine::Transform* pivot = object->GetTransform().Parent();
        if (!renderer || !renderer->mesh || !pivot || pivot->GetSceneObject().Name() != "Head" ||
            !object->GetTransform().IsChildOf(customer.GetTransform()))
            continue;
        for (const engine::MeshVertex& vertex : renderer->mesh->vertices)
            top = std::max(top, game.ScreenOf(object->GetTransform().TransformPoint(vertex.position)).y);
    }
    return top;
}

// In the drawer view, the customer's face is in the picture below the HUD: the tallest and the shortest
// grown-up, and children from the tallest to the smallest, at a phone's size, at the reference size and in
// a landscape window (the play area between bars).
TEST(LevelRenderTest, CustomersFaceIsSeenBelowTheHudInTheDrawerView) {
    struct Case {
        const char* name;
        int id, width, height;
    };
    // Oscar's face is the highest, Ava's the lowest (just over the counter's edge).
    for (const Case& c :
         {Case{"Oscar", 2, 540, 960}, Case{"Grace", 3, 540, 960}, Case{"Max", 10, 540, 960},
          Case{"Ava", 9, 540, 960}, Case{"Oscar", 2, 1080, 1920}, Case{"Ava", 9, 1280, 720}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string level = R"({"Product": 1, "Price": 3, "CashPayment": "1x5", "Customers": ")" +
                                  std::to_string(c.id) + "\"}";
        testing_support::LevelSceneHarness game(testing_support::LevelsDocument({level, level}));
        OffscreenDisplay display(c.width, c.height);
        ASSERT_TRUE(display.opened);
        game.Start();
        game.StartAndWaitForCash();
        game.StepSeconds(0.6f); // the lean over the counter settles with the camera's turn
        Customer* customer = game.Controller().GetCustomer();
        ASSERT_NE(customer, nullptr);
        const engine::SceneObject* skull = nullptr;
        for (engine::SceneObject* object : engine::World::Get().Objects())
            if (object->Name() == "Skull" && object->GetTransform().IsChildOf(customer->GetTransform()))
                skull = object;
        ASSERT_NE(skull, nullptr);
        const Vector3 head = skull->GetTransform().Position();
        const float radius = skull->GetTransform().LossyScale().y * 0.5f;
        const engine::Vector2 centre = game.ScreenOf(head);
        const float r = centre.y - game.ScreenOf(head - Vector3{0, radius, 0}).y;
        const float hud = HudBottom(game.Ui());
        EXPECT_LT(centre.y + r * 0.3f, hud) << "the eyes are under the HUD";
        EXPECT_GT(centre.y - r, 0.0f);
        // The day's markers hang clear of the head's top (hair, bun or cap).
        EXPECT_LT(HeadTop(*customer, game), DotsBottom(*game.Ui().progressBar) - 2.0f)
            << "the day's markers lie on the head: " << HeadTop(*customer, game) << " vs "
            << DotsBottom(*game.Ui().progressBar);
        const FramePixels frame = FramePixels::Read();
        testing_support::SavePicture(std::string("drawer-view-") + c.name + "-" + std::to_string(c.width) +
                                     "x" + std::to_string(c.height));
        // Screen points are in the play area; the frame has the bars too.
        const int x = static_cast<int>(centre.x) + (frame.width - engine::Screen::Width()) / 2;
        const int y = static_cast<int>(centre.y) + (frame.height - engine::Screen::Height()) / 2;
        const int ri = static_cast<int>(r), top = static_cast<int>(std::min(centre.y + r, hud) - centre.y);
        EXPECT_TRUE(frame.Matches(IsFacePink, x - ri, y - ri, x + ri, y + top))
            << "no cheeks or smile where the head is";
    }
}

// The balance's pill hides the floor behind it: in the drawer view of a landscape window a seam between
// floor tiles runs behind it, and its plate, left of the coin icon, still reads as one colour.
TEST(LevelRenderTest, TheBalancesPillHidesTheFloorBehindIt) {
    testing_support::LevelSceneHarness game(TwoPlainLevels());
    OffscreenDisplay display(1280, 720);
    ASSERT_TRUE(display.opened);
    game.Start();
    game.StartAndWaitForCash();
    const FramePixels frame = FramePixels::Read();
    const engine::Rect pill = game.Ui()
                                  .moneyText->GetTransform()
                                  .Parent()
                                  ->GetSceneObject()
                                  .GetComponent<engine::UiRect>()
                                  ->ScreenRect();
    // Screen points are in the play area; the frame has the bars too.
    const int x0 =
        static_cast<int>(pill.x + pill.height * 0.2f) + (frame.width - engine::Screen::Width()) / 2;
    const int y0 = static_cast<int>(pill.y + pill.height * 0.2f),
              y1 = static_cast<int>(pill.y + pill.height * 0.8f);
    int lowest = 255, highest = 0;
    for (int x = x0; x < x0 + 4; ++x)
        for (int y = y0; y < y1; ++y) {
            const Rgba8 p = frame.At(x, y);
            lowest = std::min(lowest, static_cast<int>(p.r));
            highest = std::max(highest, static_cast<int>(p.r));
        }
    EXPECT_LT(highest - lowest, 16) << "the floor shows through the pill";
}

// Change handed to the customer lands in the frame of the change view and is drawn there, on the mat: a
// banknote and coins, each at a point of the frame that showed only the mat before.
TEST(LevelRenderTest, ChangeHandedToTheCustomerIsSeenOnTheMat) {
    testing_support::LevelSceneHarness game(
        testing_support::LevelsDocument({R"({"Product": 3, "Price": 13.47, "CashPayment": "1x20"})",
                                         R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    game.Start();
    game.PlayToChange();
    game.StepFrames(1);
    const FramePixels before = FramePixels::Read();
    for (const char* value : {"5", "0.5", "0.01"})
        game.GiveChange(engine::Decimal::Parse(value));
    game.StepSeconds(0.5f);
    const FramePixels after = FramePixels::Read();
    ASSERT_EQ(game.PaymentArea().receivedMoney.size(), 3u);
    for (const engine::Ref<Money>& piece : game.PaymentArea().receivedMoney) {
        ASSERT_TRUE(piece);
        SCOPED_TRACE(piece->value.ToString());
        const engine::Vector2 at = game.ScreenOf(piece->GetTransform().Position());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, static_cast<float>(engine::Screen::Width()));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, static_cast<float>(engine::Screen::Height()));
        EXPECT_FALSE(testing_support::Near(after.At(at), before.At(at), 30))
            << "the piece is not drawn where it lies";
    }
}

// Pieces of money lying on the counter: each coin clear of every piece of another value (banknotes fan out
// or stack over each other by design), each piece wholly in the frame between the HUD and the banner, seen
// from the camera as it stands, and, with `onTheMat`, all on the customer's mat.
void ExpectLaidApartInSight(const std::vector<Money*>& pieces, const testing_support::LevelSceneHarness& game,
                            bool onTheMat) {
    const engine::SceneObject* mat = engine::World::Get().Find("Cash Mat");
    const engine::SceneObject* banner = engine::World::Get().Find("BannerBg");
    ASSERT_TRUE(mat && banner);
    const auto& matMesh = *mat->GetComponent<engine::MeshRenderer>()->mesh;
    const Vector3 matCentre = mat->GetTransform().Position();
    const engine::Rect below = banner->GetComponent<engine::UiRect>()->ScreenRect();
    const float hud = HudBottom(game.Ui());
    struct Footprint {
        const Money* piece;
        float x, z, halfX, halfZ;
        bool coin;
    };
    std::vector<Footprint> footprints;
    for (const Money* piece : pieces) {
        const Vector3 at = piece->GetTransform().Position(), size = MoneyPieceSize(piece->value);
        footprints.push_back(
            {piece, at.x, at.z, size.x / 2, size.z / 2, Denominations::IsCoin(piece->value)});
        SCOPED_TRACE(piece->value.ToString() + " at " + std::to_string(at.x) + ", " + std::to_string(at.z));
        if (onTheMat) {
            EXPECT_LE(std::fabs(at.x - matCentre.x) + size.x / 2, matMesh.boundsMax.x) << "off the mat";
            EXPECT_LE(std::fabs(at.z - matCentre.z) + size.z / 2, matMesh.boundsMax.z) << "off the mat";
        }
        for (float dx : {-1.0f, 1.0f})
            for (float dz : {-1.0f, 1.0f}) {
                const engine::Vector2 corner =
                    game.ScreenOf(at + Vector3{dx * size.x / 2, 0, dz * size.z / 2});
                EXPECT_GT(corner.x, 0);
                EXPECT_LT(corner.x, static_cast<float>(engine::Screen::Width()));
                EXPECT_GT(corner.y, below.y + below.height) << "under the banner";
                EXPECT_LT(corner.y, hud) << "under the HUD";
            }
    }
    for (const Footprint& a : footprints)
        for (const Footprint& b : footprints) {
            if (!a.coin || a.piece == b.piece || a.piece->value == b.piece->value)
                continue;
            // The nearest point of b's footprint to a coin's centre (a coin's square holds its disc).
            const float dx = std::max(std::fabs(a.x - b.x) - (b.coin ? 0 : b.halfX), 0.0f);
            const float dz = std::max(std::fabs(a.z - b.z) - (b.coin ? 0 : b.halfZ), 0.0f);
            EXPECT_GE(std::sqrt(dx * dx + dz * dz), a.halfX + (b.coin ? b.halfX : 0))
                << a.piece->value.ToString() << " covers " << b.piece->value.ToString();
        }
}

// The customer's cash laid on the mat in the customer view and lifted toward the drawer, and the change
// handed back in the drawer view: a banknote or two and one coin of every value, apart and in sight.
TEST(LevelRenderTest, CashAndChangeOnTheMatLieApartAndInSight) {
    testing_support::LevelSceneHarness game(testing_support::LevelsDocument(
        {R"({"Product": 3, "Price": 4, "CashPayment": "1x10,1x1,1x0.5,1x0.25,1x0.1,1x0.05,1x0.01"})",
         R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    game.Start();
    game.TapToStart();
    ASSERT_TRUE(game.StepUntil([&] { return game.PaymentArea().InsertedCashCount() > 0; }));
    game.StepFrames(1);
    testing_support::SavePicture("cash-on-the-mat");
    {
        SCOPED_TRACE("the customer's cash");
        std::vector<Money*> cash;
        for (const engine::Ref<Money>& piece : game.Map().CustomerPayment())
            cash.push_back(piece.Get());
        ASSERT_EQ(cash.size(), 7u);
        ExpectLaidApartInSight(cash, game, true);
    }
    game.StepSeconds(0.5f);
    game.WaitForCash();
    game.StepSeconds(1.5f); // every piece has landed
    testing_support::SavePicture("cash-lifted");
    {
        SCOPED_TRACE("the customer's cash lifted toward the drawer");
        std::vector<Money*> cash;
        for (const engine::Ref<Money>& piece : game.Map().CustomerPayment())
            cash.push_back(piece.Get());
        ExpectLaidApartInSight(cash, game, false);
    }
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange, 5));
    game.StepSeconds(1.0f);
    for (const char* value : {"5", "1", "0.5", "0.25", "0.1", "0.05", "0.01"})
        game.GiveChange(engine::Decimal::Parse(value));
    game.StepSeconds(0.5f);
    testing_support::SavePicture("change-on-the-mat");
    SCOPED_TRACE("the change");
    std::vector<Money*> change;
    for (const engine::Ref<Money>& piece : game.PaymentArea().receivedMoney)
        change.push_back(piece.Get());
    ASSERT_EQ(change.size(), 7u);
    ExpectLaidApartInSight(change, game, true);
}

// Every coin lying in a compartment, however large, stays behind the strip with the compartment's label
// and count: its edge nearest the player is no nearer than the strip's far edge.
TEST(LevelRenderTest, CoinsInTheDrawerLeaveTheLabelsInSight) {
    testing_support::LevelSceneHarness game(TwoPlainLevels());
    game.Start();
    game.StartAndWaitForCash();
    for (int i = 0; i < Denominations::Count; ++i) {
        const engine::Decimal value = Denominations::At(i);
        if (!Denominations::IsCoin(value))
            continue;
        SCOPED_TRACE(value.ToString());
        const CashRegisterSlot& slot = game.Slot(value);
        const engine::SceneObject* plate = nullptr;
        for (engine::SceneObject* object : engine::World::Get().Objects())
            if (object->Name() == "Label plate" && object->GetTransform().Parent() == &slot.GetTransform())
                plate = object;
        ASSERT_NE(plate, nullptr);
        const Vector3 strip =
            plate->GetTransform().Position() + Vector3{0, 0, plate->GetTransform().LossyScale().z / 2};
        ASSERT_FALSE(slot.MoneyStack().empty());
        for (const engine::Ref<Money>& coin : slot.MoneyStack()) {
            const Vector3 edge = coin->GetTransform().Position() - Vector3{0, 0, MoneyPieceSize(value).z / 2};
            EXPECT_GE(edge.z, strip.z - 0.0005f) << "a coin over the label";
        }
    }
}

// Steps until the display shows a level for the first time, then checks that the balance, the day and
// "Tap to play" are there: their texts set and drawn (white ink inside each label's rectangle).
void ExpectFirstShownLevelIsComplete() {
    for (int frame = 0; frame < 600; ++frame) {
        const std::uint64_t before = engine::Display::PresentCount();
        engine::World::Get().StepFrames(1);
        auto* ui = engine::World::Get().FindObjectOfType<UIController>();
        if (engine::Display::PresentCount() == before || !ui)
            continue;
        const FramePixels shown = FramePixels::Read();
        for (engine::Label* label : {ui->moneyText.Get(), ui->levelText.Get(), ui->tapToStart.Get()}) {
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->GetSceneObject().Name());
            EXPECT_FALSE(label->text.empty());
            const engine::Rect r = label->GetSceneObject().GetComponent<engine::UiRect>()->ScreenRect();
            const int ink =
                shown.Count({255, 255, 255, 255}, 30, static_cast<int>(r.x), static_cast<int>(r.y),
                            static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height));
            EXPECT_GT(ink, 40);
        }
        return;
    }
    ADD_FAILURE() << "no level was shown";
}

TEST(LevelRenderTest, FirstFrameShownOfAFreshStartAndOfAReloadHasTheHudAndMenuTexts) {
    testing_support::LevelSceneHarness game;
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    RegisterGameScenes();
    engine::World::Get().LoadSceneImmediately("Startup");
    {
        SCOPED_TRACE("fresh start");
        ExpectFirstShownLevelIsComplete();
    }
    engine::World::Get().StepSeconds(1.0f);
    engine::World::Get().LoadScene(engine::World::Get().ActiveSceneName());
    {
        SCOPED_TRACE("reload");
        ExpectFirstShownLevelIsComplete();
    }
}

// The smallest coin lying on the counter, where the customer pays, still spans 4 % of the screen's width:
// large enough to see and to take with a finger.
TEST(LevelRenderTest, EveryCoinOnTheCounterIsLargeEnoughToSeeAndTap) {
    testing_support::LevelSceneHarness game(TwoPlainLevels());
    game.Start();
    game.StartAndWaitForCash();
    const engine::Camera& camera = *game.Input().cam;
    const Vector3 at = game.PaymentArea().GetTransform().Position();
    for (int i = 0; i < Denominations::Count; ++i) {
        const engine::Decimal value = Denominations::At(i);
        if (!Denominations::IsCoin(value))
            continue;
        SCOPED_TRACE(value.ToString());
        const float half = MoneyPieceSize(value).x / 2;
        const float across = engine::Vector3::Distance(camera.WorldToScreenPoint(at - Vector3{half, 0, 0}),
                                                       camera.WorldToScreenPoint(at + Vector3{half, 0, 0}));
        EXPECT_GE(across, 0.04f * static_cast<float>(engine::Screen::Width()));
    }
}

// Pictures of the menu, the payment and the change views at a phone's size and at the reference size, for
// looking at by eye (written to $EC_SCREENSHOT_DIR when set).
TEST(LevelRenderTest, MenuPaymentAndChangeViewsCanBePhotographed) {
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        auto shoot = [&](const char* name) { testing_support::SavePicture(name + ("-" + size)); };
        testing_support::LevelSceneHarness game(
            testing_support::LevelsDocument({R"({"Product": 3, "Price": 13.47, "CashPayment": "1x20"})",
                                             R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
        OffscreenDisplay display(width, height);
        ASSERT_TRUE(display.opened);
        game.Start();
        game.StepSeconds(1.0f);
        shoot("menu");
        game.StartAndWaitForCash();
        game.StepSeconds(0.5f);
        shoot("payment");
        game.PutAllCashAway();
        game.StepUntilState(GameState::RefundChange, 5);
        game.StepSeconds(1.0f);
        shoot("change");
        for (const char* value : {"5", "1", "0.5", "0.01"})
            game.GiveChange(engine::Decimal::Parse(value));
        game.StepSeconds(0.5f);
        shoot("change-given");
    }
}

// A new player's first sale drawn: the cash hint, then the exchange lesson's two pages: page 1's circled
// count over the empty 20s, page 2's lit arrow and the hand between the 50s and the 20s (pictures written to
// $EC_SCREENSHOT_DIR when set).
TEST(LevelRenderTest, ExchangeLessonPagesShowTheCircledCountAndTheLitArrows) {
    testing_support::LevelSceneHarness game(
        testing_support::LevelsDocument({R"({"Product": 1, "Price": 30, "CashPayment": "1x50"})"},
                                        R"({"Cent1": 5, "Cent5": 5, "Cent10": 5, "Cent25": 5, "Cent50": 5,
            "Dollar1": 5, "Dollar5": 2, "Dollar10": 2, "Dollar20": 0, "Dollar50": 0})"));
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened);
    auto shoot = [&](const char* name) {
        game.StepFrames(1);
        testing_support::SavePicture(name);
    };
    game.Start();
    game.StartAndWaitForCash();
    // The cash hint, part-way from the 50 to its compartment.
    game.StepSeconds(1.9f);
    TutorialCanvas& canvas = *game.Controller().tutorialCanvas;
    EXPECT_TRUE(canvas.IsHandShown());
    shoot("cash-hint");
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange, 5));
    game.StepSeconds(0.7f);
    MoneyExchangeTutorialView& panel = *canvas.MoneyExchangeTutorialView;
    ASSERT_TRUE(panel.IsOnFirstPage());
    shoot("exchange-page-1");
    const Rgba8 gold = Rgba8::From(Color::FromHex("#F7B500"));
    const engine::Rect ring = panel.MoneyCountMasks[3]->ScreenRect();
    EXPECT_GT(FramePixels::Read().Count(gold, 40, static_cast<int>(ring.x), static_cast<int>(ring.y),
                                        static_cast<int>(ring.x + ring.width),
                                        static_cast<int>(ring.y + ring.height)),
              100)
        << "the ring round the empty compartment's count";

    game.Tap(testing_support::ScreenCentreOf(*panel.Next));
    // The light shows on the arrows while it runs (they overlap, so it is looked for over all of them).
    int greenLooks = 0;
    for (int look = 0; look < 12; ++look) {
        game.StepSeconds(0.09f);
        engine::Rect area =
            panel.arrowAnimation->arrows[0]->GetSceneObject().GetComponent<engine::UiRect>()->ScreenRect();
        for (const auto& arrow : panel.arrowAnimation->arrows) {
            const engine::Rect r = arrow->GetSceneObject().GetComponent<engine::UiRect>()->ScreenRect();
            const float x1 = std::max(area.x + area.width, r.x + r.width),
                        y1 = std::max(area.y + area.height, r.y + r.height);
            area.x = std::min(area.x, r.x);
            area.y = std::min(area.y, r.y);
            area.width = x1 - area.x;
            area.height = y1 - area.y;
        }
        greenLooks +=
            FramePixels::Read().Count(Rgba8::From(Color::FromHex("#3BD16F")), 40, static_cast<int>(area.x),
                                      static_cast<int>(area.y), static_cast<int>(area.x + area.width),
                                      static_cast<int>(area.y + area.height)) > 40;
        if (look == 3)
            shoot("exchange-page-2");
    }
    EXPECT_GE(greenLooks, 4) << "lit through much of the pass";
    EXPECT_LT(greenLooks, 12) << "dark before each new pass";
}

} // namespace

namespace {

double Luminance(engine::Color c) {
    auto channel = [](float v) {
        const double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text shown in the level's menu stands out from the plate it is written on by at least 4.5 : 1.
TEST(LevelRenderTest, InterfaceTextsContrastWithTheirPlates) {
    testing_support::LevelSceneHarness game(TwoPlainLevels());
    game.Start();
    game.StepSeconds(0.5f);
    for (engine::Label* label : engine::World::Get().FindObjectsOfType<engine::Label>()) {
        // The plate: the nearest opaque image the text lies on, itself or an ancestor.
        const engine::Image* plate = nullptr;
        for (const engine::Transform* t = &label->GetTransform(); t && !plate; t = t->Parent())
            if (auto* image = t->GetSceneObject().GetComponent<engine::Image>();
                image && image->color.a >= 0.9f && image->sprite.IsEmpty())
                plate = image;
        if (!plate || label->color.a < 0.5f)
            continue;
        SCOPED_TRACE(label->GetSceneObject().Name() + " on " + plate->GetSceneObject().Name());
        EXPECT_GE(Contrast(label->color, plate->color), 4.5);
    }
}

// In every language the pills, captions and the prompt keep to one line inside their rectangles,
// shrinking where the words are long ("Zum Spielen tippen").
TEST(LevelRenderTest, OneLineLabelsShrinkToFitInEveryLanguage) {
    for (const char* language : {"English", "German", "French", "Russian", "Portuguese"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride(language));
        testing_support::LevelSceneHarness game(
            testing_support::LevelsDocument({R"({"Product": 1, "Price": 3, "CashPayment": "1x5"})",
                                             R"({"Product": 2, "Price": 4, "CashPayment": "1x5"})"}));
        game.Start();
        game.StepSeconds(0.5f);
        engine::Renderer::BuildFrame(); // lays the labels out
        for (engine::Label* label : engine::World::Get().FindObjectsOfType<engine::Label>()) {
            if (label->wrap != engine::TextWrap::NoWrap || label->text.empty())
                continue;
            SCOPED_TRACE(label->GetSceneObject().Name() + ": " + label->text);
            EXPECT_EQ(label->Layout().lineCount, 1);
            EXPECT_TRUE(label->Layout().fits);
        }
        EXPECT_EQ(game.Ui().tapToStart->Layout().lineCount, 1);
    }
    engine::DeviceInfo::SetLanguageOverride("");
}

} // namespace
