// DailyObjectiveEntryViewModel: one row of the daily objectives popup, of one of four kinds — claimed
// already, the one being worked on, one waiting for a later day, or the next one counting down to the
// midnight it opens at. Plain objects, built afresh for each drawing.
#pragma once

#include "game/liveops/ObjectiveInfoViewModel.h"

#include <chrono>

struct DailyObjectiveEntryViewModel {
    enum class Kind { Completed, Active, Future, Upcoming };

    explicit DailyObjectiveEntryViewModel(int day) : Day(day) {}
    virtual ~DailyObjectiveEntryViewModel() = default;
    virtual Kind GetKind() const = 0;

    // The row's day, 1 to 7.
    int Day;
};

struct CompletedDailyObjectiveEntryViewModel : DailyObjectiveEntryViewModel {
    using DailyObjectiveEntryViewModel::DailyObjectiveEntryViewModel;
    Kind GetKind() const override { return Kind::Completed; }
};

struct ActiveDailyObjectiveEntryViewModel : DailyObjectiveEntryViewModel {
    ActiveDailyObjectiveEntryViewModel(int day, ::ObjectiveInfoViewModel info)
        : DailyObjectiveEntryViewModel(day), ObjectiveInfoViewModel(info) {}
    Kind GetKind() const override { return Kind::Active; }
    ::ObjectiveInfoViewModel ObjectiveInfoViewModel;
};

struct FutureDailyObjectiveEntryViewModel : DailyObjectiveEntryViewModel {
    FutureDailyObjectiveEntryViewModel(int day, ::ObjectiveInfoViewModel info)
        : DailyObjectiveEntryViewModel(day), ObjectiveInfoViewModel(info) {}
    Kind GetKind() const override { return Kind::Future; }
    ::ObjectiveInfoViewModel ObjectiveInfoViewModel;
};

struct UpcomingDailyObjectiveEntryViewModel : DailyObjectiveEntryViewModel {
    UpcomingDailyObjectiveEntryViewModel(int day, std::chrono::seconds remaining)
        : DailyObjectiveEntryViewModel(day), RemainingTime(remaining) {}
    Kind GetKind() const override { return Kind::Upcoming; }
    // Until the objective opens; the row's countdown takes a second off it every second.
    std::chrono::seconds RemainingTime;
};
