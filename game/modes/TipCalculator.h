// TipCalculator: the day's tips, a share of the day's revenue raised by the store bonus and by the remote
// "tip_box_multiplier". Exact decimal arithmetic; never throws.
#pragma once

#include "platform/base/Decimal.h"

#include <string_view>

class TipCalculator {
public:
    // The share of the revenue: 0.6 below 500, 0.5 below 1000, 0.4 below 3000, else 0.3.
    static engine::Decimal BaseShare(const engine::Decimal& revenue);

    // w = revenue × share, raised by storeBonus percent; the tip is w × "tip_box_multiplier". A multiplier
    // that is not a number is ignored (the tip is w). A tip below 0 (a negative bonus or multiplier) is 0,
    // a product too large for a decimal is w; both with a warning.
    static engine::Decimal Execute(const engine::Decimal& revenue, int storeBonus);
    // As Execute, with the multiplier's text given.
    static engine::Decimal Execute(const engine::Decimal& revenue, int storeBonus,
                                   std::string_view multiplierText);
};
