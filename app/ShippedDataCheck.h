// The check of the shipped data before a game starts: the product list, the texts of every language, the
// fonts and a level catalogue the game can play. A game that could not show or play its levels stops
// with one line naming the file and what is wrong, before the saved game is touched.
#pragma once

#include <optional>
#include <string>

namespace app {

// The first problem of the shipped data ("…/products.json: the product list has no products"), or
// nothing. Reads the level catalogue through the remote configuration, so load that first.
std::optional<std::string> CheckShippedData();

} // namespace app
