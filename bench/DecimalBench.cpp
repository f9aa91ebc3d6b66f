// Benchmarks for engine::Decimal: the money arithmetic and labels that UI code runs every frame.
#include "platform/base/Decimal.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

using engine::Decimal;

// Arithmetic, comparison, parsing and formatting of Decimal are timed one by one. Add, Multiply,
// Divide and Equal wrap the operators as functions that can be passed to two templates: BM_Binary
// repeats an operation on one fixed pair, and BM_MoneyAmounts cycles through a table of pairs.
// Results go to DoNotOptimize so that the compiler cannot drop the work.
Decimal Add(const Decimal& a, const Decimal& b) {
    return a + b;
}
Decimal Multiply(const Decimal& a, const Decimal& b) {
    return a * b;
}
Decimal Divide(const Decimal& a, const Decimal& b) {
    return a / b;
}
bool Equal(const Decimal& a, const Decimal& b) {
    return a == b;
}

// The operands come as text and are parsed before the loop, so parsing is not timed.
template <class Operation>
void BM_Binary(benchmark::State& state, Operation operation, const char* a, const char* b) {
    const Decimal x = Decimal::Parse(a);
    const Decimal y = Decimal::Parse(b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(x, y));
    }
}
BENCHMARK_CAPTURE(BM_Binary, AddMixedScales, Add, "12.50", "0.1");
// The exact sum would need 38 digits, 28 before the point and 10 after.
BENCHMARK_CAPTURE(BM_Binary, AddWide, Add, "7922816251426433759354395033.5", "0.0000000001");
BENCHMARK_CAPTURE(BM_Binary, Multiply, Multiply, "19.99", "1.05");
// The exact product has twice as many decimals as either factor.
BENCHMARK_CAPTURE(BM_Binary, MultiplyWide, Multiply, "1.0000000000000000000000000001",
                  "1.0000000000000000000000000001");
// 12.50 / 5 ends at 2.5, while 1 / 3 in the next case never ends and has to be cut off.
BENCHMARK_CAPTURE(BM_Binary, DivideExact, Divide, "12.50", "5");
BENCHMARK_CAPTURE(BM_Binary, DivideRepeating, Divide, "1", "3");
BENCHMARK_CAPTURE(BM_Binary, DivideWideDivisor, Divide, "7922816251426433759354395033.5",
                  "123456789012.3456789");
BENCHMARK_CAPTURE(BM_Binary, CompareAcrossScales, Equal, "1.50", "1.5");

// Money amounts as the till sees them: up to five integer digits and four decimals, a fixed seeded mix of
// sizes and signs. Division and addition run over the same pairs so their times read side by side.
std::vector<std::pair<Decimal, Decimal>> MoneyPairs() {
    // The standard fixes this generator's output for a given seed, and plain remainders are used
    // instead of library distributions, whose results may differ between implementations.
    std::mt19937 random(20261224);
    const auto amount = [&random] {
        const int integerDigits = static_cast<int>(random() % 6);
        const int decimals = static_cast<int>(random() % 5);
        std::uint32_t coefficient = 0;
        // At most 5 + 4 = 9 digits, so the coefficient stays below 1,000,000,000 and fits in 32
        // bits. Digits 0, 7, 3 with two decimals make 0.73.
        for (int k = 0; k < integerDigits + decimals; ++k) {
            coefficient = coefficient * 10 + random() % 10;
        }
        // Zero becomes 1 in the last decimal place, because the second amount of a pair serves as
        // a divisor. About one amount in four is negative.
        return Decimal::FromParts(coefficient == 0 ? 1 : coefficient, 0, 0, random() % 4 == 0, decimals);
    };
    std::vector<std::pair<Decimal, Decimal>> pairs(256);
    for (auto& pair : pairs) {
        pair = {amount(), amount()};
    }
    return pairs;
}

template <class Operation>
void BM_MoneyAmounts(benchmark::State& state, Operation operation) {
    const std::vector<std::pair<Decimal, Decimal>> pairs = MoneyPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i];
        benchmark::DoNotOptimize(operation(a, b));
        // Wraps round after the last pair, so any number of iterations works.
        i = (i + 1) % pairs.size();
    }
}
BENCHMARK_CAPTURE(BM_MoneyAmounts, Add, Add);
BENCHMARK_CAPTURE(BM_MoneyAmounts, Divide, Divide);

void BM_Parse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::TryParse("1234.56"));
    }
}
BENCHMARK(BM_Parse);

void BM_FormatTwoDecimals(benchmark::State& state) {
    // One decimal more than the format shows, so rounding is part of the work.
    const Decimal amount = Decimal::Parse("1234.565");
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount.ToString("0.00"));
    }
}
BENCHMARK(BM_FormatTwoDecimals);

void BM_FormatPriceLabel(benchmark::State& state) {
    const Decimal price = Decimal::Parse("19.99");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Format("${0:0.00}", price));
    }
}
BENCHMARK(BM_FormatPriceLabel);

void BM_FromFloat(benchmark::State& state) {
    volatile float factor = 1.05f; // read each time, as a bonus factor is
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::FromFloat(factor));
    }
}
BENCHMARK(BM_FromFloat);

} // namespace
