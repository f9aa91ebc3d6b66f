// The daily objectives' debug actions.
#include "game/liveops/DailyObjectiveCheater.h"

#include <climits>

// Writes straight into the saved state that DailyObjectivesProcessor reads, and redraws nothing
// itself.
void DailyObjectiveCheater::MoveToPreviousDay() {
    const int day = _storage.LastFinishedObjectiveDayOfYear() - 1;
    // With finished day 120 stored, both days become 119; on day 120 the current row then draws as
    // active, not counting down.
    _storage.SetLastFinishedObjectiveDayOfYear(day);
    _storage.SetLastStartedObjectiveDayOfYear(day);
}

void DailyObjectiveCheater::CompleteCurrentObjective() {
    _storage.SetCurrentObjectiveProgress(INT_MAX);
}
