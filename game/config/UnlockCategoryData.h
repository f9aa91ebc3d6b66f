// One category unlock of the levels document, with its pictures: the category opens at requiredSale sales.
#pragma once

#include "game/config/ItemCategory.h"

#include <string>

struct UnlockCategoryData {
    int requiredSale = 0;
    ItemCategory category = ItemCategory::toys;
    std::string sprite;
    std::string progressSprite;
};
