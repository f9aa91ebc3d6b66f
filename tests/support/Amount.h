// Amounts of money written as text in tests, D("4.99"), so a test reads like the price tag it checks.
#pragma once

#include "platform/base/Decimal.h"

namespace testing_support {

inline engine::Decimal D(const char* text) {
    return engine::Decimal::Parse(text);
}

} // namespace testing_support
