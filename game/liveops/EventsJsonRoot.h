// EventsJsonRoot: the events document (remote key "events"): every configured event, in order of priority.
#pragma once

#include "game/liveops/EventConfig.h"

#include <vector>

struct EventsJsonRoot {
    std::vector<EventConfig> Events;

    template <class M>
    void MapFields(M& m) {
        m("Events", Events);
    }
};
