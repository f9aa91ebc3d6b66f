// The exchange lesson: when the drawer lacks the banknote the change needs, a new player gets a two-page
// panel; Next gives the drawer back, which then takes only the exchange the panel shows; the panel opens
// again after each piece given until that exchange is made, and never again in a later level.
#include "game/level/AutoPlayer.h"
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/TutorialCanvas.h"
#include "game/services/Localiser.h"
#include "game/ui/MoneyExchangeTutorialView.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/UiPoints.h"

#include <gtest/gtest.h>

using engine::Decimal;
using engine::Vector2;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;
using testing_support::ScreenCentreOf;

namespace {

// No 20s and no 50s: the customer's 50 is the only banknote above 20.
const char* kNoTwenties = R"({"Cent1": 5, "Cent5": 5, "Cent10": 5, "Cent25": 5, "Cent50": 5,
                              "Dollar1": 5, "Dollar5": 2, "Dollar10": 2, "Dollar20": 0, "Dollar50": 0})";

int StoredExchangeFlag() {
    return engine::KeyValueStore::Instance().GetInt("exhangeTutorial", 0);
}

struct Lesson {
    LevelSceneHarness& game;
    TutorialCanvas& canvas() const { return *game.Controller().tutorialCanvas; }
    MoneyExchangeTutorialView& panel() const { return *canvas().MoneyExchangeTutorialView; }
    int Count(const char* value) const { return game.Drawer().GetCurrentMoneyCount(Decimal::Parse(value)); }
    void TapNext() const {
        game.Tap(ScreenCentreOf(*panel().Next));
        game.StepSeconds(0.1f);
    }
    // How many of the arrows are lit now.
    int GreenArrows() const {
        int green = 0;
        for (const auto& arrow : panel().arrowAnimation->arrows)
            green += arrow->sprite == panel().arrowAnimation->greenArrow ? 1 : 0;
        return green;
    }
};

// How far the point is off the way between two screen points.
float OffTheWay(Vector2 from, Vector2 to, Vector2 at) {
    return Vector2::Distance(from, at) + Vector2::Distance(at, to) - Vector2::Distance(from, to);
}

} // namespace

TEST(ExchangeTutorialTest, TwentyOwedWithOnlyAFiftyOpensThePanelAndTakesOnlyThatExchange) {
    LevelSceneHarness game(
        LevelsDocument({R"({"Product": 1, "Price": 30, "CashPayment": "1x50"})"}, kNoTwenties));
    game.Start();
    game.PlayToChange();
    Lesson lesson{game};
    MoneyExchangeTutorialView& panel = lesson.panel();

    // Page 1, the drawer off until Next.
    ASSERT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.IsOnFirstPage());
    EXPECT_EQ(panel.ExchangeValue(), Decimal(50));
    EXPECT_EQ(panel.LackingValue(), Decimal(20));
    EXPECT_EQ(panel.Step1Body->text, "Oh no, there are no $20 bills left in your drawer!");
    EXPECT_EQ(panel.Step1Footer->text, Localiser::Get(LocalisationKey::TUTORIAL_MONEY_EXCHANGE_FOOTER_1));
    EXPECT_EQ(StoredExchangeFlag(), 1);
    EXPECT_FALSE(game.Input().Enabled());
    EXPECT_FALSE(lesson.canvas().IsHandShown()) << "the give-change hand gave way to the panel";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panel.MoneyCountMasks[static_cast<std::size_t>(i)]->GetSceneObject().ActiveSelf(), i == 3)
            << i;
    EXPECT_LT(Vector2::Distance(panel.MoneyCountMasks[3]->ScreenPosition(),
                                lesson.canvas().GetPositionForCashSlot(Decimal(20))),
              1.0f);

    // Page 2: the drawer back, the hand from the 50s to the 20s, a light running along the arrows.
    lesson.TapNext();
    EXPECT_FALSE(panel.IsOnFirstPage());
    EXPECT_TRUE(panel.Step2->ActiveInHierarchy());
    EXPECT_EQ(panel.Step2Body->text, "Drag a $50 bill onto the $20 slot to break it into smaller money.");
    EXPECT_TRUE(game.Input().Enabled());
    const Vector2 fifty = lesson.canvas().GetPositionForCashSlot(Decimal(50));
    const Vector2 twenty = lesson.canvas().GetPositionForCashSlot(Decimal(20));
    int mostGreen = 0, everGreen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.StepFrames(1);
        ASSERT_TRUE(lesson.canvas().IsHandShown());
        EXPECT_LT(OffTheWay(fifty, twenty, lesson.canvas().HandScreenPosition()), 2.0f) << frame;
        mostGreen = std::max(mostGreen, lesson.GreenArrows());
        everGreen += lesson.GreenArrows();
    }
    EXPECT_EQ(mostGreen, 1) << "one arrow green at a time";
    EXPECT_GT(everGreen, 0);

    // Any other exchange is refused; the panel's goes through and ends the lesson.
    game.DragBetweenSlots(Decimal(50), Decimal(10));
    game.StepSeconds(0.5f);
    EXPECT_EQ(lesson.Count("50"), 1);
    EXPECT_EQ(lesson.Count("10"), 2);
    EXPECT_TRUE(panel.IsShown());
    game.DragBetweenSlots(Decimal(50), Decimal(20));
    game.StepSeconds(0.5f);
    EXPECT_EQ(lesson.Count("50"), 0);
    EXPECT_EQ(lesson.Count("20"), 2);
    EXPECT_EQ(lesson.Count("10"), 3);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(lesson.canvas().IsHandShown());
    EXPECT_FALSE(panel.arrowAnimation->IsAnimating());
    // The drawer's other exchanges are free again.
    game.DragBetweenSlots(Decimal(10), Decimal(5));
    game.StepSeconds(0.5f);
    EXPECT_EQ(lesson.Count("5"), 4);
    game.GiveChange(Decimal(20));
    EXPECT_TRUE(game.StepUntilState(GameState::End, 3));

    // Every shipped language writes the two values where its texts carry 20 and 5.
    for (const char* language : {"English", "Dutch", "French", "German", "Italian", "Polish", "Portuguese",
                                 "Russian", "Spanish", "Turkish"}) {
        SCOPED_TRACE(language);
        Localiser::Init(*engine::LanguageFromName(language));
        lesson.canvas().ShowMoneyExchange(Decimal(50), Decimal(20), {});
        const std::string& page1 = panel.Step1Body->text;
        const std::string& page2 = panel.Step2Body->text;
        EXPECT_NE(page1.find("20"), std::string::npos) << page1;
        EXPECT_EQ(page1.find('5'), std::string::npos) << page1;
        EXPECT_NE(page2.find("50"), std::string::npos) << page2;
        EXPECT_NE(page2.find("20"), std::string::npos) << page2;
        EXPECT_EQ(page2.find('{'), std::string::npos) << page2;
    }
    Localiser::Init(engine::SystemLanguage::English);
}

TEST(ExchangeTutorialTest, OpensAgainAfterEachPieceGivenUntilTheExchangeIsMade) {
    // 45 owed: the 20 is missing and the customer's 50 is the only larger piece.
    LevelSceneHarness game(
        LevelsDocument({R"({"Product": 1, "Price": 5, "CashPayment": "1x50"})"}, kNoTwenties));
    game.Start();
    game.PlayToChange();
    Lesson lesson{game};
    MoneyExchangeTutorialView& panel = lesson.panel();
    ASSERT_TRUE(panel.IsShown());
    lesson.TapNext();

    // A 10 given instead: still no 20, so the panel opens again, on page 1, the drawer off.
    game.GiveChange(Decimal(10));
    game.StepSeconds(0.3f);
    ASSERT_TRUE(panel.IsShown());
    EXPECT_TRUE(panel.IsOnFirstPage());
    EXPECT_FALSE(game.Input().Enabled());
    EXPECT_FALSE(lesson.canvas().IsHandShown());
    lesson.TapNext();
    EXPECT_TRUE(game.Input().Enabled());

    game.DragBetweenSlots(Decimal(50), Decimal(20));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(panel.IsShown());
    // 35 owed: a 20 and a 10 leave 5 with no 5s in the drawer, but the lesson is over for this level.
    game.GiveChange(Decimal(20));
    game.GiveChange(Decimal(10));
    game.StepSeconds(0.3f);
    EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), Decimal(5));
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(game.Input().Enabled());
    game.DragBetweenSlots(Decimal(10), Decimal(5));
    game.GiveChange(Decimal(5));
    EXPECT_TRUE(game.StepUntilState(GameState::End, 3));
}

TEST(ExchangeTutorialTest, NoPanelForCoinsOrOnceTheLessonWasShown) {
    struct Case {
        const char* name;
        const char* level;
        bool lessonShownBefore;
    };
    const Case cases[] = {
        // 0.75 owed with the 0.5 compartment empty: coins never call for the lesson.
        {"coins", R"({"Product": 1, "Price": 4.25, "CashPayment": "1x5"})", false},
        {"shown before", R"({"Product": 1, "Price": 30, "CashPayment": "1x50"})", true},
    };
    const char* noHalves = R"({"Cent1": 5, "Cent5": 5, "Cent10": 5, "Cent25": 5, "Cent50": 0,
                               "Dollar1": 5, "Dollar5": 2, "Dollar10": 2, "Dollar20": 0, "Dollar50": 0})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSceneHarness game(LevelsDocument({c.level}, noHalves));
        if (c.lessonShownBefore)
            engine::KeyValueStore::Instance().SetInt("exhangeTutorial", 1);
        game.Start();
        game.PlayToChange();
        game.StepSeconds(0.5f);
        EXPECT_FALSE(game.Controller().tutorialCanvas->MoneyExchangeTutorialView->IsShown());
        EXPECT_TRUE(game.Input().Enabled());
        EXPECT_EQ(StoredExchangeFlag(), c.lessonShownBefore ? 1 : 0);
    }
}

TEST(ExchangeTutorialTest, NoLessonDuringARushHour) {
    // The one payment for the rush hour's items owes 20 with no 20s in the drawer.
    LevelSceneHarness game(LevelsDocument(
        {R"({"Product": 4, "Price": 30, "CashPayment": "1x50", "RushHour": {"Cost": 10, "Reward": 45,
             "Duration": 60, "Levels": [{"Product": 4, "Price": 12, "Barcode": false},
                                        {"Product": 23, "Price": 18, "Barcode": false}]}})",
         R"({"Product": 1, "Price": 4, "CashPayment": "1x5"})"},
        kNoTwenties));
    engine::KeyValueStore::Instance().SetString("moneyv3", "100");
    AutoPlayOptions options;
    options.levels = 1;
    options.print = [](std::string_view) {};
    EnableAutoPlay(options);
    game.Start();
    bool lessonShown = false, rushHour = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            rushHour = rushHour || game.Controller().IsRushHourActive();
            lessonShown =
                lessonShown || game.Controller().tutorialCanvas->MoneyExchangeTutorialView->IsShown();
            return AutoPlayResults().size() == 1;
        },
        120));
    EXPECT_TRUE(rushHour);
    EXPECT_FALSE(lessonShown);
    EXPECT_EQ(StoredExchangeFlag(), 0);
    EXPECT_EQ(AutoPlayResults()[0].changeGiven, Decimal(20));
}
