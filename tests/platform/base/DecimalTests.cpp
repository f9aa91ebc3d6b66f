// Tests for engine::Decimal: the exact money type behind every amount of a sale.
#include "platform/base/Decimal.h"
#include "tests/support/Amount.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

using engine::Decimal;
using engine::DecimalOverflow;

// 2^96 - 1: the largest coefficient of 96 bits, at scale 0. One more, or a tie that rounds up from
// it, is out of range.
constexpr const char* kMax = "79228162514264337593543950335";

using testing_support::D;

// "overflow" marks a result that must be reported, not wrapped.
constexpr const char* kOverflow = "overflow";

// Two inputs and the text expected from them (the default text of a result checks its scale too).
struct TextCase {
    const char* first;
    const char* second;
    const char* expected;
};

void ExpectTexts(std::initializer_list<TextCase> cases,
                 const std::function<std::string(const char*, const char*)>& result) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " | " + c.second);
        // The string_view makes this compare characters; two const char* would be compared by
        // address.
        if (std::string_view(c.expected) == kOverflow) {
            EXPECT_THROW(result(c.first, c.second), DecimalOverflow);
        } else {
            EXPECT_EQ(result(c.first, c.second), c.expected);
        }
    }
}

// ToString without a pattern keeps trailing zeros, so these helpers let a row check the scale as
// well: 1.5 + 1.50 must read 3.00, not 3.
std::string Sum(const char* a, const char* b) {
    return (D(a) + D(b)).ToString();
}
std::string Difference(const char* a, const char* b) {
    return (D(a) - D(b)).ToString();
}
std::string Product(const char* a, const char* b) {
    return (D(a) * D(b)).ToString();
}
std::string Quotient(const char* a, const char* b) {
    return (D(a) / D(b)).ToString();
}
std::string Remainder(const char* a, const char* b) {
    return (D(a) % D(b)).ToString();
}

TEST(DecimalParse, AcceptsEnUsNumbersKeepingTheirScale) {
    // In the rounding rows the digits are rounded once, from the full text.
    // 7922816251426433759354395033.56 with one decimal would need the coefficient
    // 79228162514264337593543950336, one past the maximum, so it goes straight from .56 to no
    // decimals and ends in 034. A tie goes to even, but a nonzero digit behind it breaks the tie:
    // 2.5 units of the last place give 2, 2.50001 give 3.
    ExpectTexts(
        {
            {"1.50", "", "1.50"},
            {"  -5 ", "", "-5"},
            {"+0.25", "", "0.25"},
            {".5", "", "0.5"},
            {"5.", "", "5"},
            {"0.00", "", "0.00"},
            {"-0", "", "0"},
            {"007.10", "", "7.10"},
            {"1e3", "", "1000"},
            {"1.5E-3", "", "0.0015"},
            {"2.5e+1", "", "25"},
            {"1.23e1", "", "12.3"},
            {"0e-5", "", "0.00000"},
            {"\t42\n", "", "42"},
            {kMax, "", kMax},
            {"-79228162514264337593543950335", "", "-79228162514264337593543950335"},
            {"0.1234567890123456789012345678", "", "0.1234567890123456789012345678"},
            // More decimals than fit: rounded midpoint to even at the finest scale that fits.
            {"0.00000000000000000000000000015", "", "0.0000000000000000000000000002"},
            {"0.00000000000000000000000000025", "", "0.0000000000000000000000000002"},
            {"0.000000000000000000000000000250001", "", "0.0000000000000000000000000003"},
            {"1e-40", "", "0.0000000000000000000000000000"},
            {"1.000000000000000000000000000000000000", "", "1.0000000000000000000000000000"},
            {"3.14159265358979323846264338327950288", "", "3.1415926535897932384626433833"},
            {"7922816251426433759354395033.56", "", "7922816251426433759354395034"},
            {"79228162514264337593543950334.5", "", "79228162514264337593543950334"},
        },
        [](const char* text, const char*) {
            const std::optional<Decimal> value = Decimal::TryParse(text);
            return value ? value->ToString() : "(rejected)";
        });
}

TEST(DecimalParse, RejectsAnythingElse) {
    const char* cases[] = {"",    " ",    "abc", "1,000", "1.2.3", "--1", "+-1", "1e",  "1e+", ".",    "-",
                           "1 2", "0x10", "1f",  "NaN",   "inf",   "$5",  "5-",  "1_0", "e5",  "1e5.5"};
    // TryParse answers both kinds of failure with an empty optional. Parse tells them apart by
    // exception: invalid_argument for text that is no number, DecimalOverflow for a number that
    // does not fit.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), std::invalid_argument);
    }
    // Numbers beyond the range are not bad text: Parse reports them as overflow.
    const char* outOfRange[] = {"79228162514264337593543950336", "79228162514264337593543950335.5", "1e29",
                                "-1e30", "1e100000"};
    // 79228162514264337593543950335.5 is a tie whose even neighbour is 2^96, so it overflows,
    // whereas the same fraction after a final 334 parses down to 334.
    for (const char* text : outOfRange) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::TryParse(text).has_value());
        EXPECT_THROW(Decimal::Parse(text), DecimalOverflow);
    }
}

// Unlike parsing and arithmetic, which round ties to even, a pattern rounds them away from zero:
// 0.125 becomes 0.13. The rounding happens in one go, so 1.004999 stays 1.00; going digit by digit
// would pass through 1.005 and give 1.01. The sign is settled after rounding, and a carry can add
// a digit or a group, as in -999.995 to -1,000.00.
TEST(DecimalFormat, PatternsRoundMidpointAwayFromZero) {
    ExpectTexts(
        {
            {"1.005", "0.00", "1.01"},
            {"4.1895", "0.00", "4.19"},
            {"0.125", "0.00", "0.13"},
            {"-0.125", "0.00", "-0.13"},
            {"-5", "0.00", "-5.00"},
            {"9.995", "0.00", "10.00"},
            {"1.004999", "0.00", "1.00"},
            {"20.9895", "0.00", "20.99"},
            {"2.5", "0", "3"},
            {"-2.5", "0", "-3"},
            {"0.4", "0", "0"},
            // A negative amount that rounds to zero is shown without its sign.
            {"-0.001", "0.00", "0.00"},
            {"-0.4", "0", "0"},
            {"12", "0.0", "12.0"},
            {"0.05", "0.0", "0.1"},
            {"1234567.891", "#,##0.00", "1,234,567.89"},
            {"-999.995", "#,##0.00", "-1,000.00"},
            {"100", "#,##0.00", "100.00"},
            {"0.5", "#,##0.00", "0.50"},
            {"1.239", "0.##", "1.24"},
            {"1.50", "0.##", "1.5"},
            {"2", "0.##", "2"},
            {kMax, "0.00", "79228162514264337593543950335.00"},
            {"0.0000000000000000000000000005", "0.00", "0.00"},
            // The default text keeps every digit of the scale.
            {"1.50", "", "1.50"},
            {"0.00", "", "0.00"},
            {"-0.00", "", "0.00"},
            {"-5", "", "-5"},
            {"0.0000000000000000000000000001", "", "0.0000000000000000000000000001"},
            // Unknown patterns fall back to the default text.
            {"1.50", "bogus", "1.50"},
            {"1.5", "0.0#0", "1.5"},
            {"1.5", "0,", "1.5"},
        },
        [](const char* value, const char* pattern) { return D(value).ToString(pattern); });
}

TEST(DecimalFormat, CompositePatterns) {
    // The first input is the composite here, the second the value. Doubled braces stand for one
    // literal brace, so {{{0}}} reads as an opening brace, the item and a closing brace. Text
    // around an item is copied as it is, which puts the minus sign after the dollar sign in
    // $-3.00.
    ExpectTexts(
        {
            {"{0:0.00}", "1.5", "1.50"},
            {"${0:0.00}", "12.345", "$12.35"},
            {"${0:0.00}", "-3", "$-3.00"},
            {"{0}", "1.50", "1.50"},
            {"<sprite=0> {0:0.00}", "3", "<sprite=0> 3.00"},
            {"{0:0}", "2.5", "3"},
            {"{{{0}}}", "7", "{7}"},
            {"{0:weird}", "1.5", "1.5"},
            {"{0:}", "1.50", "1.50"},
            // Items that are not for the one value are shown as written.
            {"{1} and {0}", "2", "{1} and 2"},
            {"open {0", "2", "open {0"},
            {"plain } text", "2", "plain } text"},
        },
        [](const char* composite, const char* value) { return engine::Format(composite, D(value)); });
}

TEST(DecimalConversion, FromFloatThroughSevenDigits) {
    volatile float five = 5.0f; // computed at run time, as the career bonus is
    const float careerFactor = five / 100 + 1;
    struct Case {
        float value;
        const char* expected;
    } cases[] = {
        {careerFactor, "1.05"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.05f, "0.05"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {123456.7f, "123456.7"},
        {3.4e-5f, "0.000034"},
        {0.0f, "0"},
        {16777216.0f, "16777220"},
        {1e20f, "100000000000000000000"},
        {7.9e28f, "79000000000000000000000000000"},
        {1e-30f, "0"},
    };
    // Seven digits count from the first nonzero one: 123456.7 survives whole, while 16777216 has
    // eight and becomes 16777220. A value too small for 28 decimals, such as 1e-30, becomes 0 and
    // is no error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::FromFloat(c.value).ToString(), c.expected);
    }
    EXPECT_EQ(Decimal::FromFloat(1e-8f), D("0.00000001"));
    // 7.95e28 lies just above the maximum of about 7.92e28. Infinity and NaN are reported by the
    // same exception as numbers that are too large.
    for (const float bad : {7.95e28f, 3.4e38f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_THROW(Decimal::FromFloat(bad), DecimalOverflow);
    }
}

TEST(DecimalConversion, FromDoubleThroughFifteenDigits) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.99, "2.99"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},
        {123456789.123456789, "123456789.123457"},
        {-1e-5, "-0.00001"},
        {1e-28, "0.0000000000000000000000000001"},
        {1e-30, "0"},
    };
    // Fifteen digits hide the noise of binary sums: 0.1 + 0.2 is 0.30000000000000004 as a double
    // and becomes 0.3. In 123456789.123456789 the nine whole digits leave six for the decimals,
    // rounded to .123457.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Decimal::FromDouble(c.value).ToString(), c.expected);
    }
    EXPECT_THROW(Decimal::FromDouble(1e30), DecimalOverflow);
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), DecimalOverflow);
}

TEST(DecimalConversion, ToBinaryAndIntegers) {
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-2.99").ToDouble(), -2.99);
    EXPECT_EQ(D("1.05").ToFloat(), 1.05f);
    // The fraction is cut off towards zero before the range is checked. 9223372036854775807.9
    // therefore still fits, and so does -2147483648.5 as an int, but 9223372036854775808 throws.
    EXPECT_EQ(D("-2.9").ToInt64(), -2);
    EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<long long>::max());
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<long long>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), DecimalOverflow);
    EXPECT_THROW(D(kMax).ToInt64(), DecimalOverflow);
    EXPECT_EQ(D("-2147483648.5").ToInt32(), std::numeric_limits<int>::min());
    EXPECT_THROW(D("2147483648").ToInt32(), DecimalOverflow);

    // The magnitude of the smallest long long is 2^63, which long long itself cannot hold, so
    // negating the argument in its own type would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<unsigned long long>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(-1).ToString(), "-1");
    EXPECT_EQ(Decimal(42u).ToString(), "42");
    // The first part holds the lowest 32 bits of the coefficient: 150 with scale 2 reads 1.50, and
    // three parts of all ones make 2^96 - 1. The scale ends at 28, so 29 throws.
    EXPECT_EQ(Decimal::FromParts(150, 0, 0, false, 2).ToString(), "1.50");
    EXPECT_EQ(Decimal::FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0), Decimal::MaxValue());
    EXPECT_EQ(-Decimal::MaxValue(), Decimal::MinValue());
    EXPECT_THROW(Decimal::FromParts(1, 0, 0, false, 29), std::out_of_range);
}

TEST(DecimalArithmetic, AdditionKeepsTheLargerScale) {
    // The operand with fewer decimals is brought to the larger scale, and zero keeps it: -1.25 +
    // 1.25 is 0.00. If the exact sum needs more than 96 bits, decimals are dropped by rounding.
    // Maximum + 0.4 rounds back to the maximum; maximum + 0.5 is a tie whose even neighbour is
    // 2^96, so it overflows.
    ExpectTexts(
        {
            {"0.1", "0.2", "0.3"},
            {"1.50", "1", "2.50"},
            {"1.5", "1.50", "3.00"},
            {"-1.25", "1.25", "0.00"},
            {"-0.1", "-0.25", "-0.35"},
            {"0.0000000000000000000000000001", "1", "1.0000000000000000000000000001"},
            // Too many digits for 96 bits: the scale gives way, midpoint to even.
            {"79228162514264337593543950334", "0.5", "79228162514264337593543950334"},
            {"79228162514264337593543950333", "0.5", "79228162514264337593543950334"},
            {kMax, "0.4", kMax},
            {"7922816251426433759354395033.5", "0.05", "7922816251426433759354395034"},
            {kMax, "1", kOverflow},
            {kMax, "0.5", kOverflow},
            {"-79228162514264337593543950335", "-1", kOverflow},
        },
        Sum);
    // The Try forms return an empty optional where the operators throw.
    EXPECT_FALSE(Decimal::TryAdd(Decimal::MaxValue(), 1).has_value());
    EXPECT_EQ(Decimal::TryAdd(Decimal::MaxValue(), -1), D("79228162514264337593543950334"));
}

TEST(DecimalArithmetic, Subtraction) {
    ExpectTexts(
        {
            {"5", "5.00", "0.00"},
            {"1", "0.01", "0.99"},
            {"0.1", "0.3", "-0.2"},
            {"-2", "-2.5", "0.5"},
            {"-79228162514264337593543950335", "1", kOverflow},
        },
        Difference);
    EXPECT_FALSE(Decimal::TrySubtract(Decimal::MinValue(), 1).has_value());
}

TEST(DecimalArithmetic, MultiplicationAddsScalesAndReducesThem) {
    // Scales add up, so 1.10 × 1.10 has four decimals: 1.2100. Where the coefficient passes 96
    // bits, only as many decimals go as needed: 7922816251426433759354395033.5 × 3 =
    // 23768448754279301278063185100.5 loses its one decimal, a tie that goes to the even 100. For
    // zeros, 4294967295 is 2^32 - 1 and lets 0.00 keep its two decimals, while
    // 99999999999999999.94 has a larger coefficient and yields a plain 0.
    ExpectTexts(
        {
            {"1.5", "2", "3.0"},
            {"1.10", "1.10", "1.2100"},
            {"-19.99", "3", "-59.97"},
            {"19.99", "1.05", "20.9895"},
            {"0.3333333333333333333333333333", "3", "0.9999999999999999999999999999"},
            // Scales past 28 are rounded midpoint to even.
            {"1.0000000000000000000000000001", "1.0000000000000000000000000001",
             "1.0000000000000000000000000002"},
            {"0.00000000000001", "0.000000000000015", "0.0000000000000000000000000002"},
            {"0.00000000000001", "0.000000000000025", "0.0000000000000000000000000002"},
            {"0.0000000000000001", "0.0000000000000001", "0.0000000000000000000000000000"},
            // A zero product keeps its scale only for coefficients below 2^32 and scales adding up to 47.
            {"0.00", "1.5", "0.000"},
            {"-1.5", "0.00", "0.000"},
            {"0.00000000000000000000000", "0.000000000000000000000000", "0.0000000000000000000000000000"},
            {"0.00000000000000000000001", "0.000000000000000000000001", "0.0000000000000000000000000000"},
            {"0.000000000000000000000001", "0.000000000000000000000001", "0"},
            {"0.000000000000000000000000", "0.000000000000000000000000", "0"},
            {"99999999999999999.94", "0.000", "0"},
            {"0.333333333333333", "0", "0"},
            {"0", "-4294967296", "0"},
            {"0.00", "4294967295", "0.00"},
            // A coefficient past 96 bits gives up decimals.
            {"7922816251426433759354395033.5", "3", "23768448754279301278063185100"},
            {"1234567890.123456789", "9876543210.987654321", "12193263113702179522.374638011"},
            {kMax, "0.1", "7922816251426433759354395033.5"},
            {kMax, "2", kOverflow},
            {kMax, "1.1", kOverflow},
        },
        Product);
    EXPECT_FALSE(Decimal::TryMultiply(Decimal::MinValue(), 2).has_value());
}

TEST(DecimalArithmetic, DivisionRoundsToTheFinestScaleThatFits) {
    // A quotient that does not come out even gets as many decimals as fit: 1 / 3 has 28, but 100 /
    // 3 has 27, since 28 would need a coefficient of about 3.3e29. An exact one starts from the
    // dividend's scale minus the divisor's, 2 - 0 for 1.00 / 2 = 0.50, and gains decimals just as
    // needed: 10 / 4 goes from 0 to 1 for 2.5.
    ExpectTexts(
        {
            {"1", "3", "0.3333333333333333333333333333"},
            {"2", "3", "0.6666666666666666666666666667"},
            {"7", "3", "2.3333333333333333333333333333"},
            {"100", "3", "33.333333333333333333333333333"},
            {"-1", "3", "-0.3333333333333333333333333333"},
            {"1", "7", "0.1428571428571428571428571429"},
            {"10", "4", "2.5"},
            {"1", "8", "0.125"},
            {"10", "0.5", "20"},
            {"5.5", "1.1", "5"},
            {"12.50", "-5", "-2.50"},
            // An exact quotient keeps the natural scale, as the platform's decimal does (0.50, not 0.5).
            {"1.00", "2", "0.50"},
            {"0.0000000000000000000000000002", "3", "0.0000000000000000000000000001"},
            {"0.0000000000000000000000000001", "3", "0"},
            {kMax, kMax, "1"},
            {kMax, "-1", "-79228162514264337593543950335"},
            {kMax, "0.1", kOverflow},
            {"1", "0.0000000000000000000000000001", "10000000000000000000000000000"},
            // Money amounts, and the edges of 64-bit coefficients.
            {"12.50", "3", "4.1666666666666666666666666667"},
            {"99999.9999", "0.0001", "999999999"},
            {"0.0001", "99999.9999", "0.000000001000000001000000001"},
            {"-100", "7", "-14.285714285714285714285714286"},
            {"19.99", "0.07", "285.57142857142857142857142857"},
            {"9.5", "0.5", "19"},
            {"18446744073709551615", "3", "6148914691236517205"},
            {"1", "18446744073709551615", "0.0000000000000000000542101086"},
            {"1", "0.0000000000000000000000000003", "3333333333333333333333333333.3"},
            {"5", "0.0000000000000000000000000007", "7142857142857142857142857142.9"},
            {"18446744073709551615", "0.0000000001", kOverflow},
        },
        Quotient);
    EXPECT_THROW(D("1") / Decimal(), std::domain_error);
}

TEST(DecimalArithmetic, RemainderTakesTheDividendsSign) {
    // The result has the larger scale, as 6 % 0.25 = 0.00 shows, but a dividend smaller than the
    // divisor comes back unchanged: 1.5 % 2.00 is 1.5. The quotient itself may be out of range:
    // the maximum / 0.11 is about 7.2e29, so the remainder cannot be had by way of the / operator.
    ExpectTexts(
        {
            {"5", "3", "2"},
            {"-5", "3", "-2"},
            {"5", "-3", "2"},
            {"-5", "-3", "-2"},
            {"5.5", "2", "1.5"},
            {"-7.25", "2", "-1.25"},
            {"6", "0.25", "0.00"},
            {"1.5", "2.00", "1.5"},
            {kMax, "0.11", "0.08"},
            {kMax, "0.0000000000000000000000000011", "0.0000000000000000000000000008"},
        },
        Remainder);
    EXPECT_THROW(D("4") % D("0.00"), std::domain_error);
}

TEST(DecimalArithmetic, MoneySumsThatFloatsGetWrong) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // A default Decimal is 0. Ten additions of 0.1 in double end at 0.9999999999999999; here the
    // sum equals 1 exactly.
    Decimal sum;
    for (int i = 0; i < 10; ++i) {
        sum += D("0.1");
    }
    EXPECT_EQ(sum, 1);
    EXPECT_EQ((D("19.99") * D("1.05")).ToString("0.00"), "20.99");
    EXPECT_EQ(D("100") - D("99.99") - D("0.01"), 0);
}

TEST(DecimalComparison, NumericAcrossScales) {
    // Equality goes by value, not by scale; the tests that care about the scale compare ToString
    // instead.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("-0.00"), Decimal());
    EXPECT_NE(D("1.5"), D("1.51"));
    // Ranks of an ascending list; equal ranks are equal values written differently.
    struct Ranked {
        const char* value;
        int rank;
    } ordered[] = {
        {"-79228162514264337593543950335", 0},
        {"-10", 1},
        {"-1.50", 2},
        {"-1.5", 2},
        {"-0.0000000000000000000000000001", 3},
        {"0", 4},
        {"-0.00", 4},
        {"0.0000000000000000000000000001", 5},
        {"1.4999999999999999999999999999", 6},
        {"1.5", 7},
        {"1.500", 7},
        {"2", 8},
        {kMax, 9},
    };
    // Each of the 13 entries meets the others in both orders, and itself, 169 pairs in all.
    // Comparing the <=> results checks less, equal and greater at once, so -1.50 and -1.5, both of
    // rank 2, must come out equal.
    for (const Ranked& x : ordered) {
        for (const Ranked& y : ordered) {
            SCOPED_TRACE(std::string(x.value) + " <=> " + y.value);
            EXPECT_EQ(D(x.value) <=> D(y.value), x.rank <=> y.rank);
        }
    }
}

TEST(DecimalComparison, MinAndMaxOfEqualValuesPickAsThePlatformDoes) {
    // "max | min": Max keeps the first of two equal values, Min the second.
    ExpectTexts(
        {
            {"1.5", "1.25", "1.5 | 1.25"},
            {"-1.5", "1.25", "1.25 | -1.5"},
            {"5123", "5123.0", "5123 | 5123.0"},
            {"5123.0", "5123", "5123.0 | 5123"},
            {"0.00", "-0", "0.00 | 0"},
        },
        [](const char* a, const char* b) {
            // The text is compared because == cannot tell 5123 from 5123.0; for that pair Max
            // gives 5123 and Min 5123.0.
            return Decimal::Max(D(a), D(b)).ToString() + " | " + Decimal::Min(D(a), D(b)).ToString();
        });
}

TEST(DecimalRounding, WholeNumbersAndDecimals) {
    struct Case {
        // A plain function pointer lets the four static functions share one table. Truncate, Floor
        // and Ceiling also drop the scale, -2.0 to -2, and lose the sign when the result is zero;
        // Abs keeps the scale, as in 1.50.
        Decimal (*op)(const Decimal&);
        const char* name;
        const char* value;
        const char* expected;
    } cases[] = {
        {Decimal::Truncate, "Truncate", "-2.7", "-2"}, {Decimal::Truncate, "Truncate", "2.7", "2"},
        {Decimal::Truncate, "Truncate", "-0.5", "0"},  {Decimal::Truncate, "Truncate", "5", "5"},
        {Decimal::Floor, "Floor", "-2.1", "-3"},       {Decimal::Floor, "Floor", "-2.0", "-2"},
        {Decimal::Floor, "Floor", "2.9", "2"},         {Decimal::Floor, "Floor", "-0.0001", "-1"},
        {Decimal::Ceiling, "Ceiling", "-2.9", "-2"},   {Decimal::Ceiling, "Ceiling", "2.1", "3"},
        {Decimal::Ceiling, "Ceiling", "2.0", "2"},     {Decimal::Ceiling, "Ceiling", "-0.5", "0"},
        {Decimal::Abs, "Abs", "-1.50", "1.50"},        {Decimal::Abs, "Abs", "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        EXPECT_EQ(c.op(D(c.value)).ToString(), c.expected);
    }

    using M = Decimal::Midpoint;
    struct RoundCase {
        const char* value;
        int decimals;
        M mode;
        const char* expected;
    } rounds[] = {
        {"2.5", 0, M::ToEven, "2"},
        {"3.5", 0, M::ToEven, "4"},
        {"-2.5", 0, M::ToEven, "-2"},
        {"2.5", 0, M::AwayFromZero, "3"},
        {"-2.5", 0, M::AwayFromZero, "-3"},
        {"1.005", 2, M::ToEven, "1.00"},
        {"1.005", 2, M::AwayFromZero, "1.01"},
        {"1.0051", 2, M::ToEven, "1.01"},
        {"1.5", 2, M::ToEven, "1.5"},
        {"1.999", 2, M::ToEven, "2.00"},
        {kMax, 0, M::ToEven, kMax},
    };
    // Round lowers the scale but does not pad: 1.5 to two decimals stays 1.5, while 1.999 becomes
    // 2.00. The mode matters for exact ties alone, so 1.0051 goes up to 1.01 even with ToEven.
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(Decimal::Round(D(c.value), c.decimals, c.mode).ToString(), c.expected);
    }
    EXPECT_THROW(Decimal::Round(D("1"), 29), std::out_of_range);
}

} // namespace
