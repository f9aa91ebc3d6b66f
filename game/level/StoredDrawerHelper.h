// Empties the drawer's saved counts between levels (the drawer itself lives only in the level scene).
#pragma once

#include "platform/base/Decimal.h"

#include <string>

class StoredDrawerHelper {
public:
    // Zero pieces of every denomination, smallest first. "IsRegisterMoneySet" stays as it is, so the next
    // level's drawer reads the saved counts, now all zero, instead of the starting counts.
    static void EmptyCashRegister();
    // Zero pieces of `value` (a denomination).
    static void DeleteCash(const engine::Decimal& value);
    // The store key of the saved count of `value`: "MoneyInRegister_" and the denomination's text as the
    // table writes it ("MoneyInRegister_0.1", "MoneyInRegister_20").
    static std::string MoneyInRegisterKey(const engine::Decimal& value);
};
