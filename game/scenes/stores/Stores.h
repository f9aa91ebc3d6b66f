// The six store interiors, one per store number, each with its ten levels of look (entry 0 the bare store,
// one more per upgrade): every step adds something in sight of the lobby camera.
#pragma once

#include "game/scenes/stores/StoreBuilder.h"

#include <array>

// 1: a corner shop in warm wood.
void BuildStore1(StoreBuilder& store);
// 2: a supermarket of fridges in cool blue.
void BuildStore2(StoreBuilder& store);
// 3: a garden market under greenhouse glass: plant tables and hanging baskets.
void BuildStore3(StoreBuilder& store);
// 4: a fashion boutique in pink and gold: racks, mannequins and mirrors.
void BuildStore4(StoreBuilder& store);
// 5: an electronics store, neon on dark blue: a wall of screens and glowing tables.
void BuildStore5(StoreBuilder& store);
// 6: a department store of marble and columns, with chandeliers and a staircase.
void BuildStore6(StoreBuilder& store);

using StoreBuildFunction = void (*)(StoreBuilder&);
inline constexpr std::array<StoreBuildFunction, 6> kStoreBuilders = {BuildStore1, BuildStore2, BuildStore3,
                                                                     BuildStore4, BuildStore5, BuildStore6};
