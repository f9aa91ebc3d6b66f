// The three kinds of cosmetic look, as saved, reported and passed between the shop, the chests, the daily
// objectives and the timed events. `undefined` means "no particular kind" (the shop keeps its last tab).
#pragma once

enum class CosmeticType {
    undefined = 0,
    money = 1,
    environment = 2,
    cash_register = 3,
};
