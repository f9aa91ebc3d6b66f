// The one currency's ten denominations, in ascending order, and the questions the drawer, the payment area
// and the hints ask about them. Plain rules: no engine objects involved.
//
// Lookups compare numerically (0.10 finds 0.1); the table keeps each value's own number of decimal places
// (0.1 and 0.5 with one, 0.01, 0.05 and 0.25 with two, banknotes as integers), which is how the values are
// written wherever they become text, the drawer's saved keys included.
#pragma once

#include "game/money/CashType.h"
#include "platform/base/Decimal.h"

#include <array>
#include <string>

class Denominations {
public:
    static constexpr int Count = 10;

    // 0.01, 0.05, 0.1, 0.25, 0.5, 1, 5, 10, 20, 50; the position is the denomination's index.
    static const std::array<engine::Decimal, Count>& Values();
    // The value at `index` (0 to Count - 1).
    static const engine::Decimal& At(int index);
    // The index of the denomination equal to `value`; -1 when it is none of them.
    static int IndexOf(const engine::Decimal& value);
    static bool IsDenomination(const engine::Decimal& value) { return IndexOf(value) >= 0; }

    // A banknote is worth 1 or more, a coin less than 1.
    static bool IsBanknote(const engine::Decimal& value);
    static bool IsCoin(const engine::Decimal& value) { return !IsBanknote(value); }
    static CashType CashTypeOf(const engine::Decimal& value);
    // Whether a piece of `value` counts in a total of `type` (everything counts in All).
    static bool IsOfCashType(const engine::Decimal& value, CashType type);

    // The denomination one index below `value` (5 gives 1, 0.25 gives 0.1). Zero for 0.01 and for values
    // outside the table, which have no lower denomination.
    static engine::Decimal GetNearestLowerMoney(const engine::Decimal& value);
    // The denomination one index above `value`; zero for 50 and for values outside the table.
    static engine::Decimal GetNearestHigherMoney(const engine::Decimal& value);
    // The piece to hand back first for `amount`: the amount itself when it is a denomination, else the
    // largest denomination below it, else (0.01 or less, zero and negative included) 0.01.
    static engine::Decimal GetHighestMoneyToPayBack(const engine::Decimal& amount);

    // The denomination's text as the table writes it ("0.1", "0.25", "20"); for a value outside the table,
    // its own default text.
    static std::string Text(const engine::Decimal& value);
};
