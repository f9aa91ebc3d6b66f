// Building: one look of the plot's building, a flag per building object saying whether it is shown.
#pragma once

#include <vector>

struct Building {
    std::vector<bool> states;
};
