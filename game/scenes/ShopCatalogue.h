// The shipped cosmetics catalogue and its looks, painted when first needed:
// - money skins 0–5: the notes' own faces, pastel, gold foil, neon night, sepia, candy stripes (coins keep
//   their look); each pictured by its $20 note;
// - backgrounds 0–5: a floor pattern and a wall paint in two colours on every store's floors and walls —
//   0 checker (the stores' own checker floors and walls, upgrades included), 1 planks, 2 tiles, 3 marble,
//   4 terrazzo, 5 stars; each pictured by a patch of wall over a patch of floor;
// - drawers 0–2: the drawer skins, pictured by a small till in their colours.
#pragma once

#include "game/progression/ShopConfig.h"

ShopConfig ShippedShopConfig();
