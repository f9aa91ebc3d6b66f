// The automated player in the cosmetics shop, a lobby step. With shop=cash it opens the shop while a cash
// draw can be paid and a money skin or background is locked, draws on the money tab while "Open now"
// answers, then on the background tab, then closes the shop; shop=video does the same with "Unlock random"
// while a video can be had. shop=skip (the default) leaves the shop alone, only closing it should it be open.
// It waits while the card slides, a draw runs or a video plays.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "game/level/AutoPlayLobby.h"

LobbyAction CosmeticShopStep(const AutoPlayChoices& choices);
