// Counters that stop at the largest (or smallest) int instead of wrapping: a saved count can be any int, and
// one more of it must not become a large negative number.
#pragma once

#include <climits>

namespace engine {

constexpr int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

} // namespace engine
