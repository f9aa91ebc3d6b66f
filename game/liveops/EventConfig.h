// EventConfig: one timed event of the events document, and the moments read from its dates.
//
// The document's dates are day/month/year texts, optionally with a time ("21/12/2020 23:00:00"), in the
// device's local time. `Start` also names the event's saved records; a repeat (made from a configured event
// with RepeatDays of 2 or more) has no texts of its own and keeps its records under `RecordName`, its own
// start written in the same form ("22/12/2020").
#pragma once

#include "game/liveops/MissionConfig.h"

#include <cstdint>
#include <memory>
#include <string>

struct EventConfig {
    // The mission is shared by an event and its repeats: a step whose reward is changed to cash changes for
    // all of them.
    struct SharedMission {
        std::shared_ptr<MissionConfig> config = std::make_shared<MissionConfig>();
        template <class M>
        void MapFields(M& m) {
            config->MapFields(m);
        }
    };

    std::string Announce;
    std::string Start;
    std::string End;
    int RepeatDays = 0;
    SharedMission Mission;

    // Not in the document: the dates as Unix seconds, and the text the saved records are keyed by.
    std::int64_t AnnounceDate = 0;
    std::int64_t StartDate = 0;
    std::int64_t EndDate = 0;
    std::string RecordName;

    template <class M>
    void MapFields(M& m) {
        m("Announce", Announce);
        m("Start", Start);
        m("End", End);
        m("RepeatDays", RepeatDays);
        m("Mission", Mission);
    }
};
