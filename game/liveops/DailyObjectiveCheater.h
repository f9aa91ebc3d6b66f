// DailyObjectiveCheater: a debug tool with two actions — open the waiting objective at once, and meet the
// current objective's target. Not placed on the screen; a debug build or a test calls them.
#pragma once

#include "game/liveops/DailyObjectivesStorage.h"
#include "platform/engine/Component.h"

class DailyObjectiveCheater : public engine::Component {
public:
    // Both stored day numbers become the stored finished day minus one.
    void MoveToPreviousDay();
    // The stored progress becomes the largest 32-bit integer.
    void CompleteCurrentObjective();

private:
    DailyObjectivesStorage _storage;
};
