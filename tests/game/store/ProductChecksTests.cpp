// The product checks in a real level scene: the security tag tapped off, and the barcode scanned by
// dragging the scanner onto the price tag and holding it there, in both camera views.
#include "game/level/ApplicationManager.h"
#include "game/level/CameraController.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/BarcodeScanner.h"
#include "game/store/MapController.h"
#include "game/store/Product.h"
#include "game/store/ScannerGun.h"
#include "game/ui/HapticFeedback.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Input.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/ScanFinger.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vector2;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScanFinger;

namespace {

// The levels here are small JSON documents, and the flags pick the checks a sale goes through.
// CashPayment decides how many pieces of cash the tests later count: "1x10" gives one piece, while
// "1x20,1x5" gives two.
const char* kBarcodeLevel = R"({"Product": 18, "Price": 9.99, "CashPayment": "1x10", "Barcode": true})";
const char* kTagLevel = R"({"Product": 21, "Price": 24.99, "CashPayment": "1x20,1x5", "Alarm": true})";
// With both flags set, the tag has to come off before the scan begins. The payment of 55 for a
// price of 54.90 leaves 0.10 of change, so this sale can go on to RefundChange.
const char* kTagAndBarcodeLevel =
    R"({"Product": 14, "Price": 54.9, "CashPayment": "1x50,1x5", "Alarm": true, "Barcode": true})";

// Only for levels without a tag, because it waits for ScanBarcode directly after the start. An
// ASSERT that fails in here leaves only this helper, and the calling test runs on with its failure
// recorded.
void StartToScan(LevelSceneHarness& game) {
    game.TapToStart();
    ASSERT_TRUE(game.StepUntilState(GameState::ScanBarcode, 10));
    // The station slides in.
    game.StepSeconds(0.6f);
}

// A product without a label yields an empty string, so a comparison fails with a readable message
// instead of following a null pointer. The product itself is not checked, so it must already
// exist.
std::string PriceLabel(LevelSceneHarness& game) {
    const engine::TextMesh* label = game.Map().GetProduct()->PriceLabel();
    return label ? label->text : std::string();
}

} // namespace

TEST(BarcodeScanTest, TheHiddenPriceShowsOnceTheLightsAreFull) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    // While the scan is pending the label holds this filler text in place of the price; the same
    // label object is read again after the scan.
    EXPECT_EQ(PriceLabel(game), "Il ? lI");
    EXPECT_TRUE(game.Map().CustomerPayment().empty()) << "no cash before the scan";

    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart()) << "a straight drag onto the tag in the customer view scans";
    // Only the latest pattern can be read back, so the warning given at the start of the scan is
    // checked before time moves on and the success pattern replaces it.
    EXPECT_EQ(HapticFeedback::LastPattern(), HapticPattern::Warning);
    game.StepSeconds(1.25f);
    EXPECT_TRUE(finger.Gun().IsScanCompleted());
    EXPECT_EQ(finger.Gun().LitLeds(), 5);
    EXPECT_EQ(HapticFeedback::LastPattern(), HapticPattern::Success);
    EXPECT_EQ(PriceLabel(game), "$9.99");
    // Completion and release are two separate steps: the full lights bring the price and the cash
    // at once, but the state stays at ScanBarcode until the finger lets go.
    EXPECT_EQ(game.Map().CustomerPayment().size(), 1u) << "the cash comes with the scan";
    EXPECT_EQ(game.Controller().GetGameState(), GameState::ScanBarcode) << "the sale waits for the release";

    finger.Release();
    // Letting go after a completed scan switches input off while the sale moves on. After an early
    // release it stays on, as LettingGoEarlyChangesNothing checks.
    EXPECT_FALSE(game.Input().Enabled());
    ASSERT_TRUE(game.StepUntilState(GameState::InsertMoney, 3));
    // The scanner's object is still given time after InsertMoney is reached, and is expected to be
    // inactive only after this wait.
    game.StepSeconds(1.5f);
    EXPECT_FALSE(game.Controller().barcodeScanner->GetSceneObject().ActiveSelf());
}

// Five lights and a duration of 1: the scan completes after 1.2 s of unbroken contact.
struct HoldCase {
    // The name becomes the suffix of the test's name, so it must be unique among the cases and may
    // hold only characters that GoogleTest accepts there.
    const char* name;
    float seconds;
    bool completes;
};

class ScanHoldTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ScanHoldTest, CompletesAfterTheFullTime) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    finger.HoldFor(GetParam().seconds);
    EXPECT_EQ(finger.Gun().IsScanCompleted(), GetParam().completes);
}

// The two times lie on either side of the 1.2 s limit: 1.1 s is 0.1 s short, and 1.25 s is 0.05 s
// past it. A change to the scan's duration or number of lights means new times here.
INSTANTIATE_TEST_SUITE_P(Hold, ScanHoldTest,
                         ::testing::Values(HoldCase{"ShortOf", 1.1f, false}, HoldCase{"Full", 1.25f, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(BarcodeScanTest, LeavingTheTagStartsTheScanAgain) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    finger.HoldFor(0.9f);
    // Four of the five lights show that the scan is well under way but unfinished, so the break
    // that follows has real progress to lose.
    EXPECT_EQ(finger.Gun().LitLeds(), 4);
    // Off the tag (the finger far down the screen) and back.
    finger.MoveBy({0, -500});
    EXPECT_FALSE(finger.Gun().IsScanning());
    EXPECT_EQ(finger.Gun().LitLeds(), 0);
    finger.MoveBy({0, 500});
    ASSERT_TRUE(finger.WaitForScanStart());
    // Together with the 0.9 s before the break this makes 2.0 s of contact, well over the 1.2 s
    // needed. The scan can only be unfinished here if the count began again from zero.
    finger.HoldFor(1.1f);
    EXPECT_FALSE(finger.Gun().IsScanCompleted()) << "the time before the break does not count";
    // This hold follows the last one without a break, so contact reaches 2.35 s and the scan must
    // be complete.
    finger.HoldFor(1.25f);
    EXPECT_TRUE(finger.Gun().IsScanCompleted());
}

TEST(BarcodeScanTest, LettingGoEarlyChangesNothing) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    ScanFinger finger(game);
    // Taken after the station has come to rest and before the grab, so it is the place the gun has
    // to return to.
    const engine::Vector3 rest = finger.Gun().GetTransform().Position();
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    // Stops 0.2 s short of completion. If the count ran on after the release, the second wait of
    // 1.0 s would carry it past 1.2 s and the checks below would fail.
    game.StepSeconds(1.0f);
    finger.Release();
    // It cannot finish on its way back.
    game.StepSeconds(1.0f);
    EXPECT_FALSE(finger.Gun().IsScanCompleted());
    EXPECT_EQ(finger.Gun().LitLeds(), 0);
    EXPECT_NEAR(engine::Vector3::Distance(finger.Gun().GetTransform().Position(), rest), 0, 1e-4f);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::ScanBarcode);
    EXPECT_EQ(PriceLabel(game), "Il ? lI");
    EXPECT_TRUE(game.Input().Enabled());

    // And it can be grabbed again.
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    game.StepSeconds(1.25f);
    EXPECT_TRUE(finger.Gun().IsScanCompleted());
}

// A finger quick enough to take the gun while its stand is still sliding in: once let go, the gun lies
// on its stand (which has arrived meanwhile), not where the stand was at the grab, and scans as ever.
TEST(BarcodeScanTest, AGunTakenWhileTheStandSlidesInGoesBackOntoTheStand) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    game.TapToStart();
    ASSERT_TRUE(game.StepUntilState(GameState::ScanBarcode, 10));
    // StartToScan is not used here because its longer wait would let the stand arrive before the
    // grab.
    game.StepSeconds(0.1f);
    ScanFinger finger(game);
    const engine::Transform& stand = game.Controller().barcodeScanner->GetTransform();
    // Guards the premise of the test: with the stand already in place, the checks below would pass
    // without trying the case at all.
    ASSERT_GT(std::abs(stand.Position().z - BarcodeScanner::CounterZ), 0.05f)
        << "the stand is still on its way";
    // Kept as a local position because the stand moves on during the drag. TransformPoint later
    // turns it into a world position using the place where the stand has ended up, which a world
    // position stored now could not give.
    const engine::Vector3 onStand = finger.Gun().GetTransform().LocalPosition();
    finger.GrabAndMoveToTag(3);
    finger.Release();
    game.StepSeconds(1.0f);
    EXPECT_NEAR(stand.Position().z, BarcodeScanner::CounterZ, 1e-4f);
    EXPECT_NEAR(
        engine::Vector3::Distance(finger.Gun().GetTransform().Position(), stand.TransformPoint(onStand)), 0,
        1e-4f);

    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    finger.HoldFor(1.25f);
    EXPECT_TRUE(finger.Gun().IsScanCompleted());
}

TEST(BarcodeScanTest, ANaturalDragScansInTheCounterViewToo) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    // As after a weighing: the camera looks down onto the counter.
    game.Controller().MoveCameraToGamePosition();
    // Gives the camera time to move before the finger is made and the drag starts.
    game.StepSeconds(0.6f);
    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    game.StepSeconds(1.25f);
    EXPECT_TRUE(finger.Gun().IsScanCompleted());
}

TEST(BarcodeScanTest, TheHintShowsUntilTheFirstScanIsReleased) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel, kBarcodeLevel}));
    game.Start();
    StartToScan(game);
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    EXPECT_TRUE(tutorial.IsHandShown()) << "from the scanner to the tag";
    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    EXPECT_FALSE(tutorial.IsHandShown());
    game.StepSeconds(1.25f);
    EXPECT_TRUE(tutorial.IsHandShown()) << "back to the scanner's place";
    // Completing the scan does not yet count as having learned it. The flag is stored on release,
    // so until then the hand can still show the way back.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("barcodev2", 0), 0);
    finger.Release();
    EXPECT_FALSE(tutorial.IsHandShown());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("barcodev2", 0), 1);
}

TEST(BarcodeScanTest, NoHintOnceTheFirstScanWasReleased) {
    LevelSceneHarness game(LevelsDocument({kBarcodeLevel}));
    // Stored before Start, so the level begins with the hint already marked as learned.
    engine::KeyValueStore::Instance().SetInt("barcodev2", 1);
    game.Start();
    StartToScan(game);
    EXPECT_FALSE(game.Controller().tutorialCanvas->IsHandShown());
}

TEST(ProductAlarmTest, TheTagComesOffWithATapAndOnlyThen) {
    LevelSceneHarness game(LevelsDocument({kTagLevel}));
    game.Start();
    game.TapToStart();
    ASSERT_TRUE(game.StepUntilState(GameState::ProductAlarmRemoval, 10));
    TutorialCanvas& tutorial = *game.Controller().tutorialCanvas;
    EXPECT_TRUE(tutorial.IsHandShown());
    const Vector2 tag = game.ScreenOf(game.Map().productAlarmPosition());
    // Both points are in screen pixels, since ScreenOf projects the tag's world position, and a
    // distance of under two pixels is accepted.
    EXPECT_LT(Vector2::Distance(tutorial.HandScreenPosition(), tag), 2.0f) << "the fingertip on the tag";
    EXPECT_TRUE(game.Map().CustomerPayment().empty());

    // A tap beside the product does nothing.
    game.Tap(tag + Vector2{-300, 200});
    game.StepSeconds(0.5f);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::ProductAlarmRemoval);
    EXPECT_TRUE(tutorial.IsHandShown());

    // The capture begins after the tap that missed, so the line found below belongs to the tap on
    // the tag.
    engine::LogCapture log;
    game.Tap(tag);
    EXPECT_NE(log.Text().find("HIT PRODUCT ALARM!"), std::string::npos);
    EXPECT_FALSE(tutorial.IsHandShown());
    ASSERT_TRUE(game.StepUntilState(GameState::InsertMoney, 5));
    EXPECT_EQ(game.Map().CustomerPayment().size(), 2u);
}

TEST(ProductAlarmTest, TagThenScanThenCash) {
    LevelSceneHarness game(LevelsDocument({kTagAndBarcodeLevel, kTagLevel}));
    game.Start();
    game.TapToStart();
    ASSERT_TRUE(game.StepUntilState(GameState::ProductAlarmRemoval, 10));
    // The scanner stays inactive while the tag is still on, even though this level has a barcode
    // to scan.
    EXPECT_FALSE(game.Controller().barcodeScanner->GetSceneObject().ActiveSelf());
    game.Tap(game.ScreenOf(game.Map().productAlarmPosition()));
    ASSERT_TRUE(game.StepUntilState(GameState::ScanBarcode, 3));
    EXPECT_EQ(PriceLabel(game), "Il ? lI");
    // Taking the tag off brings no cash when a scan is still to come; in a level with only the
    // tag, the payment follows directly.
    EXPECT_TRUE(game.Map().CustomerPayment().empty());
    game.StepSeconds(0.6f);
    ScanFinger finger(game);
    finger.GrabAndMoveToTag();
    ASSERT_TRUE(finger.WaitForScanStart());
    game.StepSeconds(1.25f);
    EXPECT_EQ(game.Map().CustomerPayment().size(), 2u);
    finger.Release();
    ASSERT_TRUE(game.StepUntilState(GameState::InsertMoney, 3));
    // Carries the sale through to the change, to show that the two checks in a row leave the rest
    // of the sale working.
    game.WaitForCash();
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange, 3));
}
