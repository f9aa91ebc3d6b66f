// What a reported transaction counts: the cash balance or the owned items of one kind. Only the names
// travel to the analytics service.
#pragma once

#include <string_view>

enum class TransactionCategory { cash, money_items, environment_items, money_case };

std::string_view TransactionCategoryName(TransactionCategory category);
