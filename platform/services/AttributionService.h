// AttributionService: the stand-in for the install-attribution service, which receives a milestone by the
// event token it issued. Milestones travel with the analytics reports, as records of kind "attribution"
// (see AnalyticsService), so they land in the same file and obey the same switch.
#pragma once

#include <string_view>

namespace engine {

class AttributionService {
public:
    static void TrackEvent(std::string_view eventToken);
};

} // namespace engine
