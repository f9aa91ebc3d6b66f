// Probability: how a chest's reward pool is chosen; pool1 and pool2 are cumulative thresholds out of 100.
#pragma once

struct Probability {
    int pool1 = 0;
    int pool2 = 0;
    // Kept for the data's sake: whatever is above pool2 is pool 3.
    int pool3 = 0;
};
