// AutoPlayChestRoom: the automated player in the chest room ("chest=keys|video"): it opens the unopened
// chests in grid order while keys are in hand; with "video" it then watches the video for more keys (when
// one can be had) and opens those too; then it taps the skip button ("No, thanks" or "OK").
//
// Nothing is tapped while the chests pop in, while a video runs or before the skip button shows.
#pragma once

#include "game/level/AutoPlayPanels.h"
#include "game/progression/ChestReward.h"

#include <optional>
#include <string>
#include <vector>

class AutoPlayChoices;
class UIController;

// The chest room is up (taps elsewhere wait until it closes).
bool ChestRoomShowing(UIController& ui);
// The tap to make now in the chest room, or none.
std::optional<PanelTap> FindChestRoomTap(UIController& ui, const AutoPlayChoices& choices);
// The rewards opened in this level scene's chest room, in order (none when it did not open).
std::vector<ChestReward> ChestRoomRewards(UIController& ui);

// ", key 2/3" when a key was collected (`keys` held after it), then ", chests +50 +100 banknotes 2 floor 4"
// when the chest room opened; empty otherwise.
std::string FormatChestLinePart(std::optional<int> keys, const std::vector<ChestReward>& rewards);
