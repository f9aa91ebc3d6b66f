// A level's kind in a few words, for reports.
#include "game/level/LevelKind.h"

#include "game/config/LevelConfig.h"

#include <algorithm>

// Sorts a level into a single text and reads such texts back. The special kinds are tested first
// and return alone, so a theft level that is also a rush hour reports only "thief".
std::string LevelKindOf(const LevelConfig& config) {
    if (config.theftConfig)
        return "thief";
    if (config.IsRushHourLevel())
        return "rush hour";
    if (config.IsFruitsMechanicConfig())
        return "fruit mini-game";
    std::string kind = config.isPayingWithCard ? "card" : "cash";
    if (config.isVIPCustomer)
        kind += "+vip";
    if (config.scaleLevelConfig)
        kind += "+scale";
    if (config.requiresBarcodeScan)
        kind += "+scan";
    if (config.hasProductAlarm)
        kind += "+tag";
    if (config.timeLimit > 0)
        kind += "+clock";
    return kind;
}

// A new word in LevelKindOf has to be added here by hand, without its '+'.
const std::vector<std::string_view>& LevelKindWords() {
    static const std::vector<std::string_view> words{
        "cash", "card", "vip", "scale", "scan", "tag", "clock", "thief", "rush hour", "fruit mini-game"};
    return words;
}

// Compares whole pieces between '+' signs, so "car" is not found in "card+scan". There the pieces
// are 0 to 4 and 5 to 9, and start = 10 then ends the loop.
bool LevelKindHas(std::string_view kind, std::string_view word) {
    for (std::size_t start = 0; start <= kind.size();) {
        const std::size_t end = std::min(kind.find('+', start), kind.size());
        if (kind.substr(start, end - start) == word)
            return true;
        start = end + 1;
    }
    return false;
}
