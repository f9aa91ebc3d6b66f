// EventStepViewModel: what one step marker of the event panel shows.
#pragma once

#include "game/liveops/ClaimStatus.h"

struct EventStepViewModel {
    int Target = 0;
    ::ClaimStatus ClaimStatus = ::ClaimStatus::unclaimable;
    int Cash = 0;
    bool Money = false;
    bool Environment = false;
    bool Register = false;
};
