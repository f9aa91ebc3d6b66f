// Reading the levels document's small texts: comma-separated lists ("2x20,1x5", "kid,7") and their entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every piece between commas, as written (an empty text gives one empty piece).
std::vector<std::string> SplitAtCommas(std::string_view text);
// Without the spaces, tabs and line breaks around it.
std::string_view TrimSpaces(std::string_view text);
