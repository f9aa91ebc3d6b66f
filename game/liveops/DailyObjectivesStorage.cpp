// The daily objectives' saved counters.
#include "game/liveops/DailyObjectivesStorage.h"

#include "platform/base/KeyValueStore.h"
#include "platform/services/CalendarClock.h"

#include <algorithm>

namespace {

// Keeps the daily objectives' counters directly in the shared key-value store. No value is cached
// here, so every instance reads what was last written. The getters supply a default for an absent
// key; the setters store their argument unchecked.
engine::KeyValueStore& Store() {
    return engine::KeyValueStore::Instance();
}

} // namespace

int DailyObjectivesStorage::Today() {
    // The number carries no year: 31 December gives 365 or 366 and the next day gives 1, so the
    // smaller number may be the later day.
    return engine::CalendarClock::DayOfYear(engine::CalendarClock::Now());
}

int DailyObjectivesStorage::CurrentObjectiveIndex() const {
    return std::clamp(Store().GetInt(CurrentObjectiveIndexKey, 0), 0, FinishedIndex);
}
void DailyObjectivesStorage::SetCurrentObjectiveIndex(int index) {
    // Range is enforced on reading, not here: a 9 is stored as 9 and reads back as 7.
    Store().SetInt(CurrentObjectiveIndexKey, index);
}
int DailyObjectivesStorage::CurrentObjectiveProgress() const {
    return Store().GetInt(CurrentObjectiveProgressKey, 0);
}
void DailyObjectivesStorage::SetCurrentObjectiveProgress(int progress) {
    Store().SetInt(CurrentObjectiveProgressKey, progress);
}
int DailyObjectivesStorage::LastStartedObjectiveDayOfYear() const {
    return Store().GetInt(LastStartedKey, Today());
}
void DailyObjectivesStorage::SetLastStartedObjectiveDayOfYear(int day) {
    Store().SetInt(LastStartedKey, day);
}
int DailyObjectivesStorage::LastFinishedObjectiveDayOfYear() const {
    return Store().GetInt(LastFinishedKey, Today());
}
void DailyObjectivesStorage::SetLastFinishedObjectiveDayOfYear(int day) {
    Store().SetInt(LastFinishedKey, day);
}
