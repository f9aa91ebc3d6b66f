// The denomination table and its questions.
#include "game/money/Denominations.h"

using engine::Decimal;

// Answers questions about the currency from one ascending table, built on first use. IndexOf turns
// a value into its position by numeric comparison, and the neighbour, pay-back and text lookups
// build on that index. The ascending order is a rule to keep: neighbours are index steps, and the
// pay-back search walks down from the top.
const std::array<Decimal, Denominations::Count>& Denominations::Values() {
    // Built from texts so that each value keeps its number of decimal places.
    static const std::array<Decimal, Count> values{
        Decimal::Parse("0.01"), Decimal::Parse("0.05"), Decimal::Parse("0.1"), Decimal::Parse("0.25"),
        Decimal::Parse("0.5"),  Decimal::Parse("1"),    Decimal::Parse("5"),   Decimal::Parse("10"),
        Decimal::Parse("20"),   Decimal::Parse("50"),
    };
    return values;
}

const Decimal& Denominations::At(int index) {
    // A negative index becomes a huge unsigned one, so at() throws for it as for one past the end.
    return Values().at(static_cast<std::size_t>(index));
}

int Denominations::IndexOf(const Decimal& value) {
    const auto& values = Values();
    for (int i = 0; i < Count; ++i)
        if (values[static_cast<std::size_t>(i)] == value)
            return i;
    return -1;
}

bool Denominations::IsBanknote(const Decimal& value) {
    return value >= Decimal::One();
}

CashType Denominations::CashTypeOf(const Decimal& value) {
    return IsBanknote(value) ? CashType::Banknote : CashType::Coin;
}

bool Denominations::IsOfCashType(const Decimal& value, CashType type) {
    return type == CashType::All || CashTypeOf(value) == type;
}

Decimal Denominations::GetNearestLowerMoney(const Decimal& value) {
    const int index = IndexOf(value);
    // Both -1 (not in the table) and 0 (the smallest coin) end up as zero here.
    return index > 0 ? At(index - 1) : Decimal::Zero();
}

Decimal Denominations::GetNearestHigherMoney(const Decimal& value) {
    const int index = IndexOf(value);
    return index >= 0 && index < Count - 1 ? At(index + 1) : Decimal::Zero();
}

Decimal Denominations::GetHighestMoneyToPayBack(const Decimal& amount) {
    if (const int index = IndexOf(amount); index >= 0)
        return At(index);
    // The first hit from the top is the largest that fits: 0.75 is not in the table, 50 down to 1
    // are too big, so 0.5 is returned.
    for (int i = Count - 1; i >= 0; --i)
        if (At(i) < amount)
            return At(i);
    return At(0);
}

std::string Denominations::Text(const Decimal& value) {
    const int index = IndexOf(value);
    // Taking the table's own entry gives equal values one spelling: 0.10 is written "0.1".
    return (index >= 0 ? At(index) : value).ToString();
}
