// The progress towards the next category unlock: sales from rangeStart (the previous unlock) to rangeEnd.
#pragma once

#include <string>

struct CategoryConfig {
    int rangeStart = 0;
    int rangeEnd = 0;
    std::string name; // the category as ItemCategoryName writes it, e.g. "toys"
    std::string progressSprite;
};
