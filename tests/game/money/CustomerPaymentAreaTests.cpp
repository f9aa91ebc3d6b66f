// The customer's payment area on real scene objects: refusing over-payment, the coin seats, the banknote fan,
// the mark and the tap.
#include "game/money/CustomerPaymentArea.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/Amount.h"

#include <gtest/gtest.h>

namespace {

using engine::Decimal;
using engine::Vector3;

using testing_support::D;

// The tolerance is far below the smallest step checked, 0.001 between stacked banknotes, so
// neighbouring places cannot be mistaken for each other.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class CustomerPaymentAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Input::Reset();
        // A fixed screen size keeps the projected tap position the same on each run.
        engine::Screen::SetSize(1080, 1920);
        engine::World::Get().BeginBuild(); // wired as the scene builder wires it, then awoken
        engine::SceneObject& object = engine::CreateObject("Payment Area");
        object.GetTransform().SetPosition(areaPosition);
        area = &object.AddComponent<CustomerPaymentArea>();
        for (int i = 0; i < CustomerPaymentArea::MaxCoinSeats; ++i) {
            engine::SceneObject& seat = engine::CreateObject("Coin Seat", &object.GetTransform());
            seat.GetTransform().SetPosition(SeatPosition(i));
            area->coinPositions.emplace_back(seat);
        }
        engine::SceneObject& cash = engine::CreateObject("Cash", &object.GetTransform());
        cash.GetTransform().SetPosition(cashPosition);
        area->cashPosition = cash;
        engine::SceneObject& mark = engine::CreateObject("Crossmark", &object.GetTransform());
        area->crossmark = &mark.AddComponent<engine::TextMesh>();
        area->onReceivedChange.AddListener([this](Money& m) { received.push_back(m.value); });
        engine::World::Get().EndBuild();
        // One frame lets the newly built objects start up before a test touches them.
        engine::World::Get().StepFrames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::World::Reset();
    }

    // Seats lie 0.04 apart along x, so seat 2 is at 0.38. None coincides with the area's own
    // position at x = 0.1, which lets the tests tell a seat from the fallback.
    static Vector3 SeatPosition(int i) { return {0.3f + 0.04f * i, 1.1f, -1.0f}; }

    // Pieces are made at the scene root with nothing but a value, so any later position near the
    // area comes from the area itself.
    Money& Piece(const char* value) {
        Money& money = engine::CreateObject(std::string("Money ") + value).AddComponent<Money>();
        money.value = D(value);
        return money;
    }

    const Vector3 areaPosition{0.1f, 1.1f, -1.0f};
    const Vector3 cashPosition{-0.1f, 1.1f, -1.05f};
    CustomerPaymentArea* area = nullptr;
    std::vector<Decimal> received;
};

// A piece is accepted when its value is at most the amount owed, so one equal to the rest is fine:
// 0.30 - 0.25 = 0.05, the 0.1 is refused, and the 0.05 brings it to 0. After that even a 0.01 is
// too much. A refusal leaves the amount as it was and sets the mistake flag.
TEST_F(CustomerPaymentAreaTest, RefusesAnyPieceWorthMoreThanTheChangeStillOwed) {
    struct Step {
        const char* piece;
        bool accepted;
        const char* owedAfter;
    };
    // 0.30 owed: a quarter, a refused dime, a nickel; then the nickel comes back and is given again.
    const Step steps[] = {
        {"0.25", true, "0.05"}, {"0.1", false, "0.05"}, {"0.05", true, "0"}, {"0.01", false, "0"}};
    area->SetChangeToBePaid(D("0.30"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.piece);
        Money& piece = Piece(step.piece);
        const Vector3 before = piece.GetTransform().Position();
        EXPECT_EQ(area->RefundMoney(piece), step.accepted);
        EXPECT_EQ(area->ChangeToBePaid(), D(step.owedAfter));
        // Long enough for an accepted piece to finish moving, so a refused one that had wrongly
        // set off would be noticed.
        engine::World::Get().StepSeconds(0.3f);
        if (!step.accepted)
            ExpectNear(piece.GetTransform().Position(), before); // refused pieces are not moved
    }
    EXPECT_EQ(received, (std::vector<Decimal>{D("0.25"), D("0.05")}));
    EXPECT_EQ(area->receivedMoney.size(), 2u);
    EXPECT_TRUE(area->HadMistake()); // stays set though the change was then given correctly

    // Taking a piece back raises the amount from 0 to 0.05, which makes room for exactly one more
    // 0.05.
    area->IncrementChangeToBePaid(D("0.05")); // the nickel was taken back
    EXPECT_TRUE(area->RefundMoney(Piece("0.05")));
    EXPECT_EQ(area->ChangeToBePaid(), D("0"));
}

// Seats are handed out in order of arrival, not by value, so a 0.5 that comes first gets seat 0.
// The banknote takes the base of the fan and uses no seat.
TEST_F(CustomerPaymentAreaTest, AcceptedPiecesAreLaidOnTheirSeatOrTheFan) {
    area->SetChangeToBePaid(D("100"));
    Money& coin = Piece("0.5");
    Money& note = Piece("20");
    ASSERT_TRUE(area->RefundMoney(coin));
    ASSERT_TRUE(area->RefundMoney(note));
    engine::World::Get().StepSeconds(0.3f);
    ExpectNear(coin.GetTransform().Position(), SeatPosition(0));
    ExpectNear(note.GetTransform().Position(), cashPosition);
}

TEST_F(CustomerPaymentAreaTest, CoinsOfOneValueShareASeatThreeToARow) {
    // Each a little further along z and a coin's thickness higher, so none lies in another's plane.
    const Vector3 offsets[] = {
        {0, 0, 0}, {0, 0.004f, 0.012f}, {0, 0.008f, 0.024f}, {0, 0.012f, 0}, {0, 0.016f, 0.012f}};
    // For the n-th coin, counted from zero, y is 0.004 x n and z is 0.012 x (n mod 3). The fourth
    // coin (n = 3) is thus back at z = 0 but 0.012 higher.
    for (const Vector3& offset : offsets)
        ExpectNear(area->GetNextCoinPosition(D("0.01")), SeatPosition(0) + offset);
    // Other values take the next free seats; the sixth value finds none and goes to the area itself.
    const char* others[] = {"0.05", "0.1", "0.25", "0.5"};
    for (int i = 0; i < 4; ++i)
        ExpectNear(area->GetNextCoinPosition(D(others[i])), SeatPosition(i + 1));
    // 0.10 equals 0.1 as a number, so it becomes the second coin on seat 2 instead of claiming a
    // seat of its own.
    ExpectNear(area->GetNextCoinPosition(D("0.10")), SeatPosition(2) + Vector3{0, 0.004f, 0.012f});
    ExpectNear(area->GetNextCoinPosition(D("0.02")), areaPosition);

    // The reset forgets which value owns which seat, so 0.25, which had seat 3 before, now gets
    // seat 0.
    area->ResetPositionData();
    ExpectNear(area->GetNextCoinPosition(D("0.25")), SeatPosition(0));
}

TEST_F(CustomerPaymentAreaTest, FewerSeatsThanValuesSendTheRestToTheArea) {
    // The number of seats comes from the list itself, not from MaxCoinSeats; once both are taken,
    // a new value falls back to the area's position.
    area->coinPositions.resize(2);
    ExpectNear(area->GetNextCoinPosition(D("0.01")), SeatPosition(0));
    ExpectNear(area->GetNextCoinPosition(D("0.05")), SeatPosition(1));
    ExpectNear(area->GetNextCoinPosition(D("0.1")), areaPosition);
}

// Each call hands out the next place and advances the count. Height grows by 0.001 per note
// without a break, while z is 0.015 x (n mod 10), so note 9 is at 0.135 and note 10 returns to 0,
// still above the others.
TEST_F(CustomerPaymentAreaTest, BanknotesFanOutInGroupsOfTen) {
    std::vector<Vector3> positions;
    for (int i = 0; i < 12; ++i)
        positions.push_back(area->GetNextCashPosition());
    ExpectNear(positions[0], cashPosition);
    ExpectNear(positions[1], cashPosition + Vector3{0, 0.001f, 0.015f});
    ExpectNear(positions[9], cashPosition + Vector3{0, 0.009f, 0.135f});
    ExpectNear(positions[10], cashPosition + Vector3{0, 0.010f, 0}); // the eleventh starts the fan again
    EXPECT_EQ(area->InsertedCashCount(), 12);

    area->ResetPositionData();
    ExpectNear(area->GetNextCashPosition(), cashPosition);
}

// The mark takes 0.2 s to fade in, holds for 0.5 s and fades out over 0.6 s, 1.3 s in total. After
// 1.0 s it is about half transparent; the wide limits allow for frame steps. After 1.6 s its
// object must be inactive again.
TEST_F(CustomerPaymentAreaTest, TheMarkFadesInHoldsAndFadesOut) {
    engine::TextMesh& mark = *area->crossmark;
    EXPECT_FALSE(mark.GetSceneObject().ActiveSelf());
    area->SetChangeToBePaid(D("1"));
    EXPECT_FALSE(area->RefundMoney(Piece("5")));
    EXPECT_TRUE(mark.GetSceneObject().ActiveSelf());
    engine::World::Get().StepSeconds(0.2f);
    EXPECT_NEAR(mark.color.a, 1.0f, 1e-4f);
    engine::World::Get().StepSeconds(0.8f); // 0.5 s held, then half of the fade-out
    EXPECT_GT(mark.color.a, 0.2f);
    EXPECT_LT(mark.color.a, 0.9f);
    engine::World::Get().StepSeconds(0.6f);
    EXPECT_FALSE(mark.GetSceneObject().ActiveSelf());
}

TEST_F(CustomerPaymentAreaTest, RemovedMoneyIsHidden) {
    area->SetChangeToBePaid(D("10"));
    Money& note = Piece("5");
    ASSERT_TRUE(area->RefundMoney(note));
    area->RemoveReceivedMoney();
    // The object is still read after the removal: the money is switched off, not taken out of the
    // scene.
    EXPECT_FALSE(note.GetSceneObject().ActiveSelf());
}

TEST_F(CustomerPaymentAreaTest, ATapOnTheAreaRaisesOnClick) {
    engine::SceneObject& cameraObject = engine::CreateObject("Camera");
    // The camera carries the main camera tag and looks down on the counter, so that a screen point
    // can be traced to the box.
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 2.9f, -2.6f});
    cameraObject.GetTransform().SetEulerAngles({62.8f, 0, 0});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    auto& box = area->GetSceneObject().AddComponent<engine::BoxCollider>();
    box.size = {0.6f, 0.05f, 0.4f};
    area->tapArea = box;
    int clicks = 0;
    area->onClick.AddListener([&clicks] { ++clicks; });

    const Vector3 onArea = camera.WorldToScreenPoint(areaPosition);
    // Press and release are queued at one point and then given three frames to be handled as a
    // tap. The point comes from projecting the area's own position.
    engine::Input::InjectPress({onArea.x, onArea.y});
    engine::Input::InjectRelease({onArea.x, onArea.y});
    engine::World::Get().StepFrames(3);
    EXPECT_EQ(clicks, 1);

    engine::Input::InjectPress({10, 10}); // far from the counter
    engine::Input::InjectRelease({10, 10});
    engine::World::Get().StepFrames(3);
    // The count must stay at 1, which shows that a tap outside the box is ignored and that the
    // first one is not raised again.
    EXPECT_EQ(clicks, 1);
}

} // namespace
