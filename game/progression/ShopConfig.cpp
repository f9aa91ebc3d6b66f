// The catalogue without looks.
#include "game/progression/ShopConfig.h"

// Fills the three lists with ids counted from 0, so each id equals its index; the empty braces
// leave pictures and looks without a painter.
ShopConfig ShopConfig::Plain() {
    ShopConfig config;
    for (int id = 0; id < MoneyCount; ++id)
        config.moneyItems.push_back({id, {}, {}});
    for (int id = 0; id < EnvironmentCount; ++id)
        config.environmentItems.push_back({id, {}, {}});
    for (int id = 0; id < RegisterCount; ++id)
        config.registerItems.push_back({id, {}});
    return config;
}
