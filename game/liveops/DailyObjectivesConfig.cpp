// Reading the daily objectives document, leniently per field and strictly for its shape.
#include "game/liveops/DailyObjectivesConfig.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace {

// Tests which kind of number the field holds before converting, so each form is range-checked in
// its own type: 12.9 gives 12, 3000000000 gives 0, and a string gives 0.
int WholeNumber(const engine::Json& objective, const char* field) {
    auto it = objective.find(field);
    if (it == objective.end() || !it->is_number())
        return 0;
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        // The cast runs only for values inside the int range, because converting a double outside
        // it is undefined behaviour.
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
                   ? static_cast<int>(value)
                   : 0;
    }
    // Large positive integers are checked while still unsigned; read as a signed 64-bit value
    // first, the biggest ones could wrap and pass the range test.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return std::in_range<int>(value) ? static_cast<int>(value) : 0;
    }
    const auto value = it->get<std::int64_t>();
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

// The index counts from zero and serves only the warning, which numbers objectives from 1. A value
// that is neither boolean nor number, such as a string, reads as false without a warning.
bool Flag(const engine::Json& objective, const char* field, int index, bool warn) {
    auto it = objective.find(field);
    if (it == objective.end())
        return false;
    if (it->is_boolean())
        return it->get<bool>();
    if (it->is_number()) {
        // Compared as a double, so 150 and 0.5 both read as set, while 0 and 0.0 read as not set.
        const bool set = it->get<double>() != 0;
        if (warn)
            engine::Log::Warning("Daily objective {} has {} as the number {}; it reads as {}", index + 1,
                                 field, it->dump(), set ? "set" : "not set");
        return set;
    }
    return false;
}

// Returns nothing only when the shape of the document is wrong, and then fills the problem text
// with a phrase that completes the warning in Read. A bad field never rejects the document.
std::optional<DailyObjectivesConfig> Parse(std::string_view document, std::string& problem, bool warn) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next test catches.
    const engine::Json json = engine::Json::parse(document, nullptr, false);
    if (json.is_discarded()) {
        problem = "is not JSON";
        return std::nullopt;
    }
    const auto list = json.is_object() ? json.find("DailyObjectives") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        problem = "has no \"DailyObjectives\" list";
        return std::nullopt;
    }
    // Extra entries are accepted and kept. Fewer are refused because DailyObjectivesProcessor
    // indexes the list by the current objective without a bounds check of its own.
    if (list->size() < DailyObjectivesConfig::ObjectiveCount) {
        problem =
            fmt::format("holds {} objectives, not {}", list->size(), DailyObjectivesConfig::ObjectiveCount);
        return std::nullopt;
    }
    DailyObjectivesConfig config;
    int index = 0;
    for (const engine::Json& entry : *list) {
        SingleObjectiveConfig objective;
        if (entry.is_object()) {
            objective.TargetRevenue = WholeNumber(entry, "TargetRevenue");
            objective.TargetCustomers = WholeNumber(entry, "TargetCustomers");
            objective.CashReward = WholeNumber(entry, "CashReward");
            objective.MoneySkinReward = Flag(entry, "MoneySkinReward", index, warn);
            objective.EnvironmentReward = Flag(entry, "EnvironmentReward", index, warn);
            objective.RegisterReward = Flag(entry, "RegisterReward", index, warn);
        }
        // An entry that is not an object still adds a default objective, so the entries after it
        // keep their day numbers.
        config.DailyObjectives.push_back(objective);
        ++index;
    }
    return config;
}

} // namespace

DailyObjectivesConfig DailyObjectivesConfig::BuiltIn() {
    std::string problem;
    // The result is dereferenced without a test, so the built-in document has to parse and hold at
    // least seven objectives.
    return *Parse(RemoteConfigAPI::DefaultDailyObjectivesDocument(), problem, true);
}

DailyObjectivesConfig DailyObjectivesConfig::Read(std::string_view document) {
    if (document.empty())
        return BuiltIn();
    // Every level scene reads the document again: its warnings are written for the first reading only.
    static std::set<std::string, std::less<>> read;
    // The insertion reports true only for a text not yet in the set, which lasts as long as the
    // process; a later scene parses the same text silently.
    const bool warn = read.insert(std::string(document)).second;
    std::string problem;
    if (auto config = Parse(document, problem, warn))
        return std::move(*config);
    if (warn)
        engine::Log::Warning("\"daily_objectives\" {}; the built-in daily objectives are used", problem);
    return BuiltIn();
}

DailyObjectivesConfig DailyObjectivesConfig::FromRemoteConfig() {
    return Read(RemoteConfigAPI::DailyObjectives());
}
