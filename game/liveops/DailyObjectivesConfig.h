// DailyObjectivesConfig: the chain of daily objectives from the remote document "daily_objectives"
// ({"DailyObjectives":[{...}, ...]}, entries 0 to 6 used).
//
// Reading: a missing field reads as 0 or false; a number in a reward flag reads as set when it is not 0
// (the document's own built-in form once wrote 150 for true), with a warning; a target or cash amount that
// is not a 32-bit whole number reads as 0 (a fraction is cut to its whole part). A document that is empty,
// not JSON, has no "DailyObjectives" array or fewer than seven objectives is replaced by the built-in one,
// with a warning for all but the empty one. Warnings are written the first time a text is read.
#pragma once

#include "game/liveops/SingleObjectiveConfig.h"

#include <string_view>
#include <vector>

struct DailyObjectivesConfig {
    static constexpr int ObjectiveCount = 7;

    std::vector<SingleObjectiveConfig> DailyObjectives;

    // The document read by the rules above; always holds at least seven objectives.
    static DailyObjectivesConfig Read(std::string_view document);
    // The built-in document (RemoteConfigAPI::DefaultDailyObjectivesDocument).
    static DailyObjectivesConfig BuiltIn();
    // The configuration of the running game ("daily_objectives").
    static DailyObjectivesConfig FromRemoteConfig();
};
