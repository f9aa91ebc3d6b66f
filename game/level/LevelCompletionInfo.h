// What a finished level reports to its listeners: the sale's revenue and what was actually credited.
#pragma once

#include "platform/base/Decimal.h"

struct LevelCompletionInfo {
    // The sale's revenue before any rewarded multiplier.
    engine::Decimal PriceOfItem;
    // What went onto the balance.
    engine::Decimal IncomeFromLevel;
};
