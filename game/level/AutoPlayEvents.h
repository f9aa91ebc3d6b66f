// AutoPlayEvents: the automated player's claims on the timed event's panel in the lobby
// ("event=claim|leave"): each step ready to claim is tapped, and the skin view a cosmetic reward opens is
// closed with Next (whatever the choice: a view left open would keep the level from starting).
#pragma once

#include "game/level/AutoPlayLobby.h"

class AutoPlayChoices;

LobbyAction EventClaimStep(const AutoPlayChoices& choices);
