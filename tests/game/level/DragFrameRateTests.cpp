// The same drags at 60, 20 and 10 frames a second in a real level scene: the finger's touch events come as a
// touch screen sends them (120 a second) and each frame takes those since the last, so a long frame takes
// a press and the first moves, or the last moves and the release, together. Every drag must land the same
// piece in the same compartment, hand over or refuse the same, and keep the held piece under the finger.
#include "game/level/GameController.h"
#include "game/level/InputHandler.h"
#include "game/money/CashRegister.h"
#include "game/money/CashRegisterSlot.h"
#include "game/money/CustomerPaymentArea.h"
#include "game/money/Denominations.h"
#include "game/money/Money.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/Amount.h"
#include "tests/support/LevelSceneHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using engine::Decimal;
using engine::Vector2;
using testing_support::LevelSceneHarness;
using testing_support::LevelsDocument;

namespace {

using testing_support::D;

// A 5 and a quarter for 4.90: 0.35 of change. Four ones in the drawer (too few to make a 5), ten of the rest.
std::string FiveAndAQuarter() {
    return LevelsDocument(
        {R"({"Product": 1, "Price": 4.9, "CashPayment": "1x5,1x0.25"})"},
        R"({"Cent1": 10, "Cent5": 10, "Cent10": 10, "Cent25": 10, "Cent50": 10, "Dollar1": 4,
                              "Dollar5": 10, "Dollar10": 10, "Dollar20": 10, "Dollar50": 10})");
}

// A finger going down at `from`, moving straight to `to` in `seconds` and coming up there. Its events come
// 120 times a second; each frame takes the ones that happened since the last frame began. Returns the
// largest distance, in screen widths, between the finger and the held piece's screen point over the frames
// in which a piece was held, once its lift out of where it lay is over.
float Swipe(LevelSceneHarness& game, Vector2 from, Vector2 to, float seconds) {
    struct Timed {
        double at;
        engine::PointerEvent event;
    };
    // Just after a frame began, so the frame rate decides what shares the press's frame.
    constexpr double down = 0.002;
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds * 120.0f)));
    std::vector<Timed> events{{down, {engine::PointerEventType::Press, from}}};
    for (int i = 1; i <= moves; ++i)
        events.push_back(
            {down + seconds * i / moves,
             {engine::PointerEventType::Move, Vector2::Lerp(from, to, static_cast<float>(i) / moves)}});
    events.push_back({down + seconds, {engine::PointerEventType::Release, to}});

    const double frame = 1.0 / engine::Time::TargetFrameRate();
    float worst = 0;
    std::size_t next = 0;
    double pressed = 0;
    for (int k = 1; next < events.size(); ++k) {
        for (; next < events.size() && events[next].at <= k * frame; ++next)
            engine::Input::Inject(events[next].event);
        game.StepFrames(1);
        if (engine::Input::PointerPressed())
            pressed = engine::Time::GameTime();
        const bool lifted = engine::Time::GameTime() - pressed >= Money::LiftDuration - 1e-4;
        if (const Money* held = game.Input().MovingMoney(); held && lifted && engine::Input::PointerHeld()) {
            const float off = Vector2::Distance(game.ScreenOf(held->GetTransform().Position()),
                                                engine::Input::PointerPosition());
            worst = std::max(worst, off / static_cast<float>(engine::Screen::Width()));
        }
    }
    game.StepSeconds(0.8f);
    return worst;
}

struct SwipeCase {
    const char* name;
    // Put away from the counter (the customer's piece of this value), or given out of the drawer (the
    // compartment of this value).
    bool fromDrawer;
    const char* from;
    // The compartment it is let go over, or the customer's area when none.
    const char* to;
    // Pixels up the screen instead of a way to `to` (a flick); 0 for none.
    float flick;
    float seconds;
    // How the compartments' counts change, and whether a piece lies at the customer afterwards.
    std::vector<std::pair<const char*, int>> counts;
    bool handedOver;
    bool mistake;
};

struct FrameRateCase {
    int fps;
    SwipeCase swipe;
};

void PrintTo(const FrameRateCase& c, std::ostream* out) {
    *out << c.swipe.name << " at " << c.fps << " fps";
}

class DragFrameRateTest : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(DragFrameRateTest, SameDragSameDrop) {
    const SwipeCase& c = GetParam().swipe;
    LevelSceneHarness game(FiveAndAQuarter(), {{"target_fps", std::to_string(GetParam().fps)}});
    game.Start();
    ASSERT_EQ(engine::Time::TargetFrameRate(), GetParam().fps);
    Vector2 from;
    if (c.fromDrawer) {
        game.PlayToChange();
        from = game.ScreenOf(game.Slot(D(c.from)).GetTransform().Position());
    } else {
        game.StartAndWaitForCash();
        for (Money* money : game.PickableCash())
            if (money->value == D(c.from)) {
                // Picked up once it has come to rest, as a player would.
                ASSERT_TRUE(
                    game.StepUntil([&] { return !engine::tween::IsTweening(money->GetSceneObject()); }));
                from = game.ScreenOf(money->GetTransform().Position());
            }
    }
    const Vector2 to = c.flick != 0 ? Vector2{from.x, from.y + c.flick}
                       : c.to       ? game.ScreenOf(game.Slot(D(c.to)).GetTransform().Position())
                                    : game.ScreenOf(game.PaymentArea().GetTransform().Position());
    std::vector<int> before;
    for (int i = 0; i < Denominations::Count; ++i)
        before.push_back(game.Slot(Denominations::At(i)).moneyCount);
    const Decimal owed = game.Drawer().GetCurrentRequiredChange();

    const float offFinger = Swipe(game, from, to, c.seconds);

    std::vector<int> expected = before;
    for (const auto& [value, delta] : c.counts)
        expected[Denominations::IndexOf(D(value))] += delta;
    for (int i = 0; i < Denominations::Count; ++i)
        EXPECT_EQ(game.Slot(Denominations::At(i)).moneyCount, expected[i])
            << "compartment " << Denominations::At(i).ToString();
    EXPECT_EQ(game.ChangeAtCustomer().size(), c.handedOver ? 1u : 0u);
    if (c.fromDrawer && c.handedOver) {
        EXPECT_EQ(game.Drawer().GetCurrentRequiredChange(), owed - D(c.from));
    }
    EXPECT_EQ(game.Drawer().HadMistake() || game.PaymentArea().HadMistake(), c.mistake);
    EXPECT_LT(offFinger, 0.03f) << "the held piece strayed from the finger";
}

const SwipeCase kSwipes[] = {
    // The coin's way to its compartment crosses the banknote row.
    {"CoinPutAwayAcrossTheBanknotes", false, "0.25", "0.25", 0, 0.35f, {{"0.25", 1}}, false, false},
    {"CoinOnAnotherCoinsCompartmentRefused", false, "0.25", "0.1", 0, 0.35f, {}, false, true},
    {"BanknoteOnAnotherBanknotesCompartmentRefused", false, "5", "10", 0, 0.25f, {}, false, true},
    {"CoinGivenAcrossTheBanknotes", true, "0.25", nullptr, 0, 0.35f, {{"0.25", -1}}, true, false},
    {"MoreThanOwedRefusedByTheCustomer", true, "1", nullptr, 0, 0.35f, {}, false, true},
    {"FiveBrokenIntoOnes", true, "5", "1", 0, 0.3f, {{"5", -1}, {"1", 5}}, false, false},
    {"FourOnesDoNotMakeAFive", true, "1", "5", 0, 0.3f, {}, false, false},
    // A quick flick a little toward the customer hands the piece over; pulled toward the player it goes back.
    {"QuickFlickForwardHandsOver", true, "0.1", nullptr, 12, 1.0f / 30, {{"0.1", -1}}, true, false},
    {"QuickFlickBackGoesBack", true, "0.1", nullptr, -12, 1.0f / 30, {}, false, false},
};

std::vector<FrameRateCase> AllCases() {
    std::vector<FrameRateCase> cases;
    for (int fps : {60, 20, 10})
        for (const SwipeCase& swipe : kSwipes)
            cases.push_back({fps, swipe});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Steps, DragFrameRateTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<FrameRateCase>& p) {
                             return std::string(p.param.swipe.name) + "At" + std::to_string(p.param.fps) +
                                    "fps";
                         });

} // namespace
