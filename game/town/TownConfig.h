// TownConfig: the town document (remote key "town_config"): the plot's price and income, the cap of one
// absence's idle income, and the upgradable aspects.
//
// The document comes from outside, so it is read strictly: a field of another type, a fraction, a number
// beyond 32 bits or below 0 rejects the whole document (the built-in one is used, with one log line naming
// the field). A missing field, or an aspect the document does not list, takes the built-in one; an aspect
// named twice counts as its last entry; an Income list shorter than Costs adds nothing for the levels it
// does not cover.
#pragma once

#include "game/town/ItemUpgradeData.h"
#include "platform/base/Json.h"

#include <optional>
#include <string>
#include <vector>

struct TownConfig {
    // Present in the document, not used: the video multiplier is "town_gem_multiplier".
    int AdMultiplier = 0;
    // Most gems paid for one absence.
    int IncomeCap = 0;
    int PlotPrice = 0;
    // Gems per hour the owned plot yields by itself.
    int PlotIncome = 0;
    std::vector<ItemUpgradeData> Upgradables;

    template <class M>
    void MapFields(M& m) {
        m("AdMultiplier", AdMultiplier);
        m("IncomeCap", IncomeCap);
        m("PlotPrice", PlotPrice);
        m("PlotIncome", PlotIncome);
        m("Upgradables", Upgradables);
    }

    // The built-in document (RemoteConfigAPI::DefaultTownDocument).
    static const TownConfig& BuiltIn();
    // The strict reading above; nothing when the document is rejected, with `problem` saying which field
    // and why ("PlotPrice is \"25\", not a whole number of 0 or more").
    static std::optional<TownConfig> Read(const engine::Json& document, std::string& problem);
    // Read, or the built-in document after one warning in the log.
    static TownConfig ReadOrBuiltIn(const engine::Json& document);
};
