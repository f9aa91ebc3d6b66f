// DailyObjectivesViewModel: the seven rows of the daily objectives popup, in day order.
#pragma once

#include "game/liveops/DailyObjectiveEntryViewModel.h"

#include <memory>
#include <vector>

struct DailyObjectivesViewModel {
    std::vector<std::shared_ptr<DailyObjectiveEntryViewModel>> entryViewModels;
};
