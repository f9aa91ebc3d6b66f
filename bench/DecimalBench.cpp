// Benchmarks for engine::Decimal: the money arithmetic and labels that UI code runs every frame.
#include "platform/base/Decimal.h"

#include <benchmark/benchmark.h>

namespace {

using engine::Decimal;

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

template <class Operation>
void BM_Binary(benchmark::State& state, Operation operation, const char* a, const char* b) {
    const Decimal x = Decimal::Parse(a);
    const Decimal y = Decimal::Parse(b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(x, y));
    }
}
BENCHMARK_CAPTURE(BM_Binary, AddMixedScales, Add, "12.50", "0.1");
BENCHMARK_CAPTURE(BM_Binary, AddWide, Add, "7922816251426433759354395033.5", "0.0000000001");
BENCHMARK_CAPTURE(BM_Binary, Multiply, Multiply, "19.99", "1.05");
BENCHMARK_CAPTURE(BM_Binary, MultiplyWide, Multiply, "1.0000000000000000000000000001",
                  "1.0000000000000000000000000001");
BENCHMARK_CAPTURE(BM_Binary, DivideExact, Divide, "12.50", "5");
BENCHMARK_CAPTURE(BM_Binary, DivideRepeating, Divide, "1", "3");
BENCHMARK_CAPTURE(BM_Binary, DivideWideDivisor, Divide, "7922816251426433759354395033.5",
                  "123456789012.3456789");
BENCHMARK_CAPTURE(BM_Binary, CompareAcrossScales, Equal, "1.50", "1.5");

void BM_Parse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::TryParse("1234.56"));
    }
}
BENCHMARK(BM_Parse);

void BM_FormatTwoDecimals(benchmark::State& state) {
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
