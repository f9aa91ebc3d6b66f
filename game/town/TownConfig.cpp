// Reading the town document strictly, field by field, against the built-in one.
#include "game/town/TownConfig.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/town/TownUpgradeType.h"
#include "platform/base/Log.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace {

// One JSON value as a 32-bit count of 0 or more (a whole-valued number like 25.0 counts as whole).
bool ReadCount(const engine::Json& value, const std::string& where, int& out, std::string& problem) {
    // The limit is kept in 64 bits so that a value is compared before it is narrowed: 2147483648
    // is refused instead of wrapping to a negative int.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because the JSON library also reports an unsigned number as an integer. One
    // above the limit skips the other branches and goes straight to the message at the end.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<int>(value.get<std::uint64_t>());
            return true;
        }
    } else if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v >= 0 && v <= kMax) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // 25.0 equals its truncation and gives 25, while 25.5 does not and is refused. The range
        // is checked before the cast, since casting a double that does not fit an int is
        // undefined.
        if (std::isfinite(v) && v == std::trunc(v) && v >= 0 && v <= static_cast<double>(kMax)) {
            out = static_cast<int>(v);
            return true;
        }
    }
    // On this path `out` has not been touched, so the caller still holds its earlier value.
    problem = fmt::format("{} is {}, not a whole number from 0 to {}", where, value.dump(), kMax);
    return false;
}

// A field of `object` into `out`; a missing field keeps what `out` holds (the built-in value).
bool ReadCountField(const engine::Json& object, const char* name, const std::string& prefix, int& out,
                    std::string& problem) {
    auto it = object.find(name);
    return it == object.end() || ReadCount(*it, prefix + name, out, problem);
}

bool ReadCountList(const engine::Json& object, const char* name, const std::string& prefix,
                   std::vector<int>& out, std::string& problem) {
    // A missing list succeeds and leaves `out` as the caller filled it, whereas an empty list in
    // the document replaces it with an empty one.
    auto it = object.find(name);
    if (it == object.end())
        return true;
    const std::string where = prefix + name;
    if (!it->is_array()) {
        problem = fmt::format("{} is {}, not a list of whole numbers", where, it->dump());
        return false;
    }
    // Gathered aside and moved into `out` only when every entry has passed, so a refused entry
    // leaves no half-read list behind. The index goes into the name, as in
    // "Upgradables[0].Costs[2]".
    std::vector<int> values;
    for (std::size_t i = 0; i < it->size(); ++i) {
        int v = 0;
        if (!ReadCount((*it)[i], fmt::format("{}[{}]", where, i), v, problem))
            return false;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

// Runs through the whole list so that the last matching entry wins, and gives null when none
// matches. The pointer leads into the static built-in document, so it stays valid after the call.
const ItemUpgradeData* BuiltInAspect(TownUpgradeType type) {
    const ItemUpgradeData* found = nullptr;
    for (const ItemUpgradeData& item : TownConfig::BuiltIn().Upgradables)
        if (TownUpgradeTypeFromItemName(item.ItemNameString) == type)
            found = &item;
    return found;
}

bool ReadUpgrade(const engine::Json& object, std::size_t index, ItemUpgradeData& out, std::string& problem) {
    const std::string prefix = fmt::format("Upgradables[{}].", index);
    if (!object.is_object()) {
        problem = fmt::format("Upgradables[{}] is {}, not an object", index, object.dump());
        return false;
    }
    // The name is read before the lists because it decides which built-in lists stand in for
    // missing ones.
    if (auto name = object.find("ItemNameString"); name != object.end()) {
        if (!name->is_string()) {
            problem = fmt::format("{}ItemNameString is {}, not a text", prefix, name->dump());
            return false;
        }
        out.ItemNameString = name->get<std::string>();
    }
    // Missing lists are the built-in aspect's.
    if (const ItemUpgradeData* builtIn = BuiltInAspect(TownUpgradeTypeFromItemName(out.ItemNameString))) {
        // Copied before the document's lists are read over them, so an entry that gives only Costs
        // keeps the built-in Income of its aspect. A name that is not recognised gets the
        // landscape's lists.
        out.Costs = builtIn->Costs;
        out.Income = builtIn->Income;
    }
    return ReadCountList(object, "Costs", prefix, out.Costs, problem) &&
           ReadCountList(object, "Income", prefix, out.Income, problem);
}

} // namespace

const TownConfig& TownConfig::BuiltIn() {
    // Parsed once, on the first call, and shared afterwards. The parse result is used without a
    // check, so the built-in text must be valid JSON. It cannot go through Read, which itself
    // starts from this document.
    static const TownConfig builtIn =
        engine::FromJson<TownConfig>(*engine::ParseJson(RemoteConfigAPI::DefaultTownDocument()));
    return builtIn;
}

std::optional<TownConfig> TownConfig::Read(const engine::Json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "the document is not a JSON object";
        return std::nullopt;
    }
    // Starting from a copy is what gives missing fields their built-in values; the copy is dropped
    // as a whole when any field is refused.
    TownConfig config = BuiltIn();
    if (!ReadCountField(document, "AdMultiplier", "", config.AdMultiplier, problem) ||
        !ReadCountField(document, "IncomeCap", "", config.IncomeCap, problem) ||
        !ReadCountField(document, "PlotPrice", "", config.PlotPrice, problem) ||
        !ReadCountField(document, "PlotIncome", "", config.PlotIncome, problem))
        return std::nullopt;
    if (auto list = document.find("Upgradables"); list != document.end()) {
        if (!list->is_array()) {
            problem = fmt::format("Upgradables is {}, not a list of objects", list->dump());
            return std::nullopt;
        }
        // A list in the document replaces the built-in one, even when empty; the loop after it
        // then puts back the aspects not listed.
        config.Upgradables.clear();
        for (std::size_t i = 0; i < list->size(); ++i) {
            ItemUpgradeData item;
            if (!ReadUpgrade((*list)[i], i, item, problem))
                return std::nullopt;
            config.Upgradables.push_back(std::move(item));
        }
        // An aspect the document leaves out keeps its built-in entry.
        for (TownUpgradeType type : kTownUpgradeTypes) {
            // Matching goes by aspect, not by exact text. A document listing only "building"
            // counts as listing the landscape, so the built-in Building and Income entries are
            // added but not the Landscape one.
            bool listed = false;
            for (const ItemUpgradeData& item : config.Upgradables)
                listed = listed || TownUpgradeTypeFromItemName(item.ItemNameString) == type;
            if (!listed)
                if (const ItemUpgradeData* builtIn = BuiltInAspect(type))
                    config.Upgradables.push_back(*builtIn);
        }
    }
    return config;
}

TownConfig TownConfig::ReadOrBuiltIn(const engine::Json& document) {
    std::string problem;
    if (std::optional<TownConfig> config = Read(document, problem))
        return *config;
    engine::Log::Warning("The town document cannot be used ({}); the built-in one is used instead", problem);
    return BuiltIn();
}
