// Preparing the timed events at start-up.
#include "game/liveops/EventsInitialiser.h"

#include "game/liveops/EventsAPI.h"

void EventsInitialiser::Awake() {
    EventsAPI::Initialise();
}
