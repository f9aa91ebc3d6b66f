// Tests for the fruit mini-game on the real level scene: the offer accepted with a tap, the gate held open
// with a real press and let go, the produce poured by the physics on the stepped clock. They assert
// outcomes (states, reports, where pieces ended up), never exact positions.
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/level/ObjectPooler.h"
#include "game/modes/BucketController.h"
#include "game/modes/FlowFruit.h"
#include "game/modes/FruitBenchController.h"
#include "game/modes/FruitSpawner.h"
#include "game/modes/FruitsBlocker.h"
#include "game/modes/FruitsMechanicController.h"
#include "game/modes/FruitsMechanicLostView.h"
#include "game/modes/FruitsMechanicOfferView.h"
#include "game/modes/FruitsMechanicProcessor.h"
#include "game/modes/FruitsMechanicWonView.h"
#include "game/modes/IndicatorController.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/Localiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Display.h"
#include "platform/render/Input.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/Pictures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::LevelSceneHarness;

// Builds a day of two levels: the fruit level with the given duration in seconds and fruit, then
// an ordinary cash sale of 10 paid with one 20. The failure times worked out further down count on
// the default duration of 20, so changing it here moves them too.
std::string FruitDay(int duration = 20, int fruit = 10005) {
    const std::string fruitLevel = R"({"Product": 0, "Price": 0, "FruitsMechanic": {"Duration": )" +
                                   std::to_string(duration) + R"(, "Reward": 15, "Fruit": )" +
                                   std::to_string(fruit) + "}}";
    return testing_support::LevelsDocument(
        {fruitLevel, R"({"Product": 1, "Price": 10, "CashPayment": "1x20"})"});
}

// The harness is a member, so it is built before SetUp opens the in-memory analytics and destroyed
// after TearDown closes it. The level scene itself starts only when a test calls game.Start(), by
// which time the reports are being recorded. The scene accessors look their objects up again on
// each call.
class FruitMechanicTest : public ::testing::Test {
protected:
    void SetUp() override { _analytics = &engine::AnalyticsService::OpenInMemory(); }
    void TearDown() override { engine::AnalyticsService::Close(); }

    FruitsMechanicController& Mechanic() const { return *game.Controller().fruitsMechanic; }
    FruitsMechanicProcessor& Panel() const { return *game.Controller().fruitsMechanicProcessor; }
    IndicatorController& Needle() const { return *Mechanic().indicatorController; }
    ObjectPooler& Pool() const { return *ObjectPooler::instance; }

    // Both the kind and the name must match, so a record of another kind that happens to carry the
    // same name is not counted.
    int Reports(std::string_view name) const {
        int count = 0;
        for (const engine::AnalyticsRecord& record : _analytics->Records())
            count += record.kind == engine::AnalyticsKind::Event && record.name == name ? 1 : 0;
        return count;
    }
    // Counts over the whole pool, not over activePooledObjects: a piece that is out of play still
    // counts while its object is active. Empty pool slots are skipped.
    int PiecesShown() const {
        int shown = 0;
        for (const auto& piece : Pool().pooledObjects)
            shown += piece && piece->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // The centre of a card's button, once it can be tapped.
    void TapButton(const engine::Ref<engine::Button>& button) {
        // The button reference itself is tested first, so a card that has not set its button yet
        // simply keeps the wait going. As with the other void helpers here, a failed ASSERT
        // returns from the helper and not from the test that called it.
        ASSERT_TRUE(game.StepUntil(
            [&] { return button && button->interactable && button->GetSceneObject().ActiveInHierarchy(); }));
        game.StepSeconds(0.3f); // fully faded in
        const engine::Rect area = button->GetSceneObject().GetComponent<engine::UiRect>()->ScreenRect();
        game.Tap({area.x + area.width / 2, area.y + area.height / 2});
    }
    // The level started, the offer accepted, the first 15 pieces poured: the player may hold.
    void StartPouring() {
        // The order follows the game's own flow: the start tap brings up the offer, accepting it
        // begins the first pour, and the FruitMechanic state comes when that pour is done. Input
        // is waited for separately, because a press made while it is still disabled would not be a
        // hold.
        game.Start();
        game.TapToStart();
        TapButton(Panel().offerView->acceptButton);
        ASSERT_TRUE(game.StepUntilState(GameState::FruitMechanic, 10));
        ASSERT_TRUE(game.StepUntil([&] { return game.Input().Enabled(); }, 5));
    }
    // Projects the bucket's present world position onto the screen at each call, so the press and
    // the release land on it wherever the camera shows it.
    engine::Vector2 HoldPoint() const {
        return game.ScreenOf(Mechanic().bucketController->GetTransform().Position());
    }
    // A delay of 0 makes the event due at once, and the one frame stepped afterwards lets the game
    // handle it. The pointer then stays down until Release, however long the test steps in
    // between.
    void Press() {
        engine::Input::Schedule({engine::PointerEventType::Press, HoldPoint()}, 0);
        game.StepFrames(1);
    }
    void Release() {
        engine::Input::Schedule({engine::PointerEventType::Release, HoldPoint()}, 0);
        game.StepFrames(1);
    }
    // Degrees the needle has turned from its rest.
    float Swept() const {
        // std::fmod keeps the sign of its first argument, so 720 is added to keep that positive.
        // With the rest at 100° and the needle at 45°: 45 - 100 + 720 = 665, which leaves 305. The
        // result stays below 360, so a full turn reads as 0 again.
        return std::fmod(Needle().NeedleAngle() - Needle().defaultRotation.EulerAngles().z + 720.0f, 360.0f);
    }
    // Holds until the needle has turned `degrees` from its rest, then lets go and waits for the gate.
    void HoldUntilSwept(float degrees) {
        // The sweep is measured from the rest and not from where this hold began, so a second hold
        // in the same test names the total angle. isPlay is required as well, so that an angle
        // left over from an earlier hold does not end the wait before the needle is running.
        Press();
        ASSERT_TRUE(game.StepUntil([&] { return Needle().isPlay && Swept() >= degrees; }, 40));
        Release();
        game.StepSeconds(FruitsBlocker::MoveDuration + 0.1f);
    }
    // Moves the needle and its recorded rest together. Swept() measures from defaultRotation, so
    // turning the transform alone would make it report an angle before any sweep. Call it before
    // the press.
    void RestNeedleAt(float degrees) {
        Needle().GetTransform().SetRotation(engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
        Needle().defaultRotation = Needle().GetTransform().Rotation();
    }

    LevelSceneHarness game{FruitDay()};
    engine::MemoryAnalyticsService* _analytics = nullptr;
};

TEST_F(FruitMechanicTest, TheFirstPourIsFifteenPiecesThenTheHoldHint) {
    game.Start();
    game.TapToStart();
    TapButton(Panel().offerView->acceptButton);
    ASSERT_TRUE(game.StepUntilState(GameState::FirstFruitSpawn, 5));
    EXPECT_EQ(Reports("weighing_vegetables_started"), 1);
    EXPECT_EQ(PiecesShown(), 1) << "the first piece falls at once";
    // 0.16 s is just past the second piece's time and well before a third would be due at 0.30 s.
    // At this pace the fifteenth falls 14 × 0.15 = 2.1 s after the first, inside the 5 s limit
    // below.
    game.StepSeconds(0.16f);
    EXPECT_EQ(PiecesShown(), 2) << "the next 0.15 s later";
    ASSERT_TRUE(game.StepUntilState(GameState::FruitMechanic, 5));
    EXPECT_EQ(PiecesShown(), 15);
    TutorialCanvas& hint = *game.Controller().tutorialCanvas;
    EXPECT_TRUE(hint.IsHandShown());
    EXPECT_TRUE(hint.tapAndHoldText->GetSceneObject().ActiveSelf());
    EXPECT_EQ(hint.tapAndHoldText->text, Localiser::Get(LocalisationKey::TAP_AND_HOLD));
    EXPECT_FALSE(hint.tapAndHoldText->text.empty());
    EXPECT_FALSE(game.Controller().cashRegister && game.Controller().GetCustomer())
        << "no customer on this level";
}

// Produce in the hopper rests on its chute against the closed gate; produce that has dropped into the
// bucket's mouth (layer 0) no longer meets the hopper at all.
TEST_F(FruitMechanicTest, OnlyProduceStillInTheHopperRestsOnIt) {
    // All fifteen pieces start out held by the gate. One of them is then moved to the default
    // layer by hand, which changes nothing but its layer, so its fall can be put down to the layer
    // and not to the gate opening.
    StartPouring();
    std::vector<engine::SceneObject*> waiting;
    for (const auto& piece : Pool().pooledObjects)
        if (piece && piece->ActiveSelf())
            waiting.push_back(piece.Get());
    // Fatal on purpose: front() and the loops below rely on the list being filled, and a shorter
    // list would let them pass while checking less.
    ASSERT_EQ(waiting.size(), 15u);
    const engine::Transform& gate = Mechanic().fruitsBlocker->GetTransform();
    for (engine::SceneObject* piece : waiting) {
        EXPECT_EQ(piece->Layer(), FlowFruit::HopperLayer);
        EXPECT_GT(piece->GetTransform().Position().y, gate.Position().y - 0.1f) << "held in the hopper";
    }
    engine::SceneObject& dropped = *waiting.front();
    dropped.SetLayer(FlowFruit::DefaultLayer);
    game.StepSeconds(1.0f);
    EXPECT_LT(dropped.GetTransform().Position().y, gate.Position().y - 0.25f) << "fell through the hopper";
    // Starts at 1 because index 0 is the piece that was dropped. The others must stay up even
    // though the pile has lost a piece and a whole second has passed.
    for (std::size_t i = 1; i < waiting.size(); ++i)
        EXPECT_GT(waiting[i]->GetTransform().Position().y, gate.Position().y - 0.1f) << "still held";
}

TEST_F(FruitMechanicTest, ReleasingBeforeTheZoneGoesOnAndInItWinsWithTheProduceOnTheCounter) {
    StartPouring();
    // The needle stops outside the green quarter, which runs from 0° to 90°, so this release is
    // reported but decides nothing.
    HoldUntilSwept(20); // 120°
    EXPECT_EQ(Reports("weighing_vegetables_release"), 1);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::FruitMechanic) << "play goes on";
    EXPECT_FALSE(game.Controller().tutorialCanvas->IsHandShown()) << "the sweep hid the hint";

    // From 100° the needle enters the green quarter after 260°; 45° is 305° from the rest.
    const float lead =
        IndicatorController::SweepDegrees / Needle().duration * (FruitsBlocker::MoveDuration + 0.03f);
    // The needle goes on turning while the gate comes down, so the hold ends early by that much.
    // At 370° in 20 s it turns 18.5° a second, which makes each 0.1 s of closing worth 1.85°. The
    // 8° allowed below is therefore about 0.4 s of turning.
    HoldUntilSwept(305 - lead);
    EXPECT_NEAR(Needle().NeedleAngle(), 45, 8);
    EXPECT_EQ(Reports("weighing_vegetables_continue"), 1);
    EXPECT_EQ(game.Controller().GetGameState(), GameState::End);
    ASSERT_TRUE(game.StepUntil([&] { return Panel().wonView->IsShown(); }, 10));
    EXPECT_EQ(Reports("weighing_vegetables_level_completed"), 1);
    // A disabled collider is what marks a piece that has hopped to the counter; pieces still lying
    // in the pile keep theirs enabled.
    int hopped = 0;
    for (const auto& piece : Pool().pooledObjects)
        hopped +=
            piece && piece->ActiveSelf() && !piece->GetComponent<engine::SphereCollider>()->Enabled() ? 1 : 0;
    const std::size_t spots = Mechanic().fruitBenchController->targetList.size();
    EXPECT_EQ(hopped, static_cast<int>(std::min(spots, Pool().activePooledObjects.size())));
}

TEST_F(FruitMechanicTest, HoldingOnFailsOnceTheNeedleLeavesTheZoneAndARestartPoursAfresh) {
    StartPouring();
    // The listener is added after StartPouring, so the first pour is not counted and the total of
    // 2 at the end stands for the two restarts alone.
    int spawnStates = 0;
    game.Controller().OnGameStateChanged.AddListener(
        [&spawnStates](GameState state) { spawnStates += state == GameState::FirstFruitSpawn ? 1 : 0; });
    // The zone ends at 90°. From 100° the needle turns 260 + 90 = 350°, about 18.9 s at 370° in 20
    // s; from 80° it turns 10°, about 0.54 s. The gate's rise and the sweep's delay come on top of
    // both.
    struct Case {
        float rest;
        // Game seconds from the press to the failure: the gate's rise, the sweep's delay, the turn.
        float failAfter;
    } cases[] = {
        // Resting outside the zone it turns 260° into it and 90° through it.
        {100, FruitsBlocker::MoveDuration + IndicatorController::SweepDelay + 350.0f / 370.0f * 20},
        // Resting inside it, it fails as soon as it leaves it.
        {80, FruitsBlocker::MoveDuration + IndicatorController::SweepDelay + 10.0f / 370.0f * 20},
    };
    BucketController& bucket = *Mechanic().bucketController;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        RestNeedleAt(c.rest);
        // Taken before the press, since the expected time includes the gate's rise. The failure
        // comes while the finger is still down, so it is lifted before the restart button is
        // tapped.
        const double pressedAt = engine::Time::GameTime();
        Press();
        ASSERT_TRUE(game.StepUntilState(GameState::End, 30));
        EXPECT_NEAR(engine::Time::GameTime() - pressedAt, c.failAfter, 0.1);
        EXPECT_FALSE(bucket.bucketBase->ActiveSelf());
        EXPECT_TRUE(bucket.breakBucketObj);
        Release();
        TapButton(Panel().lostView->restartButton);
        ASSERT_TRUE(game.StepUntilState(GameState::FruitMechanic, 10));
        EXPECT_TRUE(bucket.bucketBase->ActiveSelf()) << "the whole bucket is back";
        EXPECT_FALSE(bucket.breakBucketObj);
        EXPECT_EQ(PiecesShown(), 15) << "the lost attempt's pieces went before the new pour";
    }
    EXPECT_EQ(spawnStates, 2);
    EXPECT_EQ(Reports("weighing_vegetables_failed"), 2);
}

// The hold of 0.1 s ends while the gate is still rising. The second stepped afterwards gives a
// late sweep time to show itself, and the needle must still be at its rest of 100°.
TEST_F(FruitMechanicTest, ATouchShorterThanTheGatesRiseNeverStartsTheNeedle) {
    StartPouring();
    Press();
    game.StepSeconds(0.1f);
    Release();
    game.StepSeconds(1);
    EXPECT_FALSE(Needle().isPlay);
    EXPECT_NEAR(Needle().NeedleAngle(), 100, 0.01f);
    EXPECT_EQ(Reports("weighing_vegetables_release"), 1) << "the closed gate still checks the needle";
    EXPECT_EQ(game.Controller().GetGameState(), GameState::FruitMechanic);
}

TEST_F(FruitMechanicTest, AOneSecondHoldPoursAPieceEveryFifthOfASecond) {
    StartPouring();
    const int before = PiecesShown();
    Press();
    game.StepSeconds(1);
    // Counted before letting go, so pieces falling while the gate closes are left out. The
    // difference is a true count because 15 + 5 = 20 stays under the pool's size and no piece has
    // to be used twice.
    const int poured = PiecesShown() - before;
    Release();
    EXPECT_GE(poured, 4);
    EXPECT_LE(poured, 5);
}

TEST_F(FruitMechanicTest, PastThirtyInPlayTheOldestPieceFallsAgain) {
    StartPouring();
    // Spawned directly and without stepping a frame: 15 from the pour and 15 here fill the pool
    // exactly, so the next call has no unused piece to take.
    for (int i = 0; i < 15; ++i)
        Mechanic().SpawnFruit();
    ASSERT_EQ(PiecesShown(), ObjectPooler::PoolSize);
    // A reference is kept because the next spawn moves this piece from the front of the list to
    // the back. The number shown stays the same; the piece's return above the spawner is what
    // proves it was used again.
    const engine::Ref<engine::SceneObject> oldest = Pool().activePooledObjects.front();
    Mechanic().SpawnFruit();
    EXPECT_EQ(PiecesShown(), ObjectPooler::PoolSize);
    EXPECT_EQ(Pool().activePooledObjects.back(), oldest);
    EXPECT_NEAR(oldest->GetTransform().Position().x, Mechanic().fruitSpawner->GetTransform().Position().x,
                1e-4f);
}

// Two limits are checked together: the number of counter places caps the hops, and a piece out of
// play does not take one of them. The fallen piece is picked before it is moved, since it leaves
// activePooledObjects once it is down.
TEST_F(FruitMechanicTest, OnlyAsManyPiecesAsCounterPlacesHopAndNoneFromTheFloor) {
    StartPouring();
    // One piece put down on the counter beside the gauge: on the floor, it is out of play.
    const engine::Ref<engine::SceneObject> fallen = Pool().activePooledObjects.front();
    fallen->GetTransform().SetPosition(Mechanic().bucketController->GetTransform().Position() +
                                       engine::Vector3{0.45f, -0.2f, 0});
    game.StepSeconds(1);
    for (const auto& piece : Pool().activePooledObjects)
        EXPECT_NE(piece, fallen);
    // A needle resting inside the zone: a short press wins at once.
    RestNeedleAt(30);
    // Releasing has to wait for isPlay: a touch that ends during the gate's rise never starts the
    // needle. Resting at 30°, the needle has 60° of zone ahead, more than 3 s of turning.
    Press();
    ASSERT_TRUE(game.StepUntil([&] { return Needle().isPlay; }, 2));
    Release();
    ASSERT_TRUE(game.StepUntil([&] { return Panel().wonView->IsShown(); }, 10));
    int hopped = 0;
    for (const auto& piece : Pool().pooledObjects)
        hopped +=
            piece && piece->ActiveSelf() && !piece->GetComponent<engine::SphereCollider>()->Enabled() ? 1 : 0;
    const std::size_t spots = Mechanic().fruitBenchController->targetList.size();
    // With no more pieces than places, the next check would hold even if nothing limited the hops,
    // so the surplus is made certain first.
    ASSERT_GT(Pool().activePooledObjects.size(), spots);
    EXPECT_EQ(hopped, static_cast<int>(spots));
    EXPECT_TRUE(fallen->GetComponent<engine::SphereCollider>()->Enabled()) << "the fallen piece stays put";
}

TEST_F(FruitMechanicTest, AWinLeavesTheBalanceAndTheDrawerAsTheyWere) {
    StartPouring();
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // Joins the ten drawer counts and the balance into one string, so a single comparison covers
    // them and a failure prints both sides. A key that does not exist reads "none", which keeps it
    // apart from a stored 0.
    const auto snapshot = [&store] {
        std::string keys;
        for (const char* value : {"0.01", "0.05", "0.1", "0.25", "0.5", "1", "5", "10", "20", "50"}) {
            const std::string key = std::string("MoneyInRegister_") + value;
            keys += key + "=" + (store.HasKey(key) ? std::to_string(store.GetInt(key)) : "none") + " ";
        }
        return keys + "moneyv3=" + store.GetString("moneyv3", "none");
    };
    // Taken once the level is running, so anything written by the start is already in it. The
    // level names a reward of 15, and leaving through the continue button must not add it.
    const std::string before = snapshot();
    RestNeedleAt(30);
    Press();
    ASSERT_TRUE(game.StepUntil([&] { return Needle().isPlay; }, 2));
    Release();
    TapButton(Panel().wonView->continueButton);
    EXPECT_EQ(Reports("weighing_vegetables_offer_skipped"), 1);
    ASSERT_TRUE(game.PlayThroughLevelEnd());
    EXPECT_EQ(snapshot(), before);
}

} // namespace

namespace {

// Pictures of the pour, for looking at the pile by eye: the first pour in the hopper, a few seconds of
// holding, and the pile settled after letting go.
TEST_F(FruitMechanicTest, ThePourCanBePhotographed) {
    // Without a folder there is nowhere to write, and without an offscreen display nothing to draw
    // with. Both cases skip the test instead of failing it. The display is opened before the pour
    // begins.
    if (!testing_support::PictureFolder())
        GTEST_SKIP() << "set EC_SCREENSHOT_DIR to write the pictures";
    std::string error;
    if (!engine::Display::Open({.mode = engine::DisplayMode::Offscreen}, &error))
        GTEST_SKIP() << "no offscreen display: " << error;
    StartPouring();
    testing_support::SavePicture("fruit-first-pour");
    Press();
    // Four seconds turn the needle by 74° at most, far from the 350° at which a hold fails, so the
    // letting go below leaves the level in play and the pile can settle.
    game.StepSeconds(4);
    testing_support::SavePicture("fruit-pouring");
    Release();
    game.StepSeconds(2);
    testing_support::SavePicture("fruit-settled");
    engine::Display::Close();
}

} // namespace
