// The weighing: the scale's places, weight and display; the basket's piece sizes; and the whole weighing in
// a real level scene, pieces dragged from the basket onto the scale by the finger.
#include "StoreFixture.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/TutorialCanvas.h"
#include "game/store/Fruit.h"
#include "game/store/FruitBasket.h"
#include "game/store/MapController.h"
#include "game/store/ScaleFeatureSet.h"
#include "game/store/ScaleMachine.h"
#include "game/store/WeightText.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/services/DeviceInfo.h"
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

using engine::Vector3;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

// A scale with three places in a row and loose pieces to put on it.
class ScaleMachineTest : public store_tests::StoreTest {
protected:
    // The base constructor has already reset the world, so the objects made here are the test's
    // own. The scale's places, text, screen and colours are all wired between BeginBuild and
    // EndBuild, before a test calls SetConfig.
    ScaleMachineTest() {
        world().BeginBuild();
        engine::SceneObject& root = engine::CreateObject("Scale");
        scale = &root.AddComponent<ScaleMachine>();
        for (int i = 0; i < 3; ++i)
            scale->positions.emplace_back(
                engine::CreateObject("Place", &root.GetTransform()).GetTransform().GetSceneObject());
        // Puts the places at x = 0, 0.1 and 0.2. The test of the nearest free place depends on
        // this spacing and order.
        for (int i = 0; i < 3; ++i)
            scale->positions[static_cast<std::size_t>(i)]->GetTransform().SetLocalPosition({0.1f * i, 0, 0});
        scale->weightText =
            engine::CreateObject("Text", &root.GetTransform()).AddComponent<engine::TextMesh>();
        scale->screenMesh =
            engine::CreateObject("Screen", &root.GetTransform()).AddComponent<engine::MeshRenderer>();
        // Three different colours let Screen() tell the states apart: yellow for too light, red
        // for too heavy and green for a match.
        scale->yellowMat.color = engine::Color::FromHex("#FFFF00");
        scale->redMat.color = engine::Color::FromHex("#FF0000");
        scale->greenMat.color = engine::Color::FromHex("#00FF00");
        world().EndBuild();
        // Counts each completion instead of setting a flag, so a test can tell a second completion
        // from the first.
        scale->onComplete.AddListener([this] { ++completions; });
    }
    // This replaces the base version, so it has to call it; otherwise the world and the screen
    // size would not be reset after the test.
    void TearDown() override {
        engine::DeviceInfo::SetLanguageOverride("");
        StoreTest::TearDown();
    }
    // The position matters only where a test cares which place is nearest. The world owns the
    // piece, so the reference must not be kept beyond the test.
    Fruit& Piece(float size = 1, Vector3 at = {}) {
        engine::SceneObject& object = engine::CreateObject("Piece");
        object.GetTransform().SetPosition(at);
        Fruit& fruit = object.AddComponent<Fruit>();
        fruit.SetSize(size);
        return fruit;
    }
    // Does what a finished drag does, without the finger. The place is chosen from where the piece
    // lies now, so its starting position decides where it lands, and only then is its weight
    // added.
    void Drop(Fruit& fruit) {
        fruit.MoveTo(scale->GetClosestSlot(fruit));
        scale->IncreaseAmount(fruit);
    }
    engine::Color Screen() const { return scale->screenMesh->material.color; }

    ScaleMachine* scale = nullptr;
    int completions = 0;
};

TEST_F(ScaleMachineTest, TheThirdHalfPoundCompletesOneAndAHalf) {
    ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride("English"));
    // The config gives the kind, the weight of one piece and the target. Two pieces make 1.0,
    // which is too light and leaves the screen yellow; the third makes 1.5 and completes.
    scale->SetConfig({FruitType::Lemon, 0.5f, 1.5f});
    EXPECT_EQ(scale->weightText->text, "0.00 lb");
    Drop(Piece());
    Drop(Piece());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Screen(), scale->yellowMat.color);
    Drop(Piece());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scale->weightText->text, "1.50 lb");
    EXPECT_EQ(Screen(), scale->greenMat.color);
}

// A single piece carries the whole weight in each case. 1.46 and 1.54 are 0.04 from the target and
// match; 1.44 and 1.56 are 0.06 away and do not.
TEST_F(ScaleMachineTest, AWeightWithinFiveHundredthsOfTheTargetMatches) {
    const struct {
        float weight;
        bool matches;
    } cases[] = {{1.46f, true}, {1.44f, false}, {1.54f, true}, {1.56f, false}};
    for (const auto& c : cases) {
        completions = 0;
        // The four cases share one scale, so the expectations also rely on SetConfig starting the
        // weight afresh. If 1.46 stayed on, the next piece of 1.44 would make 2.90 and turn the
        // screen red instead of yellow.
        scale->SetConfig({FruitType::Kiwi, c.weight, 1.5f});
        Drop(Piece());
        EXPECT_EQ(completions, c.matches ? 1 : 0) << c.weight;
        if (!c.matches) {
            EXPECT_EQ(Screen(), c.weight > 1.5f ? scale->redMat.color : scale->yellowMat.color) << c.weight;
        }
    }
}

TEST_F(ScaleMachineTest, TakingAPieceOffCompletesAnOverweightScaleAndFreesItsPlace) {
    scale->SetConfig({FruitType::Orange, 0.5f, 1.0f});
    // All three start at x = 0.2, exactly on the last place. Each piece takes the nearest place
    // still free, so they fill up from the last to the first.
    Fruit& a = Piece(1, {0.2f, 0, 0});
    Fruit& b = Piece(1, {0.2f, 0, 0});
    Fruit& c = Piece(1, {0.2f, 0, 0});
    Drop(a);
    Drop(b);
    // Two halves reach the target of 1.0. The third piece makes 1.5, and taking it off returns to
    // 1.0, which counts as a second completion.
    EXPECT_EQ(completions, 1);
    Drop(c);
    EXPECT_EQ(Screen(), scale->redMat.color);
    // The nearest free places, in turn: the last, the middle, then the first.
    EXPECT_EQ(a.scalePlace, 2);
    EXPECT_EQ(b.scalePlace, 1);
    EXPECT_EQ(c.scalePlace, 0);
    c.PlaceBack();
    scale->DecreaseAmount(c);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(c.IsPlacedOnScale);
    // Its place is free again for the next piece.
    Fruit& d = Piece(1, {0.2f, 0, 0});
    // This piece also starts nearest to the last place, but only the place that was just freed is
    // open to it.
    Drop(d);
    EXPECT_EQ(d.scalePlace, 0);
}

TEST_F(ScaleMachineTest, TheDisplayAndTheBubbleSpeakTheDevicesFormat) {
    ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride("German"));
    scale->SetConfig({FruitType::Potato, 0.5f, 1.5f});
    // The language changes the decimal mark and the unit but not the number: 1.5 stays 1.5 in both
    // kg and lb. The display keeps two decimals, while the bubble drops the trailing zero and the
    // space.
    EXPECT_EQ(scale->weightText->text, "0,00 kg");
    Drop(Piece());
    Drop(Piece());
    Drop(Piece());
    EXPECT_EQ(scale->weightText->text, "1,50 kg");
    EXPECT_EQ(weight_text::Bubble(1.5f), "1,5kg");
    ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride("English"));
    EXPECT_EQ(weight_text::Bubble(1.5f), "1.5lb");
}

// The second argument is a percentage: 10 gives sizes of 1.1 and 0.9, and 20 gives 1.2 and 0.8. Of
// nine pieces three vary, of six only two, and the rest keep size 1. The vectors are compared
// exactly, without a tolerance.
TEST(FruitBasketTest, TheFirstThirdOfThePiecesVaryInSize) {
    EXPECT_EQ(FruitBasket::PieceSizes(9, 10), (std::vector<float>{1.1f, 0.9f, 1.1f, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(FruitBasket::PieceSizes(9, 0), std::vector<float>(9, 1.0f));
    EXPECT_EQ(FruitBasket::PieceSizes(6, 20), (std::vector<float>{0.8f, 1.2f, 1, 1, 1, 1}));
}

// [SECTION] The weighing in a level scene

const char* kScaleLevel =
    R"({"Product": 10002, "Price": 2.4, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1.5}})";

// Builds on GoogleTest's plain fixture, because each test makes a whole level with the harness
// instead of a bare world. The language is set outside the harness, so it is put back here.
class WeighingTest : public ::testing::Test {
protected:
    void TearDown() override { engine::DeviceInfo::SetLanguageOverride(""); }

    static ScaleFeatureSet& Station(LevelSceneHarness& game) { return *game.Controller().scaleFeature; }
    // Drags the first piece still in the basket anywhere toward the scale and lets go.
    static void DragAPieceOn(LevelSceneHarness& game) {
        ScaleFeatureSet& station = Station(game);
        // Skips empty entries and pieces already on the scale, so calling this repeatedly brings
        // over one new piece each time.
        for (const auto& piece : station.fruitBasket->Pieces())
            if (piece && !piece->IsPlacedOnScale) {
                game.Drag(game.ScreenOf(piece->GetTransform().Position()),
                          game.ScreenOf(station.GetScalePosition()));
                // Gives the piece time to settle, so callers can read the weight straight after
                // the call.
                game.StepSeconds(0.4f);
                return;
            }
        // Reached only when the loop found nothing to drag. FAIL returns from the function, which
        // is why this helper has to be void.
        FAIL() << "no piece left in the basket";
    }
};

TEST_F(WeighingTest, ThreePiecesWeighTheTargetAndTheSaleGoesOn) {
    // Set before the level is made, so the display's very first text is already in pounds.
    ASSERT_TRUE(engine::DeviceInfo::SetLanguageOverride("English"));
    LevelSceneHarness game(LevelsDocument({kScaleLevel}));
    game.Start();
    GameController& controller = game.Controller();
    EXPECT_TRUE(controller.IsScaleLevel());
    game.TapToStart();
    ASSERT_TRUE(game.StepUntilState(GameState::MoveFruit, 10));
    EXPECT_TRUE(game.Input().Enabled());
    game.StepSeconds(0.7f);
    ScaleMachine& scale = *Station(game).scaleMachine;
    ASSERT_EQ(Station(game).fruitBasket->Pieces().size(), 9u);
    EXPECT_EQ(scale.weightText->text, "0.00 lb");
    TutorialCanvas& tutorial = *controller.tutorialCanvas;
    EXPECT_TRUE(tutorial.IsHandShown()) << "from the basket to the scale";

    DragAPieceOn(game);
    EXPECT_FLOAT_EQ(scale.collectedWeight, 0.5f);
    EXPECT_FALSE(tutorial.IsHandShown());
    // The hand went away with the first piece and comes back after a pause without another, so the
    // wait has to come before the next drag.
    game.StepSeconds(3.0f);
    EXPECT_TRUE(tutorial.IsHandShown()) << "the reminder 3 s after the piece";
    // A piece dragged off the scale goes back to the basket and weighs no more.
    Fruit* onScale = nullptr;
    for (const auto& piece : Station(game).fruitBasket->Pieces())
        if (piece && piece->IsPlacedOnScale)
            onScale = piece.Get();
    ASSERT_TRUE(onScale);
    const auto at = game.ScreenOf(onScale->GetTransform().Position());
    // The piece's screen position is worked out anew, since it now lies on the scale; 250 pixels
    // to the left is far enough to count as taken off.
    game.Drag(at, at + engine::Vector2{-250, 0});
    game.StepSeconds(0.4f);
    EXPECT_FALSE(onScale->IsPlacedOnScale);
    EXPECT_FLOAT_EQ(scale.collectedWeight, 0.0f);
    EXPECT_TRUE(onScale->GetTransform().IsChildOf(Station(game).fruitBasket->GetTransform()));
    // The scale is back at zero, so it takes three pieces again. After two it holds 1.0 and the
    // state must not have moved on; the third reaches 1.5.
    DragAPieceOn(game);
    DragAPieceOn(game);
    EXPECT_EQ(controller.GetGameState(), GameState::MoveFruit);
    engine::LogCapture log;
    DragAPieceOn(game);
    EXPECT_NE(log.Text().find("Scale Complete!"), std::string::npos);
    EXPECT_EQ(scale.weightText->text, "1.50 lb");
    // Input goes off as soon as the target is met, so no piece can be dragged away while the sale
    // moves on.
    EXPECT_FALSE(game.Input().Enabled());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("scalev1", 0), 1);

    // The bag comes in, the product is shown and the cash follows.
    ASSERT_TRUE(game.StepUntilState(GameState::InsertMoney, 6));
    EXPECT_TRUE(Station(game).fruitBag->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(game.Map().GetProduct()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(tutorial.IsHandShown());
    // The basket may still be visible when the cash stage begins, so it is checked only after this
    // further wait.
    game.StepSeconds(2.0f);
    EXPECT_FALSE(Station(game).fruitBasket->GetSceneObject().ActiveSelf());
    game.WaitForCash();
    game.PutAllCashAway();
    ASSERT_TRUE(game.StepUntilState(GameState::RefundChange, 3));
}

// The remote pairs are handed to the harness as settings from outside the level. The weighed field
// says whether the level is still weighed despite the logged complaint.
struct BadScaleCase {
    const char* name;
    const char* level;
    std::vector<std::pair<std::string, std::string>> remote;
    const char* logged;
    bool weighed;
};

class BadScaleTest : public ::testing::TestWithParam<BadScaleCase> {};

TEST_P(BadScaleTest, IsSoldAsAPlainSaleWithOneLine) {
    const BadScaleCase& c = GetParam();
    // Starts before the harness is made, so a line written while the level is being set up is
    // caught as well as one written by Start.
    engine::LogCapture log;
    LevelSceneHarness game(LevelsDocument({c.level}), c.remote);
    game.Start();
    EXPECT_EQ(game.Controller().IsScaleLevel(), c.weighed);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    // A rejected weighing must still leave a level that can be played: the cash arrives and the
    // station stays out of sight.
    if (!c.weighed) {
        game.StartAndWaitForCash();
        EXPECT_FALSE(game.Controller().scaleFeature->GetSceneObject().ActiveSelf());
    }
}

// With 0.5 a piece, a total of 1.3 lies 0.2 from the nearest sum, 1.5, and so outside the
// tolerance of 0.05. A total of 5 would take ten pieces, and the basket holds nine. The variance
// of 150 is logged too, but that level is still weighed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScaleTest,
    ::testing::Values(
        BadScaleCase{
            "UnknownProduce",
            R"({"Product": 10012, "Price": 2, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1}})",
            {},
            "none of the ten kinds",
            false},
        BadScaleCase{
            "WeightlessPieces",
            R"({"Product": 10001, "Price": 2, "CashPayment": "1x5", "Scale": {"PerPiece": 0, "Total": 1}})",
            {},
            "pieces weigh nothing",
            false},
        BadScaleCase{
            "Unreachable",
            R"({"Product": 10001, "Price": 2, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1.3}})",
            {},
            "no set of the basket's pieces",
            false},
        BadScaleCase{
            "TooHeavyForTheBasket",
            R"({"Product": 10001, "Price": 2, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 5}})",
            {},
            "no set of the basket's pieces",
            false},
        BadScaleCase{
            "VarianceOutOfRange",
            R"({"Product": 10001, "Price": 2, "CashPayment": "1x5", "Scale": {"PerPiece": 0.5, "Total": 1}})",
            {{"scalable_item_variance", "150"}},
            "scalable_item_variance 150",
            true}),
    [](const ::testing::TestParamInfo<BadScaleCase>& p) { return std::string(p.param.name); });

} // namespace
