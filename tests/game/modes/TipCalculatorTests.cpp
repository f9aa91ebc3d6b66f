// The end-of-day tip: its bands, the store bonus, the remote multiplier and the amounts it refuses.
#include "game/modes/TipCalculator.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "tests/support/Amount.h"

#include <gtest/gtest.h>

using engine::Decimal;

using testing_support::D;

// The whole revenue is taken at the rate of its band: 60% below 500, 50% from 500, 40% from 1000
// and 30% from 3000. The bonus is a percentage on top: 1000 at 40% is 400, and 10% more makes 440.
TEST(TipCalculatorTest, TheTipIsAShareOfTheRevenueRaisedByTheBonusAndTheMultiplier) {
    struct Case {
        const char* revenue;
        int bonus;
        const char* multiplier;
        const char* tip;
        // True where the calculation has to log something; the other cases must leave the log
        // empty.
        bool warns;
    };
    const Case cases[] = {
        {"499.99", 0, "1", "299.994", false},
        {"500", 0, "1", "250", false},
        {"999.99", 0, "1", "499.995", false},
        {"1000", 10, "1", "440", false},
        {"2999", 0, "1", "1199.6", false},
        {"3000", 0, "1", "900", false},
        {"13.99", 0, "1", "8.394", false},
        {"100", 0, "1.5", "90", false},
        {"100", 0, "x", "60", true},
        {"0", 0, "1", "0", false},
        // Below 0 from a negative bonus entry or multiplier: nothing is offered.
        {"100", -200, "1", "0", true},
        {"100", 0, "-1", "0", true},
        // Too large for a decimal once multiplied: w.
        {"1000", 0, "79228162514264337593543950335", "400", true},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so one case's warning is not counted for the next.
        engine::LogCapture log;
        EXPECT_EQ(TipCalculator::Execute(D(c.revenue), c.bonus, c.multiplier), D(c.tip))
            << c.revenue << " bonus " << c.bonus << " multiplier " << c.multiplier;
        EXPECT_EQ(!log.Text().empty(), c.warns) << c.revenue << " " << c.multiplier << ": " << log.Text();
    }
}

TEST(TipCalculatorTest, TheMultiplierIsReadFromTheRemoteConfiguration) {
    auto& config = engine::RemoteConfigStore::Instance();
    // The store is shared by the whole process, so it is emptied before the test and again after
    // it.
    config.Clear();
    // With nothing configured the multiplier counts as 1, and so does the unreadable "x" below.
    EXPECT_EQ(TipCalculator::Execute(D("100"), 0), D("60"));
    config.Set("tip_box_multiplier", "1.5");
    EXPECT_EQ(TipCalculator::Execute(D("100"), 0), D("90"));
    config.Set("tip_box_multiplier", "x");
    EXPECT_EQ(TipCalculator::Execute(D("100"), 0), D("60"));
    config.Clear();
}
