// A level's kind in a few words, for the automated player's reports and the designer's report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LevelConfig;

// "thief", "rush hour" or "fruit mini-game" for the special levels; otherwise the way it is paid ("cash" or
// "card") followed by what the sale adds, each after a '+': "vip", "scale", "scan", "tag", "clock"
// (e.g. "card+scan", "cash+tag+clock").
std::string LevelKindOf(const LevelConfig& config);

// Every word LevelKindOf uses, in the order reports list them.
const std::vector<std::string_view>& LevelKindWords();

// Whether a LevelKindOf text holds the word ("card+scan" holds "scan").
bool LevelKindHas(std::string_view kind, std::string_view word);
