// Where a reported transaction came from. Only the names travel to the analytics service.
#pragma once

#include <string_view>

enum class TransactionSourceCategory {
    Claimx1_Tapped,
    Claimx3_Tapped,
    UnlockRandomCurrency_Money_WithCash,
    UnlockRandomCurrency_Environment_WithCash,
    rush_hour,
    rush_hour_claim,
    store_upgrade,
    chest_screen,
    initial,
    tipbox_screen,
};

std::string_view TransactionSourceCategoryName(TransactionSourceCategory source);
