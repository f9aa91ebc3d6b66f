// The automated player's daily objectives in the lobby: with "daily=claim" it opens the popup when the
// current goal is ready, claims it (one line: "daily goal 1 +50.00", or "daily goal 2 skin") and closes
// the popup; "daily=leave" never opens it. A popup found open is closed either way.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayLobby.h"

LobbyAction AutoPlayDailyStep(const AutoPlayChoices& choices);
