// DailyObjectivesStorage: the chain's four saved integers, each read and written in the key-value store at
// once. The two day numbers (local day of the year, 1 to 366) read as today while absent, evaluated at
// every read.
#pragma once

class DailyObjectivesStorage {
public:
    static constexpr const char* CurrentObjectiveIndexKey = "DailyObjectives_CurrentObjectiveIndex";
    static constexpr const char* CurrentObjectiveProgressKey = "DailyObjectives_CurrentObjectiveProgress";
    static constexpr const char* LastStartedKey = "DailyObjectives_LastStartedDailyObjectiveDoY";
    static constexpr const char* LastFinishedKey = "DailyObjectives_LastFinishedDailyObjectiveDoY";
    // Seven objectives: index 7 means every one is claimed.
    static constexpr int FinishedIndex = 7;

    // 0 to 7; a saved value outside (only a hand-edited store has one) reads as the nearest end.
    int CurrentObjectiveIndex() const;
    void SetCurrentObjectiveIndex(int index);
    int CurrentObjectiveProgress() const;
    void SetCurrentObjectiveProgress(int progress);
    int LastStartedObjectiveDayOfYear() const;
    void SetLastStartedObjectiveDayOfYear(int day);
    int LastFinishedObjectiveDayOfYear() const;
    void SetLastFinishedObjectiveDayOfYear(int day);

    // The local calendar's day of the year now.
    static int Today();
};
