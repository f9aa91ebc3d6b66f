// MissionConfig: what a timed event counts and its three reward steps, in increasing order of target.
#pragma once

#include "game/liveops/MissionStepConfig.h"

#include <string>
#include <vector>

struct MissionConfig {
    // Upper-cased, "REVENUE" counts income and "CUSTOMER" served customers; anything else counts nothing.
    std::string Criteria;
    std::vector<MissionStepConfig> Steps;

    template <class M>
    void MapFields(M& m) {
        m("Criteria", Criteria);
        m("Steps", Steps);
    }
};
