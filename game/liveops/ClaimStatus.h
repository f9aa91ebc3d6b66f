// ClaimStatus: where a timed event's step stands: claimed once its claim is saved, else claimable once the
// progress reaches its target.
#pragma once

enum class ClaimStatus {
    unclaimable = 0,
    claimable = 1,
    claimed = 2,
};
