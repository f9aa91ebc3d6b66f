// TownEnvironment: one look of the plot's surroundings, a flag per surrounding object saying whether it is
// shown.
#pragma once

#include <vector>

struct TownEnvironment {
    std::vector<bool> states;
};
