// EventProgressionViewModel: what the main menu's event panel shows, chosen once per load of the level
// scene: nothing, an event announced with the time until it starts, or a running event with its progress.
#pragma once

#include "game/liveops/EventStepViewModel.h"
#include "game/services/LocalisationKey.h"

#include <chrono>
#include <vector>

class EventProgressionViewModel {
public:
    virtual ~EventProgressionViewModel() = default;
    LocalisationKey Title = LocalisationKey::EVENT_TITLE_CHRISTMAS;
};

// No event to show: the panel stays hidden.
class NoneExistingProgressionViewModel : public EventProgressionViewModel {};

class AnnouncedEventProgressionViewModel : public EventProgressionViewModel {
public:
    LocalisationKey Body = LocalisationKey::EVENT_ANNOUNCED_STARTS_IN;
    // Until the event starts.
    std::chrono::seconds RemainingTime{0};
};

class StartedEventProgressionViewModel : public EventProgressionViewModel {
public:
    LocalisationKey Criteria = LocalisationKey::EVENT_STARTED_CRITERIA_CUSTOMERS;
    int Current = 0;
    // Until the event ends.
    std::chrono::seconds RemainingTime{0};
    std::vector<EventStepViewModel> Steps;
};
