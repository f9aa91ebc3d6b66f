// Names of the transaction categories, as the analytics service receives them.
#include "game/services/TransactionCategory.h"

std::string_view TransactionCategoryName(TransactionCategory category) {
    switch (category) {
    case TransactionCategory::cash:
        return "cash";
    case TransactionCategory::money_items:
        return "money_items";
    case TransactionCategory::environment_items:
        return "environment_items";
    case TransactionCategory::money_case:
        return "money_case";
    }
    return "cash";
}
