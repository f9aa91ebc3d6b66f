// AttributionService: milestones recorded next to the analytics events.
#include "platform/services/AttributionService.h"

#include "platform/services/AnalyticsService.h"

#include <string>

namespace engine {

void AttributionService::TrackEvent(std::string_view eventToken) {
    AnalyticsService::Instance().Record(
        {.kind = AnalyticsKind::Attribution, .name = std::string(eventToken)});
}

} // namespace engine
