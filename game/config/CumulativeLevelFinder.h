// Answers the level number counted across all days (analytics and pacing number levels with it).
#pragma once

class CumulativeLevelFinder {
public:
    virtual ~CumulativeLevelFinder() = default;
    // `level` plus every level of the days before `day` (both 1-based).
    virtual int GetCumulativeLevel(int day, int level) const = 0;
    // The cumulative level of the player's saved day and level.
    virtual int CumulativeLevel() const = 0;
};
